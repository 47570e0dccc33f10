/*
 * Checks the window built by frmoprograme: its fixed look, the line in Label2 that its timer
 * scrolls, and the close image that ends it. The tests find the child widgets by object name and
 * raise the timer's timeout themselves, so none of them waits for real time. Each test builds its
 * own window after the fixture has run the core start-up.
 */
#include "core/media.h"
#include "ui/frmoprograme.h"
#include "ui/image_control.h"
#include "ui/zahlavie.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace di3::ui;

namespace {

class FrmOprograme : public ::testing::Test {
protected:
    void SetUp() override { di3::core::inicializacia(); }
    static void tik(frmoprograme& o) {
        // timeout is a private signal of QTimer, so it is invoked by name. Window and timer live
        // in the test's thread, so the text has already moved when the call returns.
        QMetaObject::invokeMethod(o.findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
    }
    static QString riadok(frmoprograme& o) { return o.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }
};

TEST_F(FrmOprograme, ShowsTheMakerAndItsAddresses) {
    frmoprograme o(nullptr, QStringLiteral("web.example"), QStringLiteral("mail@web.example"));
    EXPECT_EQ(o.size(), QSize(245, 112));
    EXPECT_TRUE(o.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(o.isModal());
    EXPECT_EQ(o.findChild<Zahlavie*>(QStringLiteral("Pic"))->text(), QStringLiteral(" O programe"));
    EXPECT_EQ(o.windowTitle(), QStringLiteral("O programe"));
    EXPECT_EQ(o.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Výrobou kvalitných FreeWarových produktov bojujeme proti počítačovému pirátstvu !!!"
                             "\n\nvrbalin"));
    EXPECT_EQ(riadok(o), QStringLiteral("   web.example   mail@web.example   verzia programu prvá 2003"));
    auto* t = o.findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 100);
}

TEST_F(FrmOprograme, EmptyAddressesFallBackToTheMakersOwn) {
    frmoprograme o(nullptr, {}, {});
    EXPECT_EQ(riadok(o), u"   " + frmoprograme::defaultWeb + u"   " + frmoprograme::defaultMail +
                             u"   verzia programu prvá 2003");
}

TEST_F(FrmOprograme, TheLineScrollsAndComesBackAfterAsManyTicksAsCharacters) {
    frmoprograme o(nullptr, QStringLiteral("w"), QStringLiteral("m"));
    const QString prvy = riadok(o);
    tik(o);
    // A tick moves the first character to the end, so the text is rotated and keeps its length.
    EXPECT_EQ(riadok(o), prvy.mid(1) + prvy.front());
    // One tick is already done; the loop brings the count to size - 1, one short of a full turn.
    for (qsizetype i = 1; i < prvy.size() - 1; ++i)
        tik(o);
    EXPECT_NE(riadok(o), prvy);
    tik(o);
    EXPECT_EQ(riadok(o), prvy);
}

TEST_F(FrmOprograme, ClosesWithAnyButtonOnItsCloseImage) {
    frmoprograme o(nullptr, {}, {});
    o.show();
    auto* zavri = o.findChild<ImageControl*>(QStringLiteral("Tlacitko"));
    QTest::mousePress(zavri, Qt::RightButton);
    EXPECT_EQ(zavri->imageKey(), QStringLiteral("zavri2"));
    QTest::mouseRelease(zavri, Qt::RightButton);
    EXPECT_EQ(zavri->imageKey(), QStringLiteral("zavri1"));
    EXPECT_FALSE(o.isVisible());
}

} // namespace
