// The skinned scroll bar of the list windows over a real list: arrows, auto-repeat driven by the timer's own
// events, the thumb dragged to the ends, a track click, a tall list, a list that fits, a thumb without
// travel, and the wheel's and keys' scrolling followed by the thumb.
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

namespace {

using di3::ui::ImageControl;
using di3::ui::ListScrollBar;

constexpr int rowHeight = 15;

// A window with a list of `items` rows of 15 px, `height` px tall and without a frame, so that
// height / 15 rows fit, and its scroll bar sized for them.
struct ListWindow {
    QWidget window;
    QListWidget* list;
    std::unique_ptr<ListScrollBar> bar;

    ListWindow(int items, int height) {
        window.resize(320, height + 40);
        list = new QListWidget(&window);
        list->setFrameShape(QFrame::NoFrame);
        list->setUniformItemSizes(true);
        list->setGeometry(4, 20, 200, height);
        for (int i = 0; i < items; ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("item %1").arg(i + 1), list);
            item->setSizeHint(QSize(100, rowHeight));
        }
        bar = std::make_unique<ListScrollBar>(list);
        bar->pocet_poloziek = items;
        bar->riadkov_na_stranu = height / rowHeight;
        window.show();
        bar->nastav_posuvnik(ListScrollBar::WhenAllFit::hide);
    }

    int first_visible() const { return list->indexAt(QPoint(0, 0)).row() + 1; }
    int last_visible() const { return list->indexAt(QPoint(0, list->viewport()->height() - 1)).row() + 1; }
    int thumb_top() const { return bar->Iposuv->y(); }
    int bottom_of_travel() const { return bar->innerBottom() - bar->Iposuv->height(); }
};

void send_mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void press(QWidget* w, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    send_mouse(w, QEvent::MouseButtonPress, button, button, pos);
}

void release(QWidget* w, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    send_mouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}

void drag_to(QWidget* w, QPointF pos) {
    send_mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pos);
}

void tick(QTimer* timer) {
    ASSERT_TRUE(timer->isActive());
    QTimerEvent e(timer->timerId());
    QApplication::sendEvent(timer, &e);
}

// 100 items, 20 rows of 300 px: the thumb is 20/100 of the first travel (261 px) and steps travel / 80.
TEST(ListScrollBar, AThumbForTwentyOfAHundredRowsStepsOneRowPerArrowClick) {
    ListWindow w(100, 300);
    ASSERT_TRUE(w.bar->shown());
    EXPECT_EQ(w.bar->Iposuv->height(), 52);
    EXPECT_EQ(w.bar->travel(), 222);
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());

    press(w.bar->Idole, {6, 6});
    EXPECT_EQ(w.bar->Idole->imageKey(), QStringLiteral("hornydole2"));
    release(w.bar->Idole, {6, 6});
    EXPECT_EQ(w.bar->Idole->imageKey(), QStringLiteral("hornydole1"));
    EXPECT_EQ(w.first_visible(), 2);
    EXPECT_EQ(w.thumb_top(), 13 + 3); // 13 + 222 / 80, rounded
    EXPECT_FALSE(w.bar->Timer1->isActive());

    press(w.bar->Ihore, {6, 6});
    release(w.bar->Ihore, {6, 6});
    EXPECT_EQ(w.first_visible(), 1);
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());
}

TEST(ListScrollBar, HoldingAnArrowRepeatsAfter300MsThenEvery50MsAndOnceMoreOnRelease) {
    ListWindow w(100, 300);
    press(w.bar->Idole, {6, 6});
    EXPECT_EQ(w.bar->Timer1->interval(), 300);
    EXPECT_EQ(w.first_visible(), 1); // nothing moves before the first tick
    tick(w.bar->Timer1);
    EXPECT_EQ(w.first_visible(), 2);
    EXPECT_EQ(w.bar->Timer1->interval(), 50);
    tick(w.bar->Timer1);
    tick(w.bar->Timer1);
    EXPECT_EQ(w.first_visible(), 4);
    EXPECT_EQ(w.bar->Timer1->interval(), 50);
    release(w.bar->Idole, {6, 6});
    EXPECT_EQ(w.first_visible(), 5);
    EXPECT_FALSE(w.bar->Timer1->isActive());
    EXPECT_EQ(w.bar->Timer1->interval(), 0);
    EXPECT_EQ(w.thumb_top(), 13 + 11); // four steps of 2.775 px

    // Another button on an arrow neither arms the timer nor moves anything.
    press(w.bar->Idole, {6, 6}, Qt::RightButton);
    EXPECT_FALSE(w.bar->Timer1->isActive());
    EXPECT_EQ(w.bar->Idole->imageKey(), QStringLiteral("hornydole1"));
}

TEST(ListScrollBar, DraggingTheThumbToAnEndShowsTheFirstOrTheLastItemThere) {
    ListWindow w(100, 300);
    press(w.bar->Iposuv, {6, 10});
    drag_to(w.bar->Iposuv, {6, 1000});
    EXPECT_EQ(w.thumb_top(), w.bottom_of_travel());
    EXPECT_EQ(w.last_visible(), 100);
    drag_to(w.bar->Iposuv, {6, -1000});
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());
    EXPECT_EQ(w.first_visible(), 1);
    release(w.bar->Iposuv, {6, -1000});

    // Moving without the left button down does nothing.
    send_mouse(w.bar->Iposuv, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {6, 500});
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());
}

TEST(ListScrollBar, ALeftClickOnTheTrackMovesTheThumbThereAndOtherButtonsDoNot) {
    ListWindow w(100, 300);
    press(w.bar->PicPosuv, {6, 200}, Qt::RightButton);
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());
    EXPECT_EQ(w.first_visible(), 1);

    press(w.bar->PicPosuv, {6, 200});
    EXPECT_EQ(w.thumb_top(), 200);
    // (200 - 13) / 222 of the 80 rows beyond the page, shown at the bottom: item 67 + 20.
    EXPECT_EQ(w.last_visible(), 87);
    press(w.bar->PicPosuv, {6, 280});
    EXPECT_EQ(w.thumb_top(), w.bottom_of_travel());
    EXPECT_EQ(w.last_visible(), 100);
}

TEST(ListScrollBar, ThumbSizes) {
    struct Case {
        int items;
        int height;
        bool shown;
        int thumb;
    } const cases[] = {
        {1000, 300, true, 13},                         // never shorter than the track is wide
        {21, 300, true, 249},                          // 20/21 of 261
        {20, 300, false, 13},                          // everything fits
        {0, 300, false, 13},   {40000, 300, true, 13}, // more than 16-bit counts hold
    };
    for (const Case& c : cases) {
        ListWindow w(c.items, c.height);
        EXPECT_EQ(w.bar->shown(), c.shown) << c.items;
        EXPECT_EQ(w.bar->Iposuv->height(), c.thumb) << c.items;
    }
}

TEST(ListScrollBar, ATallListScrollsWholeWithTheArrowsAndTheThumb) {
    ListWindow w(40000, 300);
    press(w.bar->Idole, {6, 6});
    release(w.bar->Idole, {6, 6});
    EXPECT_EQ(w.first_visible(), 2);
    press(w.bar->Iposuv, {6, 5});
    drag_to(w.bar->Iposuv, {6, 1000});
    EXPECT_EQ(w.last_visible(), 40000);
}

TEST(ListScrollBar, AThumbWithoutTravelLeavesTheListWhereItIs) {
    ListWindow w(100, 30); // arrows and thumb of 13 px in a 30 px track
    ASSERT_TRUE(w.bar->shown());
    ASSERT_LE(w.bar->travel(), 0);
    w.list->scrollToItem(w.list->item(50), QAbstractItemView::PositionAtTop);
    press(w.bar->Iposuv, {6, 5});
    drag_to(w.bar->Iposuv, {6, 100});
    press(w.bar->PicPosuv, {6, 29});
    EXPECT_EQ(w.first_visible(), 51);
}

TEST(ListScrollBar, TheThumbFollowsTheWheelAndTheKeys) {
    ListWindow w(100, 300);
    w.list->setCurrentRow(0);
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_End);
    EXPECT_EQ(w.last_visible(), 100);
    EXPECT_EQ(w.thumb_top(), w.bottom_of_travel());
    QTest::keyClick(w.list, Qt::Key_Home);
    EXPECT_EQ(w.thumb_top(), w.bar->innerTop());

    QWheelEvent wheel({50, 50}, w.list->viewport()->mapToGlobal(QPoint(50, 50)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.list->viewport(), &wheel);
    EXPECT_GT(w.first_visible(), 1);
    EXPECT_GT(w.thumb_top(), w.bar->innerTop());
}

TEST(ListScrollBar, TheTrackLiesOverTheListsRightEdgeAndHidesItsOwnBar) {
    ListWindow w(100, 300);
    EXPECT_EQ(w.bar->PicPosuv->geometry(), QRect(4 + 200 - 13, 20, 13, 300));
    EXPECT_EQ(w.bar->Ihore->geometry(), QRect(0, 0, 13, 13));
    EXPECT_EQ(w.bar->Idole->geometry(), QRect(0, 287, 13, 13));
    EXPECT_EQ(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.bar->Ihore->imageKey(), QStringLiteral("hornyhore1"));
    w.bar->layOut();
    EXPECT_FALSE(w.bar->shown());
}

} // namespace
