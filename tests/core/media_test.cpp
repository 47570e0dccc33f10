/*
 * Checks how names and playlist lines are recognised by their endings, and how the icon table and
 * palette are set up. The table and the palette are shared state filled by inicializacia(), so
 * tests that look up icons call it first and do not rely on test order.
 */
#include "core/media.h"
#include "core/palette.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(Media, JeHudba) {
    // Only the last three characters count, case-sensitively and without asking for a dot. So
    // "mp3" alone passes, while a trailing space or upper case fails.
    const std::pair<QString, bool> cases[] = {
        {u"song.mp3"_s, true},   {u"songmp3"_s, true},      {u"a.wav"_s, true},  {u"a.wma"_s, true},
        {u"mp3"_s, true},        {u"p3"_s, false},          {u""_s, false},      {u"SONG.MP3"_s, false},
        {u"C:\\Music\\a.MP3"_s, false}, {u"a.m3u"_s, false}, {u"a.mp3 "_s, false}, {u"#EXTINF:215,A - S.mp3"_s, true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(je_hudba(text), expected) << text.toStdString();
}

TEST(Media, PlaylistTests) {
    EXPECT_TRUE(isListedPlaylistName(u"list.m3u"_s));
    EXPECT_TRUE(isListedPlaylistName(u"x.pls"_s));
    EXPECT_TRUE(isListedPlaylistName(u"y.asx"_s));
    EXPECT_FALSE(isListedPlaylistName(u"notes.txt"_s));
    EXPECT_FALSE(isListedPlaylistName(u"list.M3U"_s)); // the caller lower-cases first
    EXPECT_TRUE(isPlaylistPath(u"E:\\lists\\list.m3u"_s));
    EXPECT_FALSE(isPlaylistPath(u"E:\\lists\\list.M3U"_s));

    EXPECT_TRUE(isEditorEntry(u"C:\\music\\song.mp3"_s));
    EXPECT_FALSE(isEditorEntry(u"C:\\music\\songmp3"_s)); // the editor form needs the dot
    EXPECT_FALSE(isEditorEntry(u"C:\\Music\\SONG.MP3"_s));
    EXPECT_TRUE(isEditorEntry(u"#EXTINF:215,Artist - Song.mp3"_s));
    EXPECT_FALSE(isEditorEntry(u"<ref href=\"a.mp3\"/>"_s));
}

TEST(Media, InicializaciaFillsTableOnceAndResetsPalette) {
    inicializacia();
    // The order matters too, since entries() is compared as a list.
    const QList<QPair<QString, QString>> expected = {
        {u"mp3"_s, u"winamp1"_s}, {u"wav"_s, u"winamp5"_s}, {u"m3u"_s, u"winamp6"_s},
        {u"pls"_s, u"winamp10"_s}, {u"wma"_s, u"winamp4"_s}, {u"asx"_s, u"winamp12"_s},
    };
    EXPECT_EQ(ikony().entries(), expected);
    EXPECT_EQ(ikony().value(u"txt"_s), QString());
    const Farba first = farba(1);
    // A second run must neither append to the six entries nor change the colours.
    inicializacia();
    EXPECT_EQ(ikony().size(), 6);
    EXPECT_EQ(ikony().entries(), expected);
    EXPECT_EQ(farba(1), first);
    EXPECT_EQ(farba(FarbaPalety::farba_neplatneho), (Farba{255, 0, 0}));
}

TEST(Media, IconForUsesLastThreeCharacters) {
    inicializacia();
    EXPECT_EQ(iconFor(u"d.m3u"_s), u"winamp6"_s);
    // No path parsing is needed: the File1= prefix is harmless because only "wma" at the end is
    // looked up.
    EXPECT_EQ(iconFor(u"File1=C:\\x\\a.wma"_s), u"winamp4"_s);
    EXPECT_EQ(iconFor(u"songmp3"_s), u"winamp1"_s);
}
