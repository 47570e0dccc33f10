#pragma once

#include "core/folder_scan.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>

namespace di3::search {

// The items of the search window's result list: key = full path, text = file name, icon = the icon key of
// the extension; one column headed "Nájdené súbory". Kept as plain values so that a hundred thousand
// results are listed and sorted without an item object each. The one item without a key is the
// "neboli nájdené žiadne súbory" line of an empty result.
class ResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    void clear();
    void append(QList<core::ScanItem> items);
    // Sorts by text ignoring letter case; equal names keep their order.
    void sort(bool descending);

    const core::ScanItem& item(int row) const { return items_[row]; }
    QString key(int row) const { return items_[row].key; }

private:
    QIcon icon(const QString& key) const;

    QList<core::ScanItem> items_;
    mutable QHash<QString, QIcon> icons_; // the six file-type icons, rendered once
};

} // namespace di3::search
