#pragma once

#include <QListView>

class QHeaderView;

namespace di3::search {

// The search window's result list: a list view under a one-column header (the model's heading), whose
// items are as wide as the header's section, as a tree view's column is. It tells when a drag of its items
// starts and when it has ended, whatever its outcome, so that the window can keep the drag context around
// it. Only copies leave it.
//
// Every row is as tall as every other, so the view lays nothing out: a row's place, the row at a point, the
// scroll range and the keys' moves are worked out from the row height, and a million rows are shown, sorted
// or scrolled in the time of the few that are visible. A plain list view would record every row's position
// first, a block of about 60 ms at a million rows after each new listing and each sort. Placing, scrolling
// (a row at a time) and the keys' moves are those of a list view of uniform items flowing top to bottom.
class ResultView : public QListView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    QHeaderView* header() const { return header_; }
    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

Q_SIGNALS:
    void dragStarted();
    void dragEnded();

protected:
    void startDrag(Qt::DropActions) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* e) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int rows() const;
    // The size every row has: the delegate's size of the last row, as a list view of uniform items takes.
    QSize itemSize() const;
    int rowHeight() const { return std::max(1, itemSize().height()); }
    // The rows that fit whole in the viewport, at least one.
    int rowsPerPage() const;
    // A row's rectangle in the contents (the list scrolled to its top), and the rows a contents rectangle
    // touches, first and last (last < first when none).
    QRect contentsRect(int row) const;
    std::pair<int, int> rowsIn(const QRect& contents) const;
    // Of the rows first..last, the one nearest the row `from`.
    int nearest(int from, std::pair<int, int> candidates) const;
    int pageMove(int current, bool down) const;

    QHeaderView* header_;
    mutable QSize itemSize_; // measured when first needed after a layout
};

} // namespace di3::search
