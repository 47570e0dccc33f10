#include "search/result_model.h"

#include "ui/artwork.h"

#include <QMimeData>

namespace di3::search {

ResultModel::ResultModel(QObject* parent)
    : QAbstractListModel(parent) {}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    const core::ScanItem& i = items_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return i.text;
    case Qt::DecorationRole:
        return i.icon.isEmpty() ? QVariant() : QVariant(icon(i.icon));
    case Qt::UserRole:
        return i.key;
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Nájdené súbory");
    return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (index.isValid() && !items_[index.row()].key.isEmpty())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList ResultModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

// The drag data is the dragged file's full path as plain text.
QMimeData* ResultModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    auto* m = new QMimeData;
    m->setText(key(indexes.first().row()));
    return m;
}

Qt::DropActions ResultModel::supportedDragActions() const {
    return Qt::CopyAction;
}

void ResultModel::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

void ResultModel::append(QList<core::ScanItem> items) {
    if (items.isEmpty())
        return;
    beginInsertRows({}, int(items_.size()), int(items_.size() + items.size() - 1));
    items_.append(std::move(items));
    endInsertRows();
}

void ResultModel::sort(bool descending) {
    Q_EMIT layoutAboutToBeChanged();
    core::sortResults(items_, descending);
    Q_EMIT layoutChanged();
}

QIcon ResultModel::icon(const QString& key) const {
    auto it = icons_.find(key);
    if (it == icons_.end())
        it = icons_.insert(key, ui::Artwork::ikona(key));
    return *it;
}

} // namespace di3::search
