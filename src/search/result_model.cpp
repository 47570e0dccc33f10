/*
 * Serves the result list from the matches, their name ranks and rows_, which maps each view row to
 * a match number. show, showNone and clear replace this state inside a model reset, while sort
 * replaces only rows_ inside a layout change. A non-empty none_ turns the model into a single line
 * of text, so the methods that would index or reorder rows_ test it first. Texts and icon keys are
 * built per request in item, and icon keeps the rendered icons.
 */
#include "search/result_model.h"

#include "core/media.h"
#include "platform/hostpaths.h"
#include "ui/artwork.h"
#include "ui/drag_data.h"

#include <QMimeData>

namespace di3::search {

ResultModel::ResultModel(const platform::FileSystem& fs, QObject* parent)
    : QAbstractListModel(parent), fs_(fs) {}

int ResultModel::rowCount(const QModelIndex& parent) const {
    // A list row has no children, so a valid parent gives 0; the text line counts as one row
    // although rows_ is empty then.
    return parent.isValid() ? 0 : none_.isEmpty() ? int(rows_.size()) : 1;
}

core::ScanItem ResultModel::item(int row) const {
    if (!none_.isEmpty())
        return {{}, none_, {}};
    const qint32 m = rows_[size_t(row)];
    const QString name = matches_.fileName(m);
    return {matches_.folder(m) + name, platform::displayText(name), core::iconFor(name)};
}

QString ResultModel::key(int row) const {
    return none_.isEmpty() ? matches_.path(rows_[size_t(row)]) : QString();
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item(index.row()).text;
    case Qt::DecorationRole: {
        const QString key = item(index.row()).icon;
        return key.isEmpty() ? QVariant() : QVariant(icon(key));
    }
    case Qt::UserRole:
        return key(index.row());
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
    // The line of an empty result has no path behind it, so it can't be dragged.
    if (index.isValid() && none_.isEmpty())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList ResultModel::mimeTypes() const {
    return {QStringLiteral("text/plain"), QStringLiteral("text/uri-list")};
}

// The drag data is the dragged file's full path as plain text, and its file URI for file managers.
QMimeData* ResultModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    // Only the first index is dragged, even when more are passed.
    return ui::fileDragData(key(indexes.first().row()), fs_);
}

Qt::DropActions ResultModel::supportedDragActions() const {
    return Qt::CopyAction;
}

void ResultModel::clear() {
    beginResetModel();
    matches_ = {};
    ranks_ = {};
    rows_ = {};
    // With none_ empty as well as rows_ the list has no row at all, unlike after showNone, which
    // leaves one.
    none_.clear();
    endResetModel();
}

void ResultModel::show(core::ScanMatches matches, qsizetype count, core::NameRanks ranks, bool descending) {
    beginResetModel();
    matches_ = std::move(matches);
    ranks_ = std::move(ranks);
    // This reads the members, so both moves must come first; the parameters are moved from by now.
    rows_ = core::rankedOrder(matches_, count, ranks_, descending);
    none_.clear();
    endResetModel();
}

void ResultModel::showNone(const QString& text) {
    beginResetModel();
    matches_ = {};
    ranks_ = {};
    rows_ = {};
    none_ = text;
    endResetModel();
}

void ResultModel::sort(bool descending) {
    if (!none_.isEmpty())
        return;
    Q_EMIT layoutAboutToBeChanged();
    // The present row count goes in again, so a list that show cut to its first 100 matches sorts
    // those same 100.
    rows_ = core::rankedOrder(matches_, qsizetype(rows_.size()), ranks_, descending);
    Q_EMIT layoutChanged();
}

QIcon ResultModel::icon(const QString& key) const {
    auto it = icons_.find(key);
    if (it == icons_.end())
        it = icons_.insert(key, ui::Artwork::ikona(key));
    return *it;
}

} // namespace di3::search
