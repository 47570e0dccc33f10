/*
 * Draws and navigates a one-column list by arithmetic on a single row height. The vertical scroll
 * bar holds the number of the top row and the horizontal one holds pixels. rowsIn turns a
 * rectangle of the contents into a range of rows, and visualRect turns a row into its place in the
 * viewport; painting, hit testing, selection and page moves rest on these conversions. The cached
 * itemSize_ is emptied by a new model, a reset or a new layout, and measured again at its next
 * use.
 */
#include "search/result_view.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>
#if QT_CONFIG(accessibility)
#include <QAccessible>
#endif

#include <algorithm>

namespace di3::search {

ResultView::ResultView(QWidget* parent)
    : QListView(parent)
    , header_(new QHeaderView(Qt::Horizontal, this)) {
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);                           // the row arithmetic below scrolls a row at a time
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter); // as a tree view's header sits
    // visualRect limits a row's width to the header's section, so a resized section changes what
    // must be painted.
    connect(header_, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

void ResultView::setModel(QAbstractItemModel* model) {
    // Emptied before the base class runs, so that whatever it asks for during the switch isn't
    // worked out from the old model's row height.
    itemSize_ = {};
    QListView::setModel(model);
    header_->setModel(model);
}

int ResultView::rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize ResultView::itemSize() const {
    // Without rows there is nothing to measure and the size stays invalid; rowHeight then gives 1,
    // which keeps the divisions by it from dividing by zero.
    if (!itemSize_.isValid() && rows() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex sample = model()->index(rows() - 1, modelColumn(), rootIndex());
        if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(sample))
            itemSize_ = delegate->sizeHint(option, sample);
    }
    return itemSize_;
}

int ResultView::rowsPerPage() const {
    return viewport()->height() / rowHeight();
}

QRect ResultView::contentsRect(int row) const {
    return QRect(0, row * rowHeight(), itemSize().width(), rowHeight());
}

std::pair<int, int> ResultView::rowsIn(const QRect& contents) const {
    const int h = rowHeight();
    // A rectangle wholly above or left of the contents touches no row. The test is needed because
    // the division below would turn a small negative bottom into row 0.
    if (contents.bottom() < 0 || contents.right() < 0 || rows() == 0)
        return {0, -1};
    // With rows 20 high, a top of 30 and a bottom of 69 give rows 1 to 3. Below the end, the first
    // row comes out greater than the last, which callers read as none: with 10 rows, a top of 250
    // gives 12 and 9.
    return {std::max(contents.top(), 0) / h, std::min(contents.bottom() / h, rows() - 1)};
}

int ResultView::nearest(int from, std::pair<int, int> candidates) const {
    // std::clamp needs first <= last, so callers must rule out an empty range beforehand.
    return std::clamp(from, candidates.first, candidates.second);
}

QRect ResultView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn() || index.row() >= rows())
        return {};
    QRect r = contentsRect(index.row());
    // As wide as the viewport, as a list's rows are, but no wider than the header's section.
    r.setWidth(std::min(std::max(r.width(), viewport()->width()), header_->sectionSize(0)));
    // The offsets turn contents coordinates into viewport ones; a row scrolled off the top gets a
    // negative top.
    return r.translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex ResultView::indexAt(const QPoint& point) const {
    // The point is in viewport coordinates, so the offsets are added first. A rectangle of one
    // pixel touches one row at most.
    const auto [first, last] = rowsIn(QRect(point + QPoint(horizontalOffset(), verticalOffset()), QSize(1, 1)));
    if (first > last)
        return {};
    const QModelIndex index = model()->index(last, modelColumn(), rootIndex());
    // rowsIn doesn't look at the right edge of a row, so a point beyond the header's section is
    // turned away here.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int ResultView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ResultView::verticalOffset() const {
    // The bar counts rows: a value of 3 with rows 20 high is an offset of 60 pixels.
    return verticalScrollBar()->value() * rowHeight();
}

void ResultView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible) {
        if (area.contains(rect)) {
            // The row already shows whole, so it is repainted and nothing moves.
            viewport()->update(rect);
            return;
        }
        hint = rect.top() < area.top() ? PositionAtTop : rect.bottom() > area.bottom() ? PositionAtBottom : hint;
        // A row wider than the viewport fails the test above even when its height fits; it needs
        // no vertical scrolling.
        if (hint == EnsureVisible)
            return;
    }
    // The rows that fit whole above and with the row, the row included.
    const int row = index.row();
    // The lower bound of 1 covers a viewport lower than one row, and row + 1 keeps the results
    // below from going under 0.
    const int fit = std::max(1, std::min(row + 1, rowsPerPage()));
    // With 10 rows to a page, row 50 gives a top row of 50 for the top, 41 for the bottom and 45
    // for the centre. Row 3 gives 0 for the bottom, as only 4 rows fit above and with it.
    const int value = hint == PositionAtTop ? row : hint == PositionAtBottom ? row - fit + 1 : row - fit / 2;
    verticalScrollBar()->setValue(value);
}

void ResultView::doItemsLayout() {
    itemSize_ = {}; // nothing else to lay out
    // Calls past QListView, whose own version would lay out the rows one by one.
    QAbstractItemView::doItemsLayout();
}

void ResultView::reset() {
    itemSize_ = {};
    QListView::reset();
}

// The header above the viewport, as a tree view places its own; the scroll range a row at a time, as a list
// of uniform items has it: scrolled to the end, the last page of whole rows shows.
void ResultView::updateGeometries() {
    const int height = header_->isHidden() ? 0 : header_->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    // Read after the margins are set, since they move the viewport down and free the strip that
    // the header is placed in.
    const QRect viewport = this->viewport()->geometry();
    header_->setGeometry(viewport.left(), viewport.top() - height, viewport.width(), height);
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    // rows() is 0 without a model, so the model is used only when there is one.
    if (geometry().isEmpty() || rows() <= 0 || model()->columnCount(rootIndex()) <= 0) {
        across->setRange(0, 0);
        down->setRange(0, 0);
    } else {
        across->setPageStep(viewport.width());
        across->setRange(0, horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                ? 0
                                : std::max(0, itemSize().width() - viewport.width()));
        // Multiplied in 64 bits, so that a very long list can't overflow the comparison.
        const bool fit = qint64(rows()) * rowHeight() <= viewport.height();
        down->setSingleStep(1);
        down->setPageStep(fit ? rows() + 1 : rowsPerPage());
        // With 100 rows and 10 to a page the last value is 90, which shows rows 90 to 99.
        down->setRange(0, fit ? 0 : rows() - rowsPerPage());
    }
    QAbstractItemView::updateGeometries();
}

void ResultView::paintEvent(QPaintEvent* e) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    // Only the rows touched by the exposed rectangle are visited, so the cost doesn't grow with
    // the length of the list.
    const auto [first, last] = rowsIn(e->rect().translated(horizontalOffset(), verticalOffset()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // One option object serves all the rows, so the state starts afresh each time; otherwise a
        // selected or focused row would pass its look on to the next.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            // Set both ways for the same reason: the colour group of a disabled row would stay for
            // the enabled rows after it.
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// A page's move lands on the row a page's height away, as far as it shows whole with the current one.
int ResultView::pageMove(int current, bool down) const {
    const int viewportHeight = viewport()->height();
    const QRect initial = contentsRect(current);
    // A row that fills the viewport leaves no room for a second one, so the page moves by a single
    // row, held within the list.
    if (initial.height() >= viewportHeight)
        return std::clamp(current + (down ? 1 : -1), 0, rows() - 1);
    QRect rect = initial;
    int found = -1;
    bool any = false;
    if (down) {
        const int contentsHeight = rows() * rowHeight();
        // With rows 20 high and a viewport of 100, row 5 starts at 100 and the search rectangle at
        // 199. One step up makes it 198 to 217, which touches rows 9 and 10; the nearer, 9, ends
        // at 199, so rows 5 to 9 fill the page exactly.
        rect.moveTop(rect.top() + viewportHeight - 1);
        if (rect.bottom() > contentsHeight - rect.height()) {
            // Near the end the search shrinks to a thin strip at the bottom edge, so that its
            // first step up meets the last row.
            rect.setTop(contentsHeight - 1);
            rect.setBottom(contentsHeight);
        }
        // The strip climbs a pixel at a time until the row found ends within one viewport height
        // of the current row's top.
        while (!any || contentsRect(found).bottom() >= viewportHeight + initial.top() ||
               rect.bottom() > contentsHeight) {
            rect.translate(0, -1);
            if (rect.top() >= contentsHeight)
                return current;
            const auto candidates = rowsIn(rect);
            any = candidates.first <= candidates.second;
            found = any ? nearest(current, candidates) : -1;
        }
        return found;
    }
    // The mirror of the downward search: row 9 ends at 199, the rectangle starts at 81, and one
    // step down touches rows 4 and 5, of which 5 is taken.
    rect.moveTop(rect.top() - viewportHeight + 1);
    if (rect.top() < rect.height()) {
        // Near the start a strip at the top edge takes over, and its first step down meets row 0.
        rect.setTop(0);
        rect.setBottom(1);
    }
    while (!any || contentsRect(found).top() <= initial.bottom() - viewportHeight || rect.top() <= 0) {
        rect.translate(0, 1);
        if (rect.bottom() <= 0)
            return current;
        const auto candidates = rowsIn(rect);
        any = candidates.first <= candidates.second;
        found = any ? nearest(current, candidates) : -1;
    }
    return found;
}

QModelIndex ResultView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int n = rows();
    const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return n > 0 ? at(0) : QModelIndex();
    const int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        return row > 0 ? at(row - 1) : current;
    case MoveDown:
    case MoveNext:
        return row + 1 < n ? at(row + 1) : current;
    case MovePageUp:
        return at(pageMove(row, false));
    case MovePageDown:
        return at(pageMove(row, true));
    case MoveHome:
        return at(0);
    case MoveEnd:
        return at(n - 1);
    default: // one column: nothing to the left or right
        return current;
    }
}

void ResultView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel())
        return;
    QItemSelection selection;
    const auto [first, last] = rowsIn(rect.normalized().translated(horizontalOffset(), verticalOffset()));
    if (first <= last) {
        // A press selects the one row under it.
        const int from = rect.width() == 1 && rect.height() == 1 ? last : first;
        selection.select(model()->index(from, modelColumn(), rootIndex()),
                         model()->index(last, modelColumn(), rootIndex()));
    }
    // Also called with an empty selection, so that a command that clears takes effect when the
    // rectangle touches no row.
    selectionModel()->select(selection, command);
}

QRegion ResultView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = verticalScrollBar()->value();
    // The extra row takes in one that shows only in part at the bottom.
    const int bottom = std::min(rows() - 1, top + rowsPerPage() + 1);
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Each range is cut to the rows in view, so selecting a million rows costs no more here
        // than selecting a screenful; the two end rows then span the rest.
        const int from = std::max(range.top(), top);
        const int to = std::min(range.bottom(), bottom);
        if (from <= to)
            region += visualRect(model()->index(from, modelColumn(), rootIndex()))
                          .united(visualRect(model()->index(to, modelColumn(), rootIndex())));
    }
    return region;
}

void ResultView::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, dy * rowHeight()); // dy is in rows
}

// Accessibility events name the row itself: it is the row's place in the list.
void ResultView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
#endif
    // Calls past QListView, so its own handling of the change doesn't run.
    QAbstractItemView::currentChanged(current, previous);
}

void ResultView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        for (const auto& [indexes, kind] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                            std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
            if (indexes.isEmpty())
                continue;
            QAccessibleEvent event(this, kind);
            // One event names the first row of the change, however many rows it covers.
            event.setChild(indexes.first().row());
            QAccessible::updateAccessibility(&event);
        }
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ResultView::startDrag(Qt::DropActions) {
    Q_EMIT dragStarted();
    // The base class runs the drag to its end before it returns, which is what lets the two
    // signals enclose it. The actions asked for are ignored in favour of copying.
    QListView::startDrag(Qt::CopyAction);
    Q_EMIT dragEnded();
}

} // namespace di3::search
