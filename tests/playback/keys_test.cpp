// The built-in player from the keyboard alone, with the real libmpv: Enter on the file list plays, Space
// pauses and resumes, Tab reaches the stop button, and the bars answer the arrow keys as sliders.
#include "stripfixture.h"

#include "ui/bar_control.h"

#include <QApplication>

namespace {

class PlayerKeys : public StripTest {
protected:
    void activate() const {
        okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }
    // Tab until the control named `meno` has the focus.
    static void tabTo(const QString& meno) {
        for (int i = 0; i < 20 && QApplication::focusWidget()->objectName() != meno; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), meno);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }
    PlayState state() const { return stavSpy->last().at(1).value<PlayState>(); }
};

TEST_F(PlayerKeys, EnterPlaysSpacePausesAndResumesAndTheStopButtonStops) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 30, {"Autor A", "Titul A"});
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    activate();
    key(Qt::Key_Space); // nothing open: nothing happens
    EXPECT_TRUE(mp().fileName().isEmpty());
    tabTo(u"Tview"_s);
    vyber(u"a.wav"_s);
    key(Qt::Key_Return);
    ASSERT_TRUE(cakaj_nove(1));
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > 0.3; }));

    key(Qt::Key_Space);
    EXPECT_EQ(state(), PlayState::Paused);
    EXPECT_FALSE(strip().prehrava);
    const double zastavene = mp().currentPosition();
    key(Qt::Key_Space);
    EXPECT_EQ(state(), PlayState::Playing);
    EXPECT_TRUE(strip().prehrava);
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > zastavene + 0.3; }));
    EXPECT_EQ(noveSpy->count(), 1) << "resumed, not reopened";

    // On a button, Space presses the button: the stop button stops.
    tabTo(u"Image2"_s);
    key(Qt::Key_Space);
    EXPECT_EQ(state(), PlayState::Stopped);
    EXPECT_FALSE(strip().prehrava);
    EXPECT_TRUE(text("lblušielčas").isEmpty());
}

TEST_F(PlayerKeys, TheBarsAreSlidersTheArrowKeysMove) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 30);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    activate();
    auto* hlas = static_cast<di3::ui::BarControl*>(PicHlas());
    auto* priebeh = static_cast<di3::ui::BarControl*>(PicProgres());
    EXPECT_EQ(hlas->value(), 100);
    tabTo(u"PicHlas"_s);
    const int plna = cervene_riadky(PicHlas());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(hlas->value(), 90);
    EXPECT_LT(cervene_riadky(PicHlas()), plna) << "the bar shows the volume it set";
    key(Qt::Key_Home);
    EXPECT_EQ(hlas->value(), 0);

    // Nothing plays: the position bar has no range and the keys seek nothing.
    tabTo(u"PicProgres"_s);
    key(Qt::Key_End);
    EXPECT_LT(priebeh->maximum(), priebeh->minimum());
    vyber(u"a.wav"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(1));
    ASSERT_TRUE(cakaj([&] { return priebeh->maximum() > 29; }));
    key(Qt::Key_PageUp);
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > 2.9; }));
    EXPECT_LT(mp().currentPosition(), 10);
    key(Qt::Key_End);
    ASSERT_TRUE(cakaj([&] { return koniecSpy->count() == 1; }));
}

} // namespace
