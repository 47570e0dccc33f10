/*
 * Drags the bar between the tree and the file list with simulated mouse events and checks the
 * geometry at each stage. A press shows the rectangle "Obdlznik", moves shift only that rectangle,
 * and the release hides it and lays out both panes. The bar starts at 205, so a drag puts its left
 * edge at 205 plus the mouse x minus the x of the press.
 */
#include "support/explorer_fixture.h"

#include "ui/image_control.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class Splitter : public ExplorerTest {
protected:
    void SetUp() override {
        spusti();
        medzera = najdi<di3::ui::ImageControl>(QStringLiteral("Medzera"));
        obdlznik = najdi<QWidget>(QStringLiteral("Obdlznik"));
        strom = najdi<QTreeWidget>(QStringLiteral("strom"));
        tview = najdi<QTreeWidget>(QStringLiteral("Tview"));
    }
    // Positions are in the splitter's own coordinates, as its handlers get them.
    void stlac(int x, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(medzera, b, {}, QPoint(x, 100)); }
    void pohni_na(int x, Qt::MouseButtons b = Qt::LeftButton) { pohni(medzera, QPoint(x, 100), b); }
    void pusti(int x, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(medzera, b, {}, QPoint(x, 100)); }
    // All three widgets follow from the bar's left edge. For 255 the tree is 251 wide, and the
    // list starts at 258 and is 190 wide, which leaves 5 pixels at the right of the 453 wide
    // window.
    void ocakavaj_panely(int medzera_vlavo) {
        EXPECT_EQ(medzera->geometry(), QRect(medzera_vlavo, 44, 3, 377));
        EXPECT_EQ(strom->geometry(), QRect(4, 44, medzera_vlavo - 4, 377));
        EXPECT_EQ(tview->geometry(), QRect(medzera_vlavo + 3, 44, 453 - (medzera_vlavo + 3) - 5, 377));
        EXPECT_FALSE(obdlznik->isVisible());
    }

    di3::ui::ImageControl* medzera = nullptr;
    QWidget* obdlznik = nullptr;
    QTreeWidget* strom = nullptr;
    QTreeWidget* tview = nullptr;
};

TEST_F(Splitter, OnlyTheBarMovesWhileDraggingAndThePanesFollowOnRelease) {
    stlac(1);
    EXPECT_TRUE(obdlznik->isVisible());
    // While the button is down, medzera_x holds the x of the press; after the release it holds the
    // distance dragged, 51 - 1 = 50.
    EXPECT_EQ(okno->medzera_x, 1);
    pohni_na(51);
    // 205 + 51 - 1 = 255.
    EXPECT_EQ(obdlznik->x(), 255);
    EXPECT_EQ(strom->width(), 201);
    pusti(51);
    EXPECT_EQ(okno->medzera_x, 50);
    ocakavaj_panely(255);
}

TEST_F(Splitter, FarLeftStopsTheBarWhileMovingAndClampsOnRelease) {
    stlac(1);
    pohni_na(-99); // candidate 105: still inside
    EXPECT_EQ(obdlznik->x(), 105);
    pohni_na(-100); // candidate 104 = tree left + 100: not strictly inside, the bar stays
    EXPECT_EQ(obdlznik->x(), 105);
    pohni_na(-180);
    EXPECT_EQ(obdlznik->x(), 105);
    // Unlike a move, a release beyond the limit is not ignored: the panes go to the limit itself,
    // 104, one pixel further than the rectangle got.
    pusti(-180);
    ocakavaj_panely(4 + 100);
}

TEST_F(Splitter, FarRightClampsOnRelease) {
    stlac(1);
    pohni_na(148); // candidate 352
    EXPECT_EQ(obdlznik->x(), 352);
    pohni_na(149); // candidate 353 = client width - 100: the bar stays
    EXPECT_EQ(obdlznik->x(), 352);
    pusti(400);
    ocakavaj_panely(453 - 100);
}

TEST_F(Splitter, ReleaseWithoutMovingChangesNothing) {
    stlac(2);
    pusti(2);
    EXPECT_EQ(okno->medzera_x, 0);
    ocakavaj_panely(205);
}

TEST_F(Splitter, OtherButtonsAreIgnored) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        stlac(1, b);
        EXPECT_FALSE(obdlznik->isVisible());
        pohni_na(80, b);
        pusti(80, b);
        // Still at its initial 0, so neither the press nor the release of another button was taken
        // as a drag.
        EXPECT_EQ(okno->medzera_x, 0);
        ocakavaj_panely(205);
    }
}

} // namespace
