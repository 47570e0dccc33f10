/*
 * Holds the rows of playlistTypes and musicTypes against the functions that answer from them. The
 * first test walks both tables and gathers the ikony slots of their rows in one set, which at the
 * end must match the size of ikony. The others fix the answers for particular places: the order of
 * the save types, and how strictly an ending is matched.
 */
#include "core/file_types.h"
#include "core/media.h"
#include "core/playlist_formats.h"

#include "support/music_types_scope.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using namespace di3::core;

// The rows agree with one another and with the lookups built on them, so a new row cannot leave a list
// half-filled: a save type names its own extension, a written type is read back by its row's reader, and
// `ikony` has one entry per slot.
TEST(FileTypes, RowsAgreeWithTheirLookups) {
    // Shared by both loops, so a slot used twice is noticed even between a playlist type and a
    // music type; insert then returns false in second.
    std::set<unsigned> taken;
    for (const PlaylistType& t : playlistTypes) {
        const QString name = u"E:\\lists\\a."_s + t.extension.toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(t.extension.toString(), t.extension.toString().toLower());
        EXPECT_EQ(playlistFormat(name), t.reader);
        EXPECT_EQ(playlistFormat(name.toUpper()), t.reader) << "the reader ignores letter case";
        const QString pattern = u"(*."_s + t.extension.toString() + u')';
        for (QStringView filter : {t.editorSaveFilter, t.searchSaveFilter}) {
            // A filter that is present has to end with its own pattern, as "playlist Winampu
            // (*.m3u)" does for m3u.
            EXPECT_TRUE(filter.isEmpty() || filter.endsWith(pattern)) << filter.toString().toStdString();
        }
        EXPECT_EQ(t.editorSaveFilter.isEmpty(), !t.takenBy(Place::EditorSave));
        EXPECT_EQ(t.searchSaveFilter.isEmpty(), !t.takenBy(Place::SearchSave));
        if (t.takenBy(Place::EditorSave) || t.takenBy(Place::Convert)) {
            EXPECT_NE(t.writer, PlaylistWriter::None) << "a type offered for writing has a writer";
        }
        // A type without a writer is answered with the list form instead of None.
        EXPECT_EQ(playlistWriter(name, Qt::CaseSensitive),
                  t.writer == PlaylistWriter::None ? PlaylistWriter::List : t.writer);
        EXPECT_EQ(isPlaylistPath(name), t.takenBy(Place::FileList));
        if (t.ikonySlot != noSlot) {
            EXPECT_TRUE(taken.insert(t.ikonySlot).second);
        }
    }
    QStringList every;
    for (const MusicType& t : musicTypes)
        every.append(t.extension.toString());
    // Puts all the extensions in use, those of opt-in rows included, while the loop below asks
    // je_hudba about them; the object has to live as long as the loop.
    const MusicTypesScope inUse(every);
    for (const MusicType& t : musicTypes) {
        SCOPED_TRACE(t.extension.toString().toStdString());
        const QString name = u"E:\\a."_s + t.extension.toString();
        EXPECT_EQ(t.extension.toString(), t.extension.toString().toLower());
        EXPECT_LE(t.extension.size(), longestMusicExtension);
        EXPECT_TRUE(je_hudba(name));
        EXPECT_TRUE(isEditorEntry(name));
        EXPECT_FALSE(t.icon.isEmpty());
        EXPECT_TRUE(t.mime.startsWith(u"audio/"));
        EXPECT_EQ(t.optIn, t.ikonySlot == noSlot) << "the types of old have their places in ikony";
        if (t.ikonySlot != noSlot) {
            EXPECT_TRUE(taken.insert(t.ikonySlot).second);
        }
    }
    inicializacia();
    EXPECT_EQ(qsizetype(taken.size()), ikony().size());
    // Taking rbegin of an empty set is undefined, so the test must not go on without slots.
    ASSERT_FALSE(taken.empty());
    // The set is sorted, so its last element is the highest slot. Slots 0, 1 and 3 would give 4
    // against a size of 3.
    EXPECT_EQ(*taken.rbegin() + 1, taken.size()) << "the slots of ikony are 0, 1, 2 ... without a gap";
}

TEST(FileTypes, SaveDialogsOfferTheirTypesInTheTablesOrder) {
    // The lists are compared in order, so moving a table row changes this result. Searches do not
    // offer pls.
    EXPECT_EQ(saveExtensions(Place::EditorSave), (QStringList{u"m3u"_s, u"pls"_s, u"txt"_s, u"m3u8"_s, u"xspf"_s}));
    EXPECT_EQ(saveExtensions(Place::SearchSave), (QStringList{u"m3u"_s, u"txt"_s, u"m3u8"_s, u"xspf"_s}));
    EXPECT_EQ(saveFilters(Place::SearchSave).front(), u"playlist Winampu (*.m3u)"_s);
    EXPECT_EQ(saveFilters(Place::EditorSave).size(), saveExtensions(Place::EditorSave).size());
}

TEST(FileTypes, ExtensionEndingsNeedTheDotAndTheLetterCase) {
    EXPECT_TRUE(endsWithPlaylistType(u"E:\\x\\.pls", Place::FileList));
    EXPECT_FALSE(endsWithPlaylistType(u"E:\\x\\mixpls", Place::FileList));
    // Letter case counts here, unlike in playlistFormat, so a caller has to lower-case the path
    // first if "PLS" should match.
    EXPECT_FALSE(endsWithPlaylistType(u"E:\\x\\a.PLS", Place::FileList));
    EXPECT_FALSE(endsWithPlaylistType(u"E:\\x\\a.txt", Place::FileList)) << "txt playlists belong to the editor";
    EXPECT_TRUE(endsWithPlaylistType(u"E:\\x\\a.txt", Place::PlayQueue));
    EXPECT_FALSE(endsWithPlaylistType(u"E:\\x\\a.asx", Place::PlayerSteps));
    EXPECT_TRUE(endsWithExtension(u"A.M3U8", u"m3u8", Qt::CaseInsensitive));
    // The lookup returns a null pointer when no row fits, so its result needs a check before use.
    EXPECT_EQ(playlistType(u"M3U", Place::EditorDrop), nullptr);
    EXPECT_NE(musicType(u"wma", Place::EditorDrop), nullptr);
}
