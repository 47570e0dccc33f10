// The result list lays nothing out; it places, scrolls and moves through its rows as a list view of
// uniform items does. Both views here show the same model at the same size, side by side.
#include "search/result_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

using di3::search::ResultView;

// The model is declared before the views and so destroyed after them. setModel does not take
// ownership, and both views point at this one model.
struct Pair {
    QStringListModel model;
    ResultView result;
    QListView list;

    explicit Pair(int rows) {
        QStringList names;
        // The tail of x's grows from 0 to 30 in steps of 5 and starts again every seven rows, so
        // the rows differ in width: row 6 has 30, row 7 none.
        for (int i = 0; i < rows; ++i)
            names << QStringLiteral("track %1 %2.mp3").arg(i).arg(QString(i % 7 * 5, u'x'));
        model.setStringList(names);
        result.setModel(&model);
        result.header()->hide();
        result.header()->resizeSection(0, 2000); // no narrower than a row: the rows as the list has them
        list.setUniformItemSizes(true);
        // Scroll bar values then count rows, not pixels. It is set explicitly because the default
        // comes from the style.
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        list.setModel(&model);
        for (QAbstractItemView* v :
             {static_cast<QAbstractItemView*>(&result), static_cast<QAbstractItemView*>(&list)}) {
            // A horizontal bar in one view would take height from its viewport, and the vertical
            // range and page step would differ for that reason alone.
            v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            v->setSelectionMode(QAbstractItemView::SingleSelection);
            v->resize(313, 309);
            v->show();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&result));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        // Every comparison rests on equal viewports. This is EXPECT because the ASSERT macros
        // return from the function, which a constructor does not allow.
        EXPECT_EQ(result.viewport()->size(), list.viewport()->size());
    }

    // Goes through each view's own setCurrentIndex, which selects the row and scrolls it into
    // view, so the scroll position depends on where the view stood before.
    void current(int row) {
        result.setCurrentIndex(model.index(row));
        list.setCurrentIndex(model.index(row));
    }
};

void expectSame(const Pair& p, const std::string& what) {
    EXPECT_EQ(p.result.currentIndex().row(), p.list.currentIndex().row()) << what;
    EXPECT_EQ(p.result.verticalScrollBar()->value(), p.list.verticalScrollBar()->value()) << what;
    // Each view has its own selection model, but the indexes come from the shared model and can be
    // compared directly.
    EXPECT_EQ(p.result.selectionModel()->selectedIndexes(), p.list.selectionModel()->selectedIndexes()) << what;
}

TEST(ResultViewTest, TheScrollRangeIsTheListsWhetherTheRowsFitOrNot) {
    for (const int rows : {0, 1, 5, 22, 23, 24, 100, 1000}) {
        // A new Pair for each count, since the rows are set in the constructor. 0 covers the empty
        // model; 1000 rows cannot fit into 309 pixels.
        Pair p(rows);
        EXPECT_EQ(p.result.verticalScrollBar()->maximum(), p.list.verticalScrollBar()->maximum()) << rows;
        EXPECT_EQ(p.result.verticalScrollBar()->pageStep(), p.list.verticalScrollBar()->pageStep()) << rows;
        EXPECT_EQ(p.result.verticalScrollBar()->singleStep(), p.list.verticalScrollBar()->singleStep()) << rows;
        EXPECT_EQ(p.result.horizontalScrollBar()->maximum(), p.list.horizontalScrollBar()->maximum()) << rows;
    }
}

TEST(ResultViewTest, TheKeysMoveAndScrollAsInTheList) {
    Pair p(100);
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
    for (const int start : {0, 1, 12, 50, 88, 98, 99})
        for (const Qt::Key key : keys) {
            // From the start row, once reached from the top and once from the bottom of the list.
            for (const int from : {0, 99}) {
                // The detour decides where the start row sits. Row 50 reached from 0 comes in at
                // the bottom of the view, from 99 at the top, and the same key then scrolls
                // differently.
                p.current(from);
                p.current(start);
                const std::string what = std::to_string(start) + " from " + std::to_string(from) + " key " +
                                         QKeySequence(key).toString().toStdString();
                // Compared before the key too, so that a difference in placing the start row is
                // not taken for one in the key.
                expectSame(p, what + " before");
                QTest::keyClick(&p.result, key);
                QTest::keyClick(&p.list, key);
                expectSame(p, what);
                // The same key again, from where the first one led.
                QTest::keyClick(&p.result, key);
                QTest::keyClick(&p.list, key);
                expectSame(p, what + " twice");
            }
        }
}

TEST(ResultViewTest, ScrollingToARowPlacesItAsTheListDoes) {
    Pair p(100);
    const QAbstractItemView::ScrollHint hints[] = {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                                                   QAbstractItemView::PositionAtBottom,
                                                   QAbstractItemView::PositionAtCenter};
    for (const int start : {0, 40, 99})
        for (const int row : {0, 3, 21, 22, 23, 40, 60, 99})
            for (const auto hint : hints) {
                // Set anew for each case, as the scrollTo before moved both bars. More than one
                // row fits the view, so 99 is above the maximum and is cut to it: that start is
                // the end of the list.
                p.result.verticalScrollBar()->setValue(start);
                p.list.verticalScrollBar()->setValue(start);
                p.result.scrollTo(p.model.index(row), hint);
                p.list.scrollTo(p.model.index(row), hint);
                EXPECT_EQ(p.result.verticalScrollBar()->value(), p.list.verticalScrollBar()->value())
                    << start << " to " << row << " hint " << hint;
            }
}

TEST(ResultViewTest, RowsSitWhereTheListHasThemAndAPointFindsTheSameRow) {
    Pair p(100);
    for (const int value : {0, 7, 78}) {
        p.result.verticalScrollBar()->setValue(value);
        p.list.verticalScrollBar()->setValue(value);
        // Rows out of view count too: their rectangles lie above or below the viewport, and must
        // do so by the same distance.
        for (int row = 0; row < 100; ++row)
            EXPECT_EQ(p.result.visualRect(p.model.index(row)), p.list.visualRect(p.model.index(row)))
                << value << " row " << row;
        // The points run past the viewport on all four sides. There the two must agree as well,
        // also where the list finds no row and gives an invalid index.
        for (int y = -20; y < p.list.viewport()->height() + 20; y += 3)
            for (const int x : {-1, 0, 5, 300, 311, 400})
                EXPECT_EQ(p.result.indexAt(QPoint(x, y)), p.list.indexAt(QPoint(x, y)))
                    << value << " " << x << "," << y;
    }
    // A click selects the row under it.
    const QPoint at = p.list.visualRect(p.model.index(83)).center();
    // The bars still stand where the last pass above put them, at value 78, which is what brings
    // row 83 into view for the click.
    QTest::mouseClick(p.result.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(p.list.viewport(), Qt::LeftButton, {}, at);
    expectSame(p, "click");
    EXPECT_EQ(p.result.currentIndex().row(), 83);
}

TEST(ResultViewTest, TheWheelScrollsAsManyRowsAsInTheList) {
    Pair p(100);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(&p.result), static_cast<QAbstractItemView*>(&p.list)})
        for (const int delta : {-120, -120, -240, 120}) {
            const QPoint at(50, 50);
            QWheelEvent wheel(at, v->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(v->viewport(), &wheel);
        }
    // Without this, two views that both ignored the wheel would pass as equal.
    EXPECT_GT(p.list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(p.result.verticalScrollBar()->value(), p.list.verticalScrollBar()->value());
}

} // namespace
