// Playlists this program converts for players on other systems, opened by such a player: libmpv on its own,
// as any program built on it reads a playlist file, with no part of this program in between.
#include "core/playlist_convert.h"
#include "core/playlist_reader.h"

#include "mpv_play.h"
#include "support/tempdrives.h"
#include "wavwriter.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

class OtherPlayerTest : public ::testing::Test {
protected:
    TempDrives t{{}, "E"};
    void SetUp() override {
        for (const QString& name :
             {u"E:\\Rock\\Blue Night.wav"_s, u"E:\\Rock\\Live\\b.wav"_s, u"E:\\Pop\\Modrá noc.wav"_s})
            t.file(name, wavFile(0.2));
        // Made on Windows: CR LF, backslashes, letters in another case, a relative and a rooted link, and a name
        // in the Windows-1250 code page ("\xE1" is á).
        t.file(u"E:\\lists\\win.m3u"_s,
               "E:\\ROCK\\blue night.wav\r\n..\\Rock\\Live\\b.wav\r\n\\Pop\\Modr\xE1 noc.wav\r\n");
        t.folder(u"E:\\out\\deep"_s);
    }
};

} // namespace

TEST_F(OtherPlayerTest, OpensEveryEntryOfAConvertedWindowsPlaylist) {
    // The Windows playlist as it is: the other player finds none of its entries.
    const MpvOpened original = playWithMpv(t.host(u"E:\\lists\\win.m3u"_s));
    EXPECT_EQ(original.loaded, 0);
    for (const bool relative : {false, true}) {
        ConvertOptions o;
        o.relative = relative;
        const Conversion c = convertPlaylist(t.fs(), u"E:\\lists\\win.m3u"_s, u"E:\\out\\deep\\mix.m3u8"_s, o);
        ASSERT_TRUE(c.ok());
        ASSERT_EQ(c.written, 3);
        const MpvOpened converted = playWithMpv(t.host(u"E:\\out\\deep\\mix.m3u8"_s));
        EXPECT_EQ(converted.loaded, 3) << "relative " << relative;
        EXPECT_EQ(converted.failed, 0);
        EXPECT_TRUE(converted.ended);
    }
}

TEST_F(OtherPlayerTest, APlaylistInTheOtherPlayersWaysLoadsHereWhole) {
    // Host paths, a file URI, UTF-8 names, "#" lines and relative "/" links: the other player opens them all,
    // and so does every reader here.
    const QByteArray root = QFile::encodeName(t.root(u'E'));
    t.file(u"E:\\lists\\linux.m3u8"_s,
           "#EXTM3U\n#EXTINF:1,Someone - Blue Night\n" + root +
               "/Rock/Blue Night.wav\n"
               "#EXTINF:1,b\n../Rock/Live/b.wav\nfile://" +
               QUrl::toPercentEncoding(QString::fromUtf8(root) + u"/Pop/Modrá noc.wav"_s, "/") + "\n");
    const MpvOpened there = playWithMpv(t.host(u"E:\\lists\\linux.m3u8"_s));
    EXPECT_EQ(there.loaded, 3);
    EXPECT_EQ(there.failed, 0);
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        QStringList found;
        for (const PlaylistEntry& e : readPlaylist(t.fs(), u"E:\\lists\\linux.m3u8"_s, *form, "windows-1250").entries)
            found.append(t.fs()
                             .hostPath(resolvedPath(t.fs(), e.text, playlistFolder(u"E:\\lists\\linux.m3u8"_s), *form))
                             .value_or(QString()));
        // The import takes a leading ".." as the drive's root: there "../Rock/Live/b.wav" is E:\Rock\Live\b.wav too.
        EXPECT_EQ(found, (QStringList{t.root(u'E') + u"/Rock/Blue Night.wav"_s, t.root(u'E') + u"/Rock/Live/b.wav"_s,
                                      t.root(u'E') + u"/Pop/Modrá noc.wav"_s}));
    }
}
