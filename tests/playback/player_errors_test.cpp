#include "playerfixture.h"

#include "playback/failure.h"

#include <QRandomGenerator>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using di3::playback::describe;
using di3::playback::Failure;

namespace {

QByteArray randomBytes(int count) {
    QRandomGenerator generator(20240611); // fixed, so every run sees the same bytes
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

// Every failure reaches the caller as the error event, from the event loop, with a description of its cause.
TEST_F(PlayerTest, FailuresRaiseTheErrorEventWithTheirCause) {
    drives.file(u"E:\\Music\\x.mp3"_s, randomBytes(64 * 1024));
    drives.file(u"E:\\Music\\empty.wav"_s);
    drives.file(u"E:\\Lists\\dead.m3u"_s, "#EXTM3U\r\nE:\\Music\\gone.wav\r\n..\\nowhere\\b.mp3\r\n");
    drives.file(u"E:\\Lists\\nothing.pls"_s, "[playlist]\r\nNumberOfEntries=0\r\n");
    // Neither may reach libmpv: it would wait for a writer on the pipe and play the folder as a playlist.
    drives.folder(u"E:\\Music\\folder.mp3"_s);
    addWav(u"E:\\Music\\folder.mp3\\inside.wav"_s, readableSeconds);
    ASSERT_EQ(::mkfifo(QFile::encodeName(drives.host(u"E:\\Music\\pipe.wav"_s)).constData(), 0600), 0);
    drives.file(u"E:\\Lists\\pipe.m3u"_s, "pipe.wav\r\n..\\Music\\pipe.wav\r\n");
    struct Case {
        QString path;
        Failure failure;
    };
    const Case cases[] = {
        {u"E:\\Music\\x.mp3"_s, Failure::NotAudio},
        {u"E:\\Music\\empty.wav"_s, Failure::NotAudio},
        {u"E:\\Music\\missing.mp3"_s, Failure::FileNotFound},
        {u"E:\\Nowhere\\missing.wav"_s, Failure::FileNotFound},
        {u"Q:\\a.wav"_s, Failure::NoDrive},
        {u"E:\\Lists\\missing.m3u"_s, Failure::FileNotFound},
        {u"E:\\Lists\\dead.m3u"_s, Failure::EmptyPlaylist},
        {u"E:\\Lists\\nothing.pls"_s, Failure::EmptyPlaylist},
        {u"E:\\Music\\folder.mp3"_s, Failure::FileNotFound},
        {u"E:\\Music\\pipe.wav"_s, Failure::NotAudio},
        {u"E:\\Lists\\pipe.m3u"_s, Failure::EmptyPlaylist},
    };
    int errors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        player.setFileName(c.path);
        EXPECT_EQ(errorSpy.count(), errors) << "raised inside the request";
        ASSERT_TRUE(waitForCount(errorSpy, ++errors));
        EXPECT_EQ(player.errorDescription(), describe(c.failure));
        EXPECT_EQ(player.fileName(), c.path);
        EXPECT_EQ(player.duration(), 0.0);
        EXPECT_EQ(player.mediaInfo(MediaInfo::ClipTitle), std::nullopt);
    }
    EXPECT_EQ(newStreamSpy.count(), 0);
    EXPECT_EQ(endSpy.count(), 0);
    EXPECT_TRUE(stateSpy.isEmpty());

    // A play request tries the file again.
    player.play();
    ASSERT_TRUE(waitForCount(errorSpy, ++errors));
}

TEST_F(PlayerTest, AnUnreadableFileIsReportedAsSuch) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    player.setFileName(addWav(u"E:\\a.wav"_s, 0.5));
    drives.setMode(u"E:\\a.wav"_s, 0);
    player.setFileName(u"E:\\a.wav"_s);
    ASSERT_TRUE(waitForCount(errorSpy, 1));
    EXPECT_EQ(player.errorDescription(), describe(Failure::FileUnreadable));
}

TEST_F(PlayerTest, DescriptionsAreSentencesPaddedForTheMessageAroundThem) {
    for (const Failure failure : {Failure::FileNotFound, Failure::NotAudio, Failure::AudioOutput, Failure::Other}) {
        const QString text = describe(failure, u"boom"_s);
        EXPECT_TRUE(text.startsWith(u' ') && text.endsWith(u". "_s)) << text.toStdString();
        EXPECT_GT(text.trimmed().size(), 10);
    }
    EXPECT_TRUE(describe(Failure::Other, u"boom"_s).contains(u"boom"_s));
}

// An output that cannot be opened fails the file instead of playing it silently.
TEST(PlayerOutput, AnUnknownAudioOutputRaisesTheErrorEvent) {
    TempDrives drives({}, "E");
    drives.file(u"E:\\a.wav"_s, wavFile(0.5));
    di3::platform::Settings settings = drives.settings();
    settings.audioOutput = u"no-such-output"_s;
    di3::playback::MpvMediaPlayer player(drives.fs(), settings);
    QSignalSpy errorSpy(&player, &di3::playback::MediaPlayer::error);
    QSignalSpy stateSpy(&player, &di3::playback::MediaPlayer::playStateChange);
    player.setFileName(u"E:\\a.wav"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errorSpy.isEmpty(); }, playbackTimeout));
    EXPECT_EQ(player.errorDescription(), describe(Failure::AudioOutput));
    // libmpv opens the file before it opens the output; the player then counts as stopped again.
    ASSERT_FALSE(stateSpy.isEmpty());
    EXPECT_EQ(stateSpy.last().at(1).value<di3::playback::MediaPlayer::PlayState>(),
              di3::playback::MediaPlayer::PlayState::Stopped);
}

// The player's library is opened by the first play: one that cannot be used fails that play, with the
// loader's reason, and every later one too.
TEST(PlayerLibrary, ALibraryThatCannotBeUsedFailsEachPlayWithTheLoadersReason) {
    TempDrives drives({}, "E");
    drives.file(u"E:\\a.wav"_s, wavFile(0.5));
    struct Case {
        QString library;
        QString reasonEnd; // the loader names a library it found by its path
    };
    const Case cases[] = {
        {u"libmpv-not-installed.so.2"_s,
         u"libmpv-not-installed.so.2: cannot open shared object file: No such file or directory"_s},
        {u"libc.so.6"_s, u"libc.so.6: undefined symbol: mpv_client_api_version"_s},
    };
    const QString start = u" Knižnicu prehrávača sa nepodarilo načítať ("_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library.toStdString());
        di3::platform::Settings settings = drives.settings();
        settings.audioOutput = u"null"_s;
        settings.playerLibrary = c.library;
        di3::playback::MpvMediaPlayer player(drives.fs(), settings);
        QSignalSpy errorSpy(&player, &di3::playback::MediaPlayer::error);
        for (int play = 1; play <= 2; ++play) {
            player.setFileName(u"E:\\a.wav"_s);
            EXPECT_EQ(errorSpy.count(), play - 1) << "raised inside the request";
            ASSERT_TRUE(QTest::qWaitFor([&] { return errorSpy.count() == play; }, playbackTimeout));
            EXPECT_TRUE(player.errorDescription().startsWith(start)) << player.errorDescription().toStdString();
            EXPECT_TRUE(player.errorDescription().endsWith(c.reasonEnd + u"). "_s)) << player.errorDescription().toStdString();
            EXPECT_EQ(player.duration(), 0.0);
        }
    }
    EXPECT_EQ(describe(Failure::PlayerLibrary, u"x.so: gone"_s),
              u" Knižnicu prehrávača sa nepodarilo načítať (x.so: gone). "_s);
}
