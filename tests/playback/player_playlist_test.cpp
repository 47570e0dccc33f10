#include "flacwriter.h"
#include "opuswriter.h"
#include "playerfixture.h"

#include "playback/failure.h"
#include "support/music_types_scope.h"

#include <QFile>
#include <QStringList>

// Entries are written in Windows form: an absolute drive path and a relative one in other letter case.
TEST_F(PlayerTest, PreviousAndNextStepThroughAnM3uPlaylist) {
    addWav(u"E:\\Music\\a.wav"_s, 10.0, {"", "A"});
    addWav(u"E:\\Music\\b.wav"_s, 10.0, {"", "B"});
    drives.file(u"E:\\Lists\\two.m3u"_s, "#EXTM3U\r\nE:\\Music\\a.wav\r\n..\\MUSIC\\b.wav\r\n");

    player.setFileName(u"E:\\Lists\\two.m3u"_s);
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_EQ(title(), u"A"_s);
    EXPECT_EQ(player.fileName(), u"E:\\Lists\\two.m3u"_s);

    player.previous(); // already the first entry
    player.next();
    ASSERT_TRUE(waitForCount(newStreamSpy, 2));
    EXPECT_EQ(title(), u"B"_s);
    EXPECT_NEAR(player.duration(), 10.0, 0.05);

    player.next(); // already the last entry
    player.pause();
    player.previous(); // steps and plays
    ASSERT_TRUE(waitForCount(newStreamSpy, 3));
    EXPECT_EQ(title(), u"A"_s);
    EXPECT_EQ(stateChanges().last(), std::pair(PlayState::Paused, PlayState::Playing));
    EXPECT_EQ(newStreamSpy.count(), 3);
    EXPECT_EQ(endSpy.count(), 0);
    EXPECT_EQ(errorSpy.count(), 0);
}

// The entries play in order; an entry that fails raises the error event and the next one follows; invalid links
// are left out; the end of stream comes once, after the last entry.
TEST_F(PlayerTest, APlaylistPlaysThroughAndEndsOnceAfterItsLastEntry) {
    addWav(u"E:\\Music\\a.wav"_s, readableSeconds, {"", "A"});
    addWav(u"E:\\Music\\b.wav"_s, readableSeconds, {"", "B"});
    drives.file(u"E:\\Music\\x.mp3"_s, QByteArray(4096, '\x5a'));
    drives.file(u"E:\\Music\\list.m3u"_s, "a.wav\r\nmissing.mp3\r\nx.mp3\r\n\\Music\\b.wav\r\n");

    QStringList events;
    QObject::connect(&player, &di3::playback::MediaPlayer::newStream, [&] { events.append(u"new "_s + title()); });
    QObject::connect(&player, &di3::playback::MediaPlayer::error, [&] { events.append(u"error"_s); });
    QObject::connect(&player, &di3::playback::MediaPlayer::endOfStream, [&] { events.append(u"end"_s); });

    player.setFileName(u"E:\\Music\\list.m3u"_s);
    ASSERT_TRUE(waitForCount(endSpy, 1));
    EXPECT_EQ(events, (QStringList{u"new A"_s, u"error"_s, u"new B"_s, u"end"_s}));
    EXPECT_EQ(stateChanges(), (QList<std::pair<PlayState, PlayState>>{{PlayState::Stopped, PlayState::Playing},
                                                                       {PlayState::Playing, PlayState::Stopped}}));

    // Played to its end, the playlist starts again from its first entry.
    player.play();
    ASSERT_TRUE(waitForCount(newStreamSpy, 3));
    EXPECT_EQ(events.last(), u"new A"_s);
}

// Only the entry lines count: a PLS file's keys (lower-case "file" too), an ASX file's references, M3U8's
// lines other than comments and XSPF's locations.
TEST_F(PlayerTest, PlsAndAsxPlaylistsAreReadLikeTheFileListReadsThem) {
    addWav(u"E:\\Music\\a.wav"_s, readableSeconds, {"", "A"});
    addWav(u"E:\\Music\\b.wav"_s, readableSeconds, {"", "B"});
    drives.file(u"E:\\Music\\list.pls"_s,
                "[playlist]\r\nFile1=b.wav\r\nfile2=E:\\Music\\a.wav\r\nTitle1=x.wav\r\nNumberOfEntries=2\r\n");
    drives.file(u"E:\\Music\\list.asx"_s, "<asx version = \"3.0\">\r\n<entry>\r\n<ref href = \"a.wav\" />\r\n"
                                             "</entry>\r\n<entry>\r\n<ref href = \"E:\\Music\\b.wav\" />\r\n"
                                             "</entry>\r\n</asx>\r\n");
    // And those of players on other systems: M3U8 with "#" comments and a host path, XSPF with URIs.
    drives.file(u"E:\\Music\\list.m3u8"_s, "#EXTM3U\n#EXTINF:1,B.wav\n" + QFile::encodeName(drives.root(u'E')) +
                                              "/Music/b.wav\n../Music/a.wav\n");
    drives.file(u"E:\\Music\\list.xspf"_s, "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                                              "<track><location>a.wav</location></track><track><location>file://" +
                                                  QFile::encodeName(drives.root(u'E')) +
                                                  "/Music/b.wav</location></track></trackList></playlist>");

    QStringList titles;
    QObject::connect(&player, &di3::playback::MediaPlayer::newStream, [&] { titles.append(title()); });
    struct Case {
        QString path;
        QStringList titles;
    };
    const Case cases[] = {
        {u"E:\\Music\\list.pls"_s, {u"B"_s, u"A"_s}},
        {u"E:\\Music\\list.asx"_s, {u"A"_s, u"B"_s}},
        {u"E:\\Music\\list.m3u8"_s, {u"B"_s, u"A"_s}},
        {u"E:\\Music\\list.xspf"_s, {u"A"_s, u"B"_s}},
    };
    int ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        titles.clear();
        player.setFileName(c.path);
        ASSERT_TRUE(waitForCount(endSpy, ++ends));
        EXPECT_EQ(titles, c.titles);
    }
    EXPECT_EQ(errorSpy.count(), 0);
}

// Types the settings add play as the others do: once flac and opus are in use a playlist's FLAC and Ogg Opus
// entries play, and next and previous step through them; before, the playlist leaves them out.
TEST_F(PlayerTest, FlacAndOpusEntriesPlayOnceTheSettingsAddThem) {
    drives.file(u"E:\\Music\\a.flac"_s, flacFile(2.0));
    addWav(u"E:\\Music\\b.wav"_s, 10.0, {"", "B"});
    drives.file(u"E:\\Music\\c.opus"_s, opusFile(3.0));
    drives.file(u"E:\\Music\\three.m3u"_s, "a.flac\r\nb.wav\r\nc.opus\r\n");

    player.setFileName(u"E:\\Music\\three.m3u"_s);
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_EQ(title(), u"B"_s);
    player.next(); // the only entry
    EXPECT_NEAR(player.duration(), 10.0, 0.05);

    const MusicTypesScope added({u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"opus"_s});
    player.setFileName(u"E:\\Music\\three.m3u"_s);
    ASSERT_TRUE(waitForCount(newStreamSpy, 2));
    EXPECT_NEAR(player.duration(), 2.0, 0.05);
    player.next();
    ASSERT_TRUE(waitForCount(newStreamSpy, 3));
    EXPECT_EQ(title(), u"B"_s);
    player.next();
    ASSERT_TRUE(waitForCount(newStreamSpy, 4));
    EXPECT_NEAR(player.duration(), 3.0 - 312.0 / 48000, 0.05);
    // Its audio decodes: the position moves on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 0.2; }, timeout));
    player.previous();
    ASSERT_TRUE(waitForCount(newStreamSpy, 5));
    EXPECT_EQ(title(), u"B"_s);
    player.previous();
    ASSERT_TRUE(waitForCount(newStreamSpy, 6));
    EXPECT_NEAR(player.duration(), 2.0, 0.05);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 0.2; }, timeout));
    EXPECT_EQ(errorSpy.count(), 0);
}
