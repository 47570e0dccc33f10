/*
 * Sends mouse events to the title bar and its images, triggers the window menu's actions, and
 * checks the window's state after each step. The images show their pressed picture for whichever
 * button is used, but only the left one acts. On the title bar itself the right button opens the
 * menu on release and the left one drags the window. A menu left open by one step is closed before
 * the next.
 */
#include "support/explorer_fixture.h"
#include "support/modal.h"

#include "ui/image_control.h"
#include "ui/zahlavie.h"

#include <QMenu>
#include <QTest>

using di3::ui::ImageControl;

namespace {

TEST_F(ExplorerTest, CloseImageClosesOnlyOnTheLeftButton) {
    spusti();
    auto* ikoniec = najdi<ImageControl>(QStringLiteral("Ikoniec"));
    QTest::mousePress(ikoniec, Qt::RightButton);
    // The picture follows the right button too; what that button must not do is close the window.
    EXPECT_EQ(ikoniec->imageKey(), QStringLiteral("zavri2"));
    QTest::mouseRelease(ikoniec, Qt::RightButton);
    EXPECT_EQ(ikoniec->imageKey(), QStringLiteral("zavri1"));
    EXPECT_TRUE(okno->isVisible());

    QTest::mousePress(ikoniec, Qt::LeftButton);
    EXPECT_EQ(ikoniec->imageKey(), QStringLiteral("zavri2"));
    // Released away from the image: it still closes.
    QTest::mouseRelease(ikoniec, Qt::LeftButton, {}, QPoint(-100, 40));
    EXPECT_EQ(ikoniec->imageKey(), QStringLiteral("zavri1"));
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(ExplorerTest, MinimizeImageMinimizesOnlyOnTheLeftButton) {
    spusti();
    auto* iminim = najdi<ImageControl>(QStringLiteral("Iminim"));
    QTest::mousePress(iminim, Qt::MiddleButton);
    EXPECT_EQ(iminim->imageKey(), QStringLiteral("minimize2"));
    QTest::mouseRelease(iminim, Qt::MiddleButton);
    EXPECT_EQ(iminim->imageKey(), QStringLiteral("minimize1"));
    EXPECT_FALSE(okno->isMinimized());
    QTest::mouseClick(iminim, Qt::LeftButton);
    EXPECT_TRUE(okno->isMinimized());
    // Qt still counts a minimized window as visible, so this tells minimizing apart from closing.
    EXPECT_TRUE(okno->isVisible());
}

TEST_F(ExplorerTest, RightReleaseOnTheTitleBarOpensTheWindowMenu) {
    spusti();
    auto* zahlavie = najdi<di3::ui::Zahlavie>(QStringLiteral("Zahlavie"));
    auto* tri = najdi<QMenu>(QStringLiteral("tri"));
    QTest::mousePress(zahlavie, Qt::RightButton, {}, QPoint(60, 8));
    EXPECT_FALSE(tri->isVisible());
    QTest::mouseRelease(zahlavie, Qt::RightButton, {}, QPoint(60, 8));
    EXPECT_TRUE(tri->isVisible());
    // The menu's corner lies at the release point, converted from title bar to screen coordinates.
    EXPECT_EQ(tri->pos(), zahlavie->mapToGlobal(QPoint(60, 8)));
    tri->close();
    // The left button drags instead.
    QTest::mouseClick(zahlavie, Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_FALSE(tri->isVisible());
}

TEST_F(ExplorerTest, DraggingTheTitleBarMovesTheWindowOnlyWithTheLeftButton) {
    spusti();
    auto* zahlavie = najdi<di3::ui::Zahlavie>(QStringLiteral("Zahlavie"));
    const QPoint zaciatok = okno->pos();
    const QPoint chytene = zahlavie->mapToGlobal(QPoint(100, 8));
    // One whole drag by the offset o. The grab point is kept in screen coordinates because the
    // title bar moves along with the window.
    const auto tahaj = [&](Qt::MouseButton b, QPoint o) {
        QTest::mousePress(zahlavie, b, {}, QPoint(100, 8));
        QMouseEvent e(QEvent::MouseMove, QPointF(zahlavie->mapFromGlobal(chytene + o)), QPointF(chytene + o),
                      Qt::NoButton, b, Qt::NoModifier);
        QCoreApplication::sendEvent(zahlavie, &e);
        // The local point is worked out again after the move. With offset (40, 30) the move event
        // is at local (140, 38); once the window has followed, the release is back at (100, 8).
        QTest::mouseRelease(zahlavie, b, {}, zahlavie->mapFromGlobal(chytene + o));
    };
    tahaj(Qt::RightButton, QPoint(40, 30));
    EXPECT_EQ(okno->pos(), zaciatok);
    // The right release has opened the menu even though the pointer moved in between.
    najdi<QMenu>(QStringLiteral("tri"))->close();
    tahaj(Qt::LeftButton, QPoint(40, 30));
    EXPECT_EQ(okno->pos(), zaciatok + QPoint(40, 30));
}

TEST_F(ExplorerTest, WindowMenuMinimizesClosesAndShowsTheAboutWindow) {
    spusti();
    najdi<QAction>(QStringLiteral("miminalizovat"))->trigger();
    EXPECT_TRUE(okno->isMinimized());
    okno->showNormal();

    QString meno;
    QWidget* vlastnik = nullptr;
    // Must exist before the trigger, which returns only after the about window was answered. The
    // name and owner are copied inside the callback, while that window is sure to exist.
    ModalnaOdpoved odpoved([&](QWidget* w) {
        meno = w->objectName();
        vlastnik = w->parentWidget();
        ::klikni(w, QStringLiteral("Tlacitko"));
    });
    najdi<QAction>(QStringLiteral("o_programe"))->trigger();
    EXPECT_TRUE(odpoved.odpovedane());
    EXPECT_EQ(meno, QStringLiteral("frmoprograme"));
    EXPECT_EQ(vlastnik, okno.get());
    EXPECT_TRUE(okno->isVisible());

    najdi<QAction>(QStringLiteral("zavri"))->trigger();
    EXPECT_FALSE(okno->isVisible());
}

} // namespace
