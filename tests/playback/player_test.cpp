/*
 * Drives a libmpv player through whole playback sessions: opening, pausing, stopping, seeking,
 * switching files and running to the end. A test puts a WAV on the temporary drive E:, writes its
 * path as the file name and waits in the event loop until a signal spy reaches a count. The spies
 * count from the start of the test, so a wait for 2 means the second signal overall. State changes
 * caused by pause, play or stop are read straight after the call, so they must be emitted within
 * it.
 */
#include "playerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cmath>

namespace {
// In seconds, for durations and positions alike.
constexpr double tolerance = 0.05;
}

TEST_F(PlayerTest, WritingAFileNameOpensItAndPlaysItToTheEnd) {
    QList<QThread*> threads;
    // Connected without a context object, the lambda runs in whichever thread emits the signal.
    // The loop at the end can therefore tell an emission from a foreign thread from one on the
    // application's own.
    const auto recordThread = [&] { threads.append(QThread::currentThread()); };
    QObject::connect(&player, &di3::playback::MediaPlayer::newStream, recordThread);
    QObject::connect(&player, &di3::playback::MediaPlayer::endOfStream, recordThread);
    QObject::connect(&player, &di3::playback::MediaPlayer::playStateChange, recordThread);

    const QString path = addWav(u"E:\\Music\\a.wav"_s, readableSeconds, {"Autor A", "Titul A"});
    EXPECT_EQ(player.fileName(), u""_s);
    player.setFileName(path);
    EXPECT_EQ(player.fileName(), path);

    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_NEAR(player.duration(), readableSeconds, tolerance);
    EXPECT_EQ(player.mediaInfo(MediaInfo::ClipAuthor), u"Autor A"_s);
    EXPECT_EQ(title(), u"Titul A"_s);
    EXPECT_EQ(stateChanges(), (QList<std::pair<PlayState, PlayState>>{{PlayState::Stopped, PlayState::Playing}}));

    ASSERT_TRUE(waitForCount(endSpy, 1));
    EXPECT_EQ(newStreamSpy.count(), 1);
    EXPECT_EQ(errorSpy.count(), 0);
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Playing, PlayState::Stopped));
    // The file name stays; nothing is open any more.
    EXPECT_EQ(player.fileName(), path);
    EXPECT_EQ(player.duration(), 0.0);
    EXPECT_EQ(player.currentPosition(), 0.0);
    // With nothing open the result is nullopt; an open file that lacks the tag gives an empty
    // string instead.
    EXPECT_EQ(player.mediaInfo(MediaInfo::ClipTitle), std::nullopt);

    // A play request after the end plays the file again.
    player.play();
    // The file was unloaded at its end, so playing it again announces a new stream, unlike
    // resuming after a pause or a stop.
    ASSERT_TRUE(waitForCount(newStreamSpy, 2));
    ASSERT_TRUE(waitForCount(endSpy, 2));

    for (QThread* thread : threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

namespace {
qsizetype threadCount() {
    // Linux keeps one directory here for each thread of the process.
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}
} // namespace

// libmpv is only created by the first request to play, so creating the player costs nothing at start-up.
TEST_F(PlayerTest, NothingHappensBeforeAFileIsWritten) {
    const qsizetype threadsBefore = threadCount();
    player.play();
    player.pause();
    player.stop();
    player.next();
    player.previous();
    player.setCurrentPosition(2.0);
    player.setVolume(-2000);
    EXPECT_EQ(player.duration(), 0.0);
    EXPECT_EQ(player.currentPosition(), 0.0);
    EXPECT_EQ(player.mediaInfo(MediaInfo::ClipAuthor), std::nullopt);
    // Delivers anything still queued, so that a signal emitted late would be counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(newStreamSpy.count() + endSpy.count() + errorSpy.count() + stateSpy.count(), 0);
    EXPECT_EQ(threadCount(), threadsBefore) << "libmpv was created";

    player.setFileName(addWav(u"E:\\a.wav"_s, readableSeconds));
    // Checked before any event is handled: the threads must already exist when setFileName
    // returns.
    EXPECT_GT(threadCount(), threadsBefore);
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
}

// Without a configured output libmpv picks the machine's own and plays without sound where there is none.
// The volume is the lowest, written before libmpv exists: on a machine with speakers nothing is heard.
TEST(PlayerOutput, TheDefaultOutputPlaysAlsoWithoutASoundDevice) {
    TempDrives drives({}, "E");
    drives.file(u"E:\\a.wav"_s, wavFile(readableSeconds));
    di3::platform::Settings settings = drives.settings();
    settings.audioOutput.clear();
    di3::playback::MpvMediaPlayer player(drives.fs(), settings);
    QSignalSpy endSpy(&player, &di3::playback::MediaPlayer::endOfStream);
    QSignalSpy errorSpy(&player, &di3::playback::MediaPlayer::error);
    player.setVolume(-10000);
    player.setFileName(u"E:\\a.wav"_s);
    // Waiting for either signal lets a failure end the wait at once and show its description,
    // instead of running into the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !endSpy.isEmpty() || !errorSpy.isEmpty(); }, playbackTimeout));
    EXPECT_TRUE(errorSpy.isEmpty()) << player.errorDescription().toStdString();
    EXPECT_EQ(endSpy.count(), 1);
}

TEST_F(PlayerTest, PauseHoldsThePlaceAndPlayResumesIt) {
    player.setFileName(addWav(u"E:\\a.wav"_s, readableSeconds));
    // Playback must really be moving before the pause, or a position that stands still would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 0.1; }, timeout));

    player.pause();
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Playing, PlayState::Paused));
    const double paused = player.currentPosition();
    // Longer than the rest of the file: a paused file does not reach its end.
    EXPECT_FALSE(endSpy.wait(2500));
    EXPECT_NEAR(player.currentPosition(), paused, tolerance);

    player.play();
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Paused, PlayState::Playing));
    ASSERT_TRUE(waitForCount(endSpy, 1));
    EXPECT_EQ(newStreamSpy.count(), 1);
}

TEST_F(PlayerTest, StopAndPositionZeroPlayFromTheStartWithoutReopening) {
    const QString path = addWav(u"E:\\a.wav"_s, readableSeconds);
    player.setFileName(path);
    // The position has to be well past the tolerance first, so that falling below 0.05 later can
    // only come from the rewind.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 0.3; }, timeout));

    player.stop();
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Playing, PlayState::Stopped));
    player.setCurrentPosition(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() < tolerance; }, timeout));
    EXPECT_EQ(player.fileName(), path);
    // A pause while stopped keeps it stopped.
    player.pause();
    EXPECT_EQ(stateChanges().last().second, PlayState::Stopped);

    player.play();
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Stopped, PlayState::Playing));
    ASSERT_TRUE(waitForCount(endSpy, 1));
    // Still the first stream: stop kept the file open, and play went on with it.
    EXPECT_EQ(newStreamSpy.count(), 1);
}

TEST_F(PlayerTest, WritingThePositionSeeks) {
    player.setFileName(addWav(u"E:\\a.wav"_s, 4.0));
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_NEAR(player.duration(), 4.0, tolerance);
    player.pause();

    // While paused, libmpv reports the position less what its null output holds in its buffer (0.2 s).
    const auto reaches = [&](double target) {
        return QTest::qWaitFor(
            [&] {
                const double position = player.currentPosition();
                // For target 3.0 this accepts 2.75 to 3.05: the 0.2 s of buffer plus the tolerance
                // below, the tolerance alone above.
                return position > target - 0.25 && position < target + tolerance;
            },
            timeout);
    };
    // The targets go forwards and backwards, and neighbours lie further apart than the accepted
    // window, so the position left by one seek cannot pass for the next.
    for (const double target : {3.0, 1.25, 3.5, 0.0}) {
        player.setCurrentPosition(target);
        EXPECT_TRUE(reaches(target)) << "target " << target << ", position " << player.currentPosition();
    }
    player.setCurrentPosition(2.0);
    // A position before the start is expected to count as 0.0, and the later of two writes in a
    // row to win.
    player.setCurrentPosition(-5.0);
    EXPECT_TRUE(reaches(0.0)) << "position " << player.currentPosition();

    // Seeking to the end ends the file.
    player.play();
    // This is the file's full length. Playback is resumed first because a paused file does not
    // reach its end.
    player.setCurrentPosition(4.0);
    ASSERT_TRUE(waitForCount(endSpy, 1));
}

TEST_F(PlayerTest, WritingAnotherFileNameSwitchesToIt) {
    // Long enough to be still playing when the other file replaces it, so the end awaited below is
    // that of b.wav.
    player.setFileName(addWav(u"E:\\a.wav"_s, 5.0, {"", "A"}));
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_EQ(title(), u"A"_s);

    player.setFileName(addWav(u"E:\\b.wav"_s, readableSeconds, {"", "B"}));
    ASSERT_TRUE(waitForCount(newStreamSpy, 2));
    EXPECT_EQ(title(), u"B"_s);
    EXPECT_NEAR(player.duration(), readableSeconds, tolerance);
    ASSERT_TRUE(waitForCount(endSpy, 1));
    // The switch itself is no change of the play state.
    EXPECT_EQ(stateChanges(), (QList<std::pair<PlayState, PlayState>>{{PlayState::Stopped, PlayState::Playing},
                                                                       {PlayState::Playing, PlayState::Stopped}}));

    player.setFileName(u"E:\\a.wav"_s);
    ASSERT_TRUE(waitForCount(newStreamSpy, 3));
    // An empty name closes the open file at once: the duration and the state are checked without
    // waiting.
    player.setFileName(u""_s);
    EXPECT_EQ(player.fileName(), u""_s);
    EXPECT_EQ(player.duration(), 0.0);
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Playing, PlayState::Stopped));
    player.play();
    // With no file name, play changes nothing, so the last recorded change is still the one to
    // Stopped.
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Playing, PlayState::Stopped));
    // Only b.wav ran to its end; neither replacing a file nor closing it counts as an end of
    // stream.
    EXPECT_EQ(endSpy.count(), 1);
    EXPECT_EQ(errorSpy.count(), 0);
}
