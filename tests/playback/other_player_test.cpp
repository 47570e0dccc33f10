// Playlists this program converts for players on other systems, opened by such a player: libmpv on its own,
// as any program built on it reads a playlist file, with no part of this program in between.
#include "core/playlist_convert.h"
#include "core/playlist_reader.h"
#include "platform/settings.h"
#include "playback/mpvlibrary.h"

#include "support/tempdrives.h"
#include "wavwriter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <clocale>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

struct Opened {
    int loaded = 0; // entries the player opened
    int failed = 0; // entries it could not open
};

// Lets libmpv play the playlist file at hostPath through to its end with no audio output.
Opened playWithMpv(const QString& hostPath) {
    QString why;
    const di3::playback::MpvLibrary* mpv = di3::playback::mpvLibrary(di3::platform::Settings().playerLibrary, why);
    EXPECT_NE(mpv, nullptr) << why.toStdString();
    if (!mpv)
        return {};
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* h = mpv->create();
    for (const auto& [name, value] : {std::pair{"ao", "null"},
                                      {"ao-null-untimed", "yes"},
                                      {"vo", "null"},
                                      {"config", "no"},
                                      {"load-scripts", "no"},
                                      {"idle", "once"}})
        mpv->set_option_string(h, name, value);
    EXPECT_GE(mpv->initialize(h), 0);
    const QByteArray file = QFile::encodeName(hostPath);
    const char* command[] = {"loadfile", file.constData(), nullptr};
    EXPECT_GE(mpv->command(h, command), 0);
    Opened opened;
    // The playlist's entries are opened one after the other; the player goes idle after the last one.
    const QDeadlineTimer deadline(60'000);
    bool started = false;
    while (!deadline.hasExpired()) {
        const mpv_event* e = mpv->wait_event(h, 1.0);
        if (e->event_id == MPV_EVENT_START_FILE)
            started = true;
        else if (e->event_id == MPV_EVENT_FILE_LOADED)
            ++opened.loaded;
        else if (e->event_id == MPV_EVENT_END_FILE &&
                 static_cast<const mpv_event_end_file*>(e->data)->reason == MPV_END_FILE_REASON_ERROR)
            ++opened.failed;
        else if ((e->event_id == MPV_EVENT_IDLE && started) || e->event_id == MPV_EVENT_SHUTDOWN)
            break;
    }
    EXPECT_FALSE(deadline.hasExpired());
    mpv->terminate_destroy(h);
    return opened;
}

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
    const Opened original = playWithMpv(t.host(u"E:\\lists\\win.m3u"_s));
    EXPECT_EQ(original.loaded, 0);
    for (const bool relative : {false, true}) {
        ConvertOptions o;
        o.relative = relative;
        const Conversion c = convertPlaylist(t.fs(), u"E:\\lists\\win.m3u"_s, u"E:\\out\\deep\\mix.m3u8"_s, o);
        ASSERT_TRUE(c.ok());
        ASSERT_EQ(c.written, 3);
        const Opened converted = playWithMpv(t.host(u"E:\\out\\deep\\mix.m3u8"_s));
        EXPECT_EQ(converted.loaded, 3) << "relative " << relative;
        EXPECT_EQ(converted.failed, 0);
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
    const Opened there = playWithMpv(t.host(u"E:\\lists\\linux.m3u8"_s));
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
