/*
 * Checks the frame that skinned windows share: colours and title bar, frame removal, title bar
 * buttons, dragging, and centring on the explorer window. Most tests build the small window below,
 * show it, apply the skin and only then send synthetic mouse events. The events go straight to the
 * widgets, so press, move and release must come in that order, with positions converted between
 * screen and widget as the window moves.
 */
#include "core/media.h"
#include "ui/chrome.h"
#include "ui/image_control.h"
#include "ui/okna.h"
#include "ui/zahlavie.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace di3::ui;

namespace {

// A small skinned window as every window of the program builds it.
struct Okno : QWidget {
    // Members initialise in this order, so each parent must stand before its children: the title
    // bar before its images, the inner widget before the nested label. The window owns them all
    // through their parents.
    Zahlavie* zahlavie = new Zahlavie(this);
    ImageControl* zavri = new ImageControl(zahlavie);
    ImageControl* minim = new ImageControl(zahlavie);
    QLabel* popis = new QLabel(QStringLiteral("text"), this);
    QWidget* vnutro = new QWidget(this);
    QLabel* vnoreny = new QLabel(QStringLiteral("vnorený"), vnutro);
    // Counts close events, so a test can tell one close from none or from several.
    int zatvorene = 0;

    Okno() {
        resize(300, 120);
        // The title bar starts narrower than the window, so a test sees whether the skin stretches
        // it from 100 to 300.
        zahlavie->resize(100, 17);
        zavri->resize(15, 15);
        minim->resize(15, 15);
    }
    void closeEvent(QCloseEvent* e) override {
        ++zatvorene;
        QWidget::closeEvent(e);
    }
};

class Chrome : public ::testing::Test {
protected:
    // Runs before each test builds its first window.
    void SetUp() override { di3::core::inicializacia(); }
};

// A move to a point on the screen; the widget's own position follows from where it is now.
void pohni(QWidget* w, QPoint globalne, Qt::MouseButtons tlacidla) {
    QMouseEvent e(QEvent::MouseMove, QPointF(w->mapFromGlobal(globalne)), QPointF(globalne), Qt::NoButton, tlacidla,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(Chrome, SkinGivesColoursTitleAndTitleBarImages) {
    Okno o;
    o.show();
    aplikuj_vzhlad(&o, o.zahlavie, QStringLiteral(" Test"), o.zavri, o.minim);
    EXPECT_TRUE(o.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(o.palette().color(QPalette::Window), QColor(87, 153, 222));
    EXPECT_EQ(o.popis->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // This label sits one level deeper than the other, so the colour has to reach nested children
    // too.
    EXPECT_EQ(o.vnoreny->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(o.zahlavie->palette().color(QPalette::Window), QColor(0, 84, 186));
    EXPECT_EQ(o.zahlavie->palette().color(QPalette::WindowText), QColor(117, 179, 255));
    EXPECT_EQ(o.zahlavie->text(), QStringLiteral(" Test"));
    EXPECT_EQ(o.zahlavie->geometry(), QRect(0, 0, 300, 17));
    // Images are placed from the right edge with a gap of 1: the first at 300 - 15 - 1 = 284, the
    // next at 284 - 15 - 1 = 268.
    EXPECT_EQ(o.zavri->pos(), QPoint(300 - 15 - 1, 1));
    EXPECT_EQ(o.minim->pos(), QPoint(300 - 15 - 1 - 15 - 1, 1));
    EXPECT_EQ(o.zavri->imageKey(), QStringLiteral("zavri1"));
    EXPECT_EQ(o.minim->imageKey(), QStringLiteral("minimize1"));
}

TEST_F(Chrome, RemovingTheFrameKeepsTheWindowWhereItWas) {
    QWidget w;
    w.setGeometry(50, 60, 200, 100);
    w.show();
    // Qt hides a shown widget when its window flags change, so visibility and position are checked
    // again after the call.
    nastav_ramcek(&w, false);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(50, 60, 200, 100));
    nastav_ramcek(&w, true);
    EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(Chrome, TitleBarImageRulesPerButton) {
    // The two rules are separate: one says which buttons swap the image while pressed, the other
    // which buttons run the action. The explorer rows have them differ: a right press shows the
    // pressed image but leaves the window open.
    struct Pripad {
        const char* nazov;
        Tlacidla obrazky;
        Tlacidla akcia;
        Qt::MouseButton tlacidlo;
        bool obrazok_stlaceny;
        bool akcia_bezi;
    };
    const Pripad pripady[] = {
        {"search window, right button", Tlacidla::lubovolne, Tlacidla::lubovolne, Qt::RightButton, true, true},
        {"editor, right button", Tlacidla::len_lave, Tlacidla::len_lave, Qt::RightButton, false, false},
        {"editor, left button", Tlacidla::len_lave, Tlacidla::len_lave, Qt::LeftButton, true, true},
        {"explorer, right button", Tlacidla::lubovolne, Tlacidla::len_lave, Qt::RightButton, true, false},
        {"explorer, middle button", Tlacidla::lubovolne, Tlacidla::len_lave, Qt::MiddleButton, true, false},
        {"explorer, left button", Tlacidla::lubovolne, Tlacidla::len_lave, Qt::LeftButton, true, true},
    };
    for (const Pripad& p : pripady) {
        // A new window for each case, since a case may close it and the close count must start at
        // 0.
        Okno o;
        o.show();
        aplikuj_vzhlad(&o, o.zahlavie, QStringLiteral(" x"), o.zavri);
        connectTitleBarImage(o.zavri, QStringLiteral("zavri1"), QStringLiteral("zavri2"), p.obrazky, p.akcia,
                               [&o] { o.close(); });
        QTest::mousePress(o.zavri, p.tlacidlo);
        EXPECT_EQ(o.zavri->imageKey(), p.obrazok_stlaceny ? QStringLiteral("zavri2") : QStringLiteral("zavri1"))
            << p.nazov;
        // Released away from the image: the release still counts.
        QTest::mouseRelease(o.zavri, p.tlacidlo, {}, QPoint(-40, 30));
        EXPECT_EQ(o.zavri->imageKey(), QStringLiteral("zavri1")) << p.nazov;
        EXPECT_EQ(o.zatvorene, p.akcia_bezi ? 1 : 0) << p.nazov;
        EXPECT_EQ(o.isVisible(), !p.akcia_bezi) << p.nazov;
    }
}

TEST_F(Chrome, DraggingTheTitleBarWithTheLeftButtonMovesTheWindow) {
    Okno o;
    o.move(100, 100);
    o.show();
    aplikuj_vzhlad(&o, o.zahlavie, QStringLiteral(" x"), o.zavri);
    const QPoint zaciatok = o.pos();
    // The grab point is kept in screen coordinates, because the title bar's own coordinates shift
    // with the window.
    const QPoint chytene = o.zahlavie->mapToGlobal(QPoint(40, 8));
    QTest::mousePress(o.zahlavie, Qt::LeftButton, {}, QPoint(40, 8));
    pohni(o.zahlavie, chytene + QPoint(10, 4), Qt::LeftButton);
    // Both offsets are measured from the grab point. Adding up the moves instead would give (40,
    // 24), not the expected (30, 20).
    pohni(o.zahlavie, chytene + QPoint(30, 20), Qt::LeftButton);
    QTest::mouseRelease(o.zahlavie, Qt::LeftButton, {}, o.zahlavie->mapFromGlobal(chytene + QPoint(30, 20)));
    EXPECT_EQ(o.pos(), zaciatok + QPoint(30, 20));
    // After the release, a move without a button does nothing.
    pohni(o.zahlavie, chytene + QPoint(60, 60), Qt::NoButton);
    EXPECT_EQ(o.pos(), zaciatok + QPoint(30, 20));
}

TEST_F(Chrome, DraggingTheTitleBarWithTheRightButtonDoesNotMoveIt) {
    Okno o;
    o.move(100, 100);
    o.show();
    aplikuj_vzhlad(&o, o.zahlavie, QStringLiteral(" x"), o.zavri);
    QPoint menu;
    // The signal carries the screen position of the release, here below the 17-pixel title bar.
    QObject::connect(o.zahlavie, &Zahlavie::rightReleased, [&menu](QPoint p) { menu = p; });
    const QPoint zaciatok = o.pos();
    QTest::mousePress(o.zahlavie, Qt::RightButton, {}, QPoint(40, 8));
    pohni(o.zahlavie, o.zahlavie->mapToGlobal(QPoint(80, 30)), Qt::RightButton);
    QTest::mouseRelease(o.zahlavie, Qt::RightButton, {}, QPoint(80, 30));
    EXPECT_EQ(o.pos(), zaciatok);
    EXPECT_EQ(menu, o.zahlavie->mapToGlobal(QPoint(80, 30)));
}

TEST_F(Chrome, ListWindowsCentreOnTheExplorer) {
    QWidget ine;
    ine.resize(120, 80);
    ine.move(5, 5);
    centerOnExplorer(&ine);
    EXPECT_EQ(ine.pos(), QPoint(5, 5)); // no explorer loaded

    QWidget prieskumnik;
    prieskumnik.setObjectName(QStringLiteral("frmPrieskumnik"));
    // Until this registration the centring finds no explorer and leaves the window alone, as
    // checked above.
    registerWindow(&prieskumnik, QStringLiteral("vrbalinformprieskumnik"));
    prieskumnik.setGeometry(100, 50, 453, 442);
    ine.resize(321, 101);
    centerOnExplorer(&ine);
    // (453 - 321) / 2 = 66; (442 - 101) / 2 = 170.5, half to even: 170.
    EXPECT_EQ(ine.pos(), QPoint(166, 220));
}

} // namespace
