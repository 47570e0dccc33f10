#include "core/file_list.h"
#include "core/file_types.h"
#include "core/folder_scan.h"
#include "core/media.h"
#include "core/playlist_reader.h"
#include "core/relink.h"

#include "support/music_types_scope.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

// The names of `[media] types=` as a user writes them: letter case, a leading dot or "*." do not matter,
// unknown names are handed back and left out, and a list that names no music type keeps the default.
TEST(MusicTypes, TheSettingNamesTheTypesInUse) {
    const QStringList standard{u"mp3"_s, u"wav"_s, u"wma"_s};
    EXPECT_EQ(musicTypesInUse(), standard);
    {
        const MusicTypesScope s({u"MP3"_s, u".flac"_s, u"*.Opus"_s, u"mp4"_s, u"wv"_s, u"ogg"_s, u"flac"_s});
        EXPECT_EQ(s.unknown(), QStringList{u"mp4"_s});
        EXPECT_EQ(musicTypesInUse(), (QStringList{u"mp3"_s, u"flac"_s, u"ogg"_s, u"opus"_s, u"wv"_s}));
    }
    EXPECT_EQ(musicTypesInUse(), standard);
    for (const QStringList& names : {QStringList{}, QStringList{u"mp4"_s, u"."_s}}) {
        const MusicTypesScope s(names);
        EXPECT_EQ(musicTypesInUse(), standard) << names.join(u' ').toStdString();
    }
    const MusicTypesScope every({u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"ogg"_s, u"oga"_s, u"opus"_s, u"m4a"_s,
                                 u"aac"_s, u"ape"_s, u"wv"_s, u"mpc"_s});
    EXPECT_TRUE(every.unknown().isEmpty());
    EXPECT_EQ(musicTypesInUse().size(), qsizetype(std::size(musicTypes)));
}

// Every test of a music file takes a type that the settings add only while it is in use, and then as it
// takes the three of old: with the letter case as written, the search's and the editor's after a dot. The
// music test of the file list needs no dot for the three of old only ("bmp3"): an added type needs it
// ("grape" is no ape file).
TEST(MusicTypes, EveryTestTakesAnAddedTypeOnlyWhileItIsInUse) {
    struct Case {
        QString name;
        bool standard; // taken with the default types
        bool added;    // taken with "mp3 wav wma flac opus wv ape"
        QString icon;  // its icon once taken
    };
    const QList<Case> cases{
        {u"E:\\a.mp3"_s, true, true, u"winamp1"_s},
        {u"E:\\a.flac"_s, false, true, u"music_flac"_s},
        {u"E:\\a.opus"_s, false, true, u"music_ogg"_s},
        {u"E:\\a.wv"_s, false, true, u"music_lossless"_s},
        {u"E:\\a.ogg"_s, false, false, {}},
        {u"E:\\a.FLAC"_s, false, false, {}},
        {u"E:\\aflac"_s, false, false, {}},
        {u"E:\\grape"_s, false, false, {}},
        {u"E:\\a.flac.txt"_s, false, false, {}},
    };
    for (const bool added : {false, true}) {
        const MusicTypesScope s(
            added ? QStringList{u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"opus"_s, u"wv"_s, u"ape"_s} : QStringList{});
        for (const Case& c : cases) {
            SCOPED_TRACE(QString(c.name + (added ? u" added"_s : u" standard"_s)).toStdString());
            const bool taken = added ? c.added : c.standard;
            const QString extension = c.name.mid(c.name.lastIndexOf(u'.') + 1);
            EXPECT_EQ(je_hudba(c.name), taken);
            EXPECT_EQ(isEditorEntry(c.name), taken);
            EXPECT_EQ(musicType(extension, Place::EditorDrop) != nullptr, taken);
            EXPECT_EQ(endsWithMusicType(c.name, Place::SearchScan), taken);
            EXPECT_EQ(endsWithMusicType(c.name, Place::SearchAsks), taken);
            if (taken) {
                inicializacia();
                EXPECT_EQ(iconFor(c.name), c.icon);
            }
        }
        EXPECT_EQ(je_hudba(u"E:\\bmp3"_s), true);
    }
}

// On real folders: the file list, the search's scan, the readers of a playlist and relink's other-extension
// rule take an added type once it is in use, and leave it out before.
TEST(MusicTypes, ListScanReadersAndRelinkTakeTheTypesInUse) {
    TempDrives t({"E:new/song.flac", "E:new/Track.OGG", "E:new/b.mp3",
                  "E:new/list.m3u8=#EXTM3U\nsong.flac\nTrack.OGG\n"
                  "b.mp3\n",
                  "E:new/list.m3u=song.flac\r\nTrack.OGG\r\nb.mp3\r\n"},
                 "E");
    const auto kinds = [&] {
        QStringList out;
        for (const FileListNode& n : listFolderFiles(t.fs(), u"E:\\new\\"_s, "windows-1250").nodes)
            out.append(QString::number(n.level) + u' ' + n.text + u'|' + n.icon);
        out.sort();
        return out;
    };
    const auto scanned = [&] {
        ScanControl control;
        QStringList found = scanFolder(t.fs(), u"E:\\new"_s, control).matches.paths();
        found.sort();
        return found;
    };
    const auto entries = [&](const QString& playlist, const ReaderForm& form) {
        QStringList out;
        for (const PlaylistEntry& e : readPlaylist(t.fs(), playlist, form, "windows-1250").entries)
            out.append(e.text);
        return out;
    };
    const auto relinked = [&] {
        Relinker r({u"E:\\old\\song.mp3"_s, u"E:\\old\\track.wav"_s});
        EXPECT_TRUE(r.walk(t.fs(), u"E:\\new"_s).ok());
        r.decide();
        return std::pair(r.how(0), r.how(1));
    };

    EXPECT_EQ(kinds().filter(u"song.flac"_s), QStringList{});
    EXPECT_EQ(scanned(), (QStringList{u"E:\\new\\b.mp3"_s, u"E:\\new\\list.m3u"_s, u"E:\\new\\list.m3u8"_s}));
    EXPECT_EQ(entries(u"E:\\new\\list.m3u8"_s, explorerReader), QStringList{u"b.mp3"_s});
    EXPECT_EQ(relinked(), std::pair(RelinkHow::None, RelinkHow::None));

    const MusicTypesScope s({u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"ogg"_s});
    EXPECT_EQ(kinds().filter(u"song.flac"_s),
              (QStringList{u"0 song.flac|music_flac"_s, u"1 song.flac|music_flac"_s, u"1 song.flac|music_flac"_s}))
        << kinds().join(u' ').toStdString();
    // The file list lower-cases names; the search finds what is spelled as the type is.
    EXPECT_TRUE(kinds().contains(u"0 track.ogg|music_ogg"_s));
    EXPECT_EQ(scanned(), (QStringList{u"E:\\new\\b.mp3"_s, u"E:\\new\\list.m3u"_s, u"E:\\new\\list.m3u8"_s,
                                      u"E:\\new\\song.flac"_s}));
    // Players on other systems write the extension in any letter case; a Windows playlist's entry as written.
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        EXPECT_EQ(entries(u"E:\\new\\list.m3u8"_s, *form), (QStringList{u"song.flac"_s, u"Track.OGG"_s, u"b.mp3"_s}));
        EXPECT_EQ(entries(u"E:\\new\\list.m3u"_s, *form), (QStringList{u"song.flac"_s, u"b.mp3"_s}));
    }
    // By another extension: song.flac; Track.OGG only under a name the readers drop.
    EXPECT_EQ(relinked(), std::pair(RelinkHow::Extension, RelinkHow::Dropped));
}
