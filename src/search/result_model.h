#pragma once

#include "core/folder_scan.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>

#include <vector>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::search {

// The items of the search window's result list: key = full path, text = file name, icon = the icon key of
// the extension; one column headed "Nájdené súbory". A million results are held as the scan found them
// (core::ScanMatches) with a row order, each item's texts made when the view asks for them, so that they
// are listed and sorted without an item or a path string each. The one item without a key is the
// "neboli nájdené žiadne súbory" line of an empty result.
class ResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `fs` gives a dragged item's host file.
    explicit ResultModel(const platform::FileSystem& fs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    void clear();
    // Lists the first `count` of matches, sorted by text ignoring letter case; equal names keep their order.
    void show(core::ScanMatches matches, qsizetype count, core::NameRanks ranks, bool descending);
    // The one line of an empty result.
    void showNone(const QString& text);
    // Sorts anew; equal names keep the walk's order.
    void sort(bool descending);

    core::ScanItem item(int row) const;
    QString key(int row) const;

private:
    QIcon icon(const QString& key) const;

    const platform::FileSystem& fs_;

    core::ScanMatches matches_;
    core::NameRanks ranks_;
    std::vector<qint32> rows_;            // the match shown in each row
    QString none_;                        // the text of the empty result's line, when shown
    mutable QHash<QString, QIcon> icons_; // the six file-type icons, rendered once
};

} // namespace di3::search
