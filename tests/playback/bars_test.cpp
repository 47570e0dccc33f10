#include "stripfixture.h"

#include "playback/playerbars.h"

#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace {

class BarsTest : public StripTest {
protected:
    // Plays a 30-second file until its length is known.
    void hraj_dlhy() {
        hraj_spusti({});
        wav(u"E:\\a.wav"_s, dlzka);
        okno->txtodkaz->setText(u"obnoviť"_s);
        waitForFileList(*okno);
        vyber(u"a.wav"_s);
        stlac("Image1");
        ASSERT_TRUE(cakaj_nove(1));
        ASSERT_TRUE(cakaj([&] { return mp().duration() > 0; }));
    }
    // Waits for two ticks of the explorer's timer.
    void dve_tiky() {
        QSignalSpy tiky(strip().Timer1, &QTimer::timeout);
        ASSERT_TRUE(cakaj([&] { return tiky.count() >= 2; }));
    }

    static constexpr double dlzka = 30;
    static constexpr int sirka = 149;
};

TEST_F(BarsTest, ReleasingOnTheProgressBarSeeksWithinTheBar) {
    hraj_dlhy();
    QWidget* bar = PicProgres();

    // A press starts seeking: the bar follows the mouse, the timer leaves it alone.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 2));
    EXPECT_TRUE(strip().posuva);
    pohni(bar, QPointF(100, 2), Qt::LeftButton);
    EXPECT_EQ(cervene_stlpce(bar), 100);
    dve_tiky();
    EXPECT_EQ(cervene_stlpce(bar), 100);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(75, 2));
    EXPECT_FALSE(strip().posuva);
    const double polovica = dlzka / sirka * 75;
    ASSERT_TRUE(
        cakaj([&] { return mp().currentPosition() >= polovica - 0.05 && mp().currentPosition() < polovica + 2; }));
    // The next ticks show the real position again.
    ASSERT_TRUE(cakaj([&] { return text("lblušielčas").startsWith(u"0:15"); })) << text("lblušielčas").toStdString();
    const double podiel = std::floor(mp().currentPosition() / dlzka * 100) / 100;
    EXPECT_NEAR(cervene_stlpce(bar), sirka * podiel, 2);

    // Left of the bar seeks to one pixel's worth, not to the start.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-20, 2));
    const double jeden = dlzka / sirka;
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() >= jeden - 0.05 && mp().currentPosition() < 1.5; }));

    // Another button than the left one seeks nowhere.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(5, 2));
    EXPECT_TRUE(strip().posuva);
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(140, 2));
    EXPECT_FALSE(strip().posuva);
    EXPECT_LT(mp().currentPosition(), 5);

    // Beyond the right end seeks to the full length: the file ends.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(400, 2));
    ASSERT_TRUE(cakaj([&] { return koniecSpy->count() == 1; }));
    EXPECT_EQ(cervene_stlpce(bar), 0);
}

TEST_F(BarsTest, DraggingWhilePausedPaintsNothingAndDoesNotSeek) {
    hraj_dlhy();
    ASSERT_TRUE(cakaj([&] { return cervene_stlpce(PicProgres()) > 0; }));
    stlac("Image3");
    const int pred = cervene_stlpce(PicProgres());
    const double poloha = mp().currentPosition();

    QWidget* bar = PicProgres();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 2));
    EXPECT_TRUE(strip().posuva);
    pohni(bar, QPointF(120, 2), Qt::LeftButton);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(120, 2));
    EXPECT_FALSE(strip().posuva);
    EXPECT_EQ(cervene_stlpce(bar), pred);
    // A seek would have gone to 24 s and been shown by the next ticks. Paused, the position reported
    // still settles by up to what the null output holds in its buffer (0.2 s).
    dve_tiky();
    EXPECT_EQ(cervene_stlpce(bar), pred);
    EXPECT_NEAR(mp().currentPosition(), poloha, 0.5);
}

// The volume runs from -4000 at the bar's bottom in steps of 40 to 0 at its top; below the bar counts as
// one pixel of level, not none.
TEST(PlayerBarsVolume, MouseYGivesTheVolume) {
    const std::pair<double, int> pripady[] = {{21, -4000}, {25, -3840}, {20, -3840}, {10, -1920},
                                              {1, -200},   {0, 0},      {-7, 0},     {21.0 - 10.5, -2000}};
    for (const auto& [y, hlasitost] : pripady)
        EXPECT_EQ(di3::playback::PlayerBars::hlasitost(y, 21), hlasitost) << y;
}

TEST_F(StripTest, TheVolumeBarFollowsTheLeftButton) {
    hraj_spusti({});
    QWidget* bar = PicHlas();
    EXPECT_EQ(cervene_riadky(bar), 21) << "full at start-up";

    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(cervene_riadky(bar), 11);
    // A press does nothing; a move with the left button held paints.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 18));
    EXPECT_EQ(cervene_riadky(bar), 11);
    pohni(bar, QPointF(2, 15), Qt::LeftButton);
    EXPECT_EQ(cervene_riadky(bar), 6);
    pohni(bar, QPointF(2, -30), Qt::LeftButton);
    EXPECT_EQ(cervene_riadky(bar), 21);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2, 21));
    EXPECT_EQ(cervene_riadky(bar), 0);
    // Other buttons leave it alone.
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(2, 5));
    pohni(bar, QPointF(2, 5), Qt::RightButton);
    EXPECT_EQ(cervene_riadky(bar), 0);
}

} // namespace
