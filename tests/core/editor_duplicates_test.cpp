/*
 * Exercises duplicateKeys on item keys built with itemKey and resolved against a playlist folder
 * on temporary drives. A table of cases settles which keys are returned and in what order, and a
 * scan under a stop token must return an empty list. The last test runs two routes to a playlist
 * without duplicates and compares their bytes: taking the returned keys out before savePlaylist,
 * or handing the read entries to saveEntries, which also reports how many it removed.
 */
#include "core/editor_duplicates.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"

#include "support/stoppingfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

struct Case {
    // Becomes the last part of the test's name through the lambda below, so it must be unique and
    // hold no spaces or punctuation.
    const char* name;
    QStringList entries;  // entry texts of items 1, 2, 3 ...
    QList<int> collected; // item numbers, in the order they are collected
};

class EditorDuplicatesTest : public ::testing::TestWithParam<Case> {};

TEST_P(EditorDuplicatesTest, CollectsTheLaterItemsOfEachFile) {
    TempDrives t({"C:lists/a.mp3", "C:lists/b.mp3", "C:lists/c.mp3", "C:lists/Song.mp3"}, "C");
    QStringList keys;
    // Item numbers start at 1, so item n is keys[n - 1], which the lookup of the expected keys
    // relies on.
    for (const QString& e : GetParam().entries)
        keys.append(itemKey(int(keys.size()) + 1, e));
    QStringList expected;
    for (int n : GetParam().collected)
        expected.append(keys[n - 1]);
    EXPECT_EQ(duplicateKeys(t.fs(), keys, u"C:\\lists\\"_s), expected);
}

const QString a = u"a.mp3"_s, b = u"b.mp3"_s, c = u"c.mp3"_s;

// Groups follow their first item, and inside a group the later items keep their order. In a, b, c,
// b, a the group of a opens first, so item 5 comes before item 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDuplicatesTest,
    ::testing::Values(Case{"OneOfEach", {a, b, c}, {}}, Case{"Empty", {}, {}},
                      Case{"BackAndForth", {a, b, c, b, a}, {5, 4}}, Case{"ThreeTheSame", {a, a, a}, {2, 3}},
                      Case{"GroupsInOrderOfTheirFirstItem", {a, b, b, a}, {4, 3}},
                      Case{"RelativeAndAbsoluteSpelling", {a, u"C:\\lists\\a.mp3"_s, u"\\lists\\a.mp3"_s}, {2, 3}},
                      Case{"InvalidLinkTwiceIsNoDuplicate", {u"gone.mp3"_s, u"gone.mp3"_s}, {}},
                      Case{"LetterCaseDiffers", {u"Song.mp3"_s, u"song.mp3"_s}, {}},
                      Case{"PlsPrefixIsResolved", {a, u"File1=a.mp3"_s}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop requested before the scan or while its items are looked up (at the third one) collects nothing.
TEST(EditorDuplicates, AStoppedScanCollectsNothing) {
    TempDrives t({"C:lists/a.mp3", "C:lists/sub/b.mp3"}, "C");
    const QStringList keys{itemKey(1, u"a.mp3"_s), itemKey(2, u"a.mp3"_s), itemKey(3, u"sub\\b.mp3"_s),
                           itemKey(4, u"sub\\b.mp3"_s)};
    // The same call without a stop collects items 2 and 4, so the empty lists below are due to the
    // stop.
    ASSERT_EQ(duplicateKeys(t.fs(), keys, u"C:\\lists\\"_s), (QStringList{keys[1], keys[3]}));
    for (const char* at : {"", "\\sub\\"}) {
        std::stop_source stop;
        if (!*at)
            stop.request_stop();
        StoppingFileSystem fs(t.fs(), QString::fromLatin1(at), stop);
        EXPECT_EQ(duplicateKeys(fs, keys, u"C:\\lists\\"_s, stop.get_token()), QStringList()) << at;
        EXPECT_TRUE(stop.stop_requested());
    }
}

} // namespace

// The companion's save with the removal, made as the items are resolved, writes what the editor writes after
// its removal took out the keys duplicateKeys gives: in every form, over many pieces of output.
TEST(EditorDuplicates, TheSaveAsItGoesWritesWhatTheRemovalLeaves) {
    TempDrives t({"C:lists/Song.mp3", "C:lists/song.mp3"}, "C");
    const QString filler(100, u'z');
    QByteArray playlist;
    for (int i = 0; i < 3000; ++i) {
        const QString name = u"Track "_s + QString::number(i % 1000) + filler + u".mp3"_s;
        // Of the first thousand names the 250 divisible by four get no file, which leaves 750 on
        // the disk.
        if (i < 1000 && i % 4 != 0)
            t.file(u"C:\\music\\"_s + name);
        // Each file three times, the last in other letters (paths compare as resolved, exactly); a quarter
        // of them missing.
        playlist += (i < 2000 ? "C:\\music\\" : "C:\\MUSIC\\") + name.toUtf8() + "\r\n";
        if (i % 500 == 0)
            playlist += "Song.mp3\r\nsong.mp3\r\nSONG.MP3\r\n";
    }
    t.file(u"C:\\lists\\in.m3u"_s, playlist);
    const QString source = u"C:\\lists\\in.m3u"_s, folder = editorFolder(source);
    for (const QString& target : {u"C:\\out.m3u"_s, u"C:\\out.pls"_s, u"C:\\out.m3u8"_s}) {
        // Read anew for each target, because saveEntries is given the entries by std::move; the
        // keys have to be built before that.
        PlaylistRead read = readPlaylist(t.fs(), source, editorReader, "windows-1250");
        QStringList keys;
        for (qsizetype i = 0; i < read.entries.size(); ++i)
            keys.append(itemKey(int(i + 1), read.entries.textAt(i)));
        const QStringList later = duplicateKeys(t.fs(), keys, folder);
        for (const QString& key : later)
            keys.removeOne(key);
        const QString collected = u"C:\\collected"_s + target.mid(target.lastIndexOf(u'.'));
        ASSERT_TRUE(savePlaylist(t.fs(), keys, folder, collected, false, "windows-1250").error.ok());
        qsizetype removed = -1;
        const EditorSave saved = saveEntries(t.fs(), std::move(read.entries), folder, target, false, "windows-1250",
                                             "windows-1250", &removed);
        ASSERT_TRUE(saved.error.ok()) << target.toStdString();
        EXPECT_EQ(removed, later.size()) << target.toStdString();
        // The 750 existing files named again in the second thousand are enough to pass this bound.
        EXPECT_GT(later.size(), 700);
        const QByteArray bytes = t.read(target);
        EXPECT_GT(bytes.size(), 64 * 1024) << target.toStdString();
        // EXPECT_EQ would print both long arrays on a mismatch; this reports just the target.
        EXPECT_TRUE(bytes == t.read(collected)) << target.toStdString();
    }
}
