/*
 * Saves one set of item keys with savePlaylist under different target names and checks both the
 * returned EditorSave and the bytes on the disk. The fixture writes a playlist, loads it into keys
 * and notes its folder; the tests then vary the extension, the absolute or relative form, the
 * state of the target and the moment of a stop. A separate test fills a small tmpfs to see what a
 * failed write leaves behind.
 */
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"

#include "support/stoppingfs.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// The keys an editor has after loading path.
QStringList loadedKeys(TempDrives& t, const QString& path) {
    QStringList keys;
    // The reader's own numbers and unresolved texts are kept, so an entry whose file is missing
    // still gets a key and drops out only when saving.
    for (const PlaylistEntry& e : readPlaylist(t.fs(), path, editorReader, "windows-1250").entries)
        keys.append(itemKey(e.number, e.text));
    return keys;
}

} // namespace

class EditorSaveTest : public ::testing::Test {
protected:
    // Five entries, four of them with a file: missing.mp3 is in the playlist but not on the drive.
    TempDrives t{{"C:lists/a.m3u=a.mp3\r\nsub\\b.mp3\r\nmissing.mp3\r\n\\music\\c.wav\r\nD:\\d.wma\r\n",
                  "C:lists/a.mp3", "C:lists/sub/b.mp3", "C:music/c.wav", "D:d.wma"},
                 "CD"};
    // Members are initialised in the order they are declared, so t has to stay above this line:
    // the playlist must exist before it is read.
    QStringList keys = loadedKeys(t, u"C:\\lists\\a.m3u"_s);
    QString folder = editorFolder(u"C:\\lists\\a.m3u"_s);
};

TEST_F(EditorSaveTest, AbsoluteListForm) {
    const EditorSave s = savePlaylist(t.fs(), keys, folder, u"C:\\lists\\out.m3u"_s, false, "UTF-8");
    ASSERT_TRUE(s.error.ok()) << s.error.description.toStdString();
    EXPECT_EQ(s.written, 4);
    EXPECT_TRUE(s.newFile);
    EXPECT_EQ(t.read(u"C:\\lists\\out.m3u"_s),
              QByteArray("C:\\lists\\a.mp3\r\nC:\\lists\\sub\\b.mp3\r\nC:\\music\\c.wav\r\nD:\\d.wma\r\n"));
}

TEST_F(EditorSaveTest, RelativePlsForm) {
    // Numbering runs over the written entries: c.wav is item 4 in the editor but File3 here, since
    // missing.mp3 is skipped. It is reached through "..", while d.wma lies on another drive and
    // keeps its full path.
    const EditorSave s = savePlaylist(t.fs(), keys, folder, u"C:\\lists\\out.pls"_s, true, "UTF-8");
    ASSERT_TRUE(s.error.ok());
    EXPECT_EQ(t.read(u"C:\\lists\\out.pls"_s), QByteArray("[playlist]\r\nFile1=a.mp3\r\nFile2=sub\\b.mp3\r\n"
                                                          "File3=..\\music\\c.wav\r\nFile4=D:\\d.wma\r\n"
                                                          "NumberOfEntries=4\r\n"));
    // The saved file loads back to the same files.
    QStringList again;
    for (const QString& key : loadedKeys(t, u"C:\\lists\\out.pls"_s))
        again.append(cesta_odkazu(t.fs(), key, folder));
    // The ".." stays in the resolved path, so c.wav is the same file as before under a different
    // text.
    EXPECT_EQ(again, (QStringList{u"C:\\lists\\a.mp3"_s, u"C:\\lists\\sub\\b.mp3"_s,
                                  u"C:\\lists\\..\\music\\c.wav"_s, u"D:\\d.wma"_s}));
}

// A stop requested before the save or while its items are looked up (at the second one) writes nothing, in
// every format: no new file, the old one as it was.
TEST_F(EditorSaveTest, AStoppedSaveWritesNothing) {
    for (const char* at : {"", "\\sub\\"})
        for (const QString& pripona : {u"m3u"_s, u"pls"_s, u"m3u8"_s, u"xspf"_s}) {
            const QString old = u"C:\\lists\\old."_s + pripona, fresh = u"C:\\lists\\new."_s + pripona;
            t.file(old, "old\r\n");
            // A requested stop cannot be taken back, so each round needs its own source. The four
            // saves of a round share it: once one of them has met the stop, the next ones start
            // with it already set.
            std::stop_source stop;
            if (!*at)
                stop.request_stop();
            StoppingFileSystem fs(t.fs(), QString::fromLatin1(at), stop);
            for (const bool relative : {false, true}) {
                EXPECT_EQ(savePlaylist(fs, keys, folder, fresh, relative, "UTF-8", stop.get_token()).written, 0);
                EXPECT_EQ(savePlaylist(fs, keys, folder, old, relative, "UTF-8", stop.get_token()).written, 0);
            }
            EXPECT_TRUE(stop.stop_requested());
            EXPECT_FALSE(t.exists(fresh)) << fresh.toStdString();
            EXPECT_EQ(t.read(old), QByteArray("old\r\n")) << old.toStdString();
        }
}

TEST_F(EditorSaveTest, UpperCasePlsNameWritesTheListForm) {
    ASSERT_TRUE(savePlaylist(t.fs(), keys, folder, u"C:\\lists\\X.PLS"_s, false, "UTF-8").error.ok());
    // The pls form would begin with "[playlist]"; the extension is matched in lower case only.
    EXPECT_TRUE(t.read(u"C:\\lists\\X.PLS"_s).startsWith("C:\\lists\\a.mp3\r\n"));
}

TEST_F(EditorSaveTest, NoValidEntries) {
    // Having nothing to write is no error: the list form gives an empty file, the pls form its
    // header and a count of 0.
    const QStringList invalid{itemKey(1, u"missing.mp3"_s)};
    ASSERT_TRUE(savePlaylist(t.fs(), invalid, folder, u"C:\\lists\\e.m3u"_s, false, "UTF-8").error.ok());
    ASSERT_TRUE(savePlaylist(t.fs(), invalid, folder, u"C:\\lists\\e.pls"_s, false, "UTF-8").error.ok());
    EXPECT_TRUE(t.exists(u"C:\\lists\\e.m3u"_s));
    EXPECT_EQ(t.read(u"C:\\lists\\e.m3u"_s), QByteArray());
    EXPECT_EQ(t.read(u"C:\\lists\\e.pls"_s), QByteArray("[playlist]\r\nNumberOfEntries=0\r\n"));
}

TEST_F(EditorSaveTest, ReplacesAnExistingAndReadOnlyFile) {
    // The target is also the playlist the keys came from; they were loaded with the fixture, so
    // replacing it loses nothing.
    t.setMode(u"C:\\lists\\a.m3u"_s, 0444);
    const EditorSave s = savePlaylist(t.fs(), keys, folder, u"C:\\lists\\a.m3u"_s, true, "UTF-8");
    ASSERT_TRUE(s.error.ok()) << s.error.description.toStdString();
    EXPECT_FALSE(s.newFile);
    EXPECT_EQ(t.read(u"C:\\lists\\a.m3u"_s), QByteArray("a.mp3\r\nsub\\b.mp3\r\n..\\music\\c.wav\r\nD:\\d.wma\r\n"));
}

TEST_F(EditorSaveTest, ReadOnlyHiddenTargetIsKept) {
    // The leading dot makes the file hidden. Read-only alone does not prevent replacing, as the
    // test above shows; both together do.
    t.file(u"C:\\lists\\.keep.m3u"_s, "old\r\n");
    t.setMode(u"C:\\lists\\.keep.m3u"_s, 0444);
    const EditorSave s = savePlaylist(t.fs(), keys, folder, u"C:\\lists\\.keep.m3u"_s, false, "UTF-8");
    EXPECT_EQ(s.error.number, 75);
    EXPECT_EQ(s.written, 0);
    EXPECT_EQ(t.read(u"C:\\lists\\.keep.m3u"_s), QByteArray("old\r\n"));
}

TEST_F(EditorSaveTest, FailedWriteReportsAndKeepsTheOldFile) {
    // The folder does not exist, so the target cannot be created.
    const EditorSave s = savePlaylist(t.fs(), keys, folder, u"C:\\nowhere\\a.m3u"_s, false, "UTF-8");
    EXPECT_FALSE(s.error.ok());
    EXPECT_EQ(s.written, 0);
    EXPECT_TRUE(t.read(u"C:\\lists\\a.m3u"_s).startsWith("a.mp3\r\n"));
}

TEST(EditorSaveOnFullDisk, FailedSaveOntoReadOnlyTargetKeepsItsMode) {
    TmpfsMount tmpfs("64k");
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t({"C:music/"}, "C");
    t.mapDrive(u'R', tmpfs.path());
    t.file(u"R:\\list.m3u"_s, "old.mp3\r\n");
    t.setMode(u"R:\\list.m3u"_s, 0444);
    QStringList keys;
    for (int i = 0; i < 2000; ++i) { // far more than the tmpfs holds once written
        const QString name = u"C:\\music\\"_s + QString(40, u'x') + QString::number(i) + u".mp3"_s;
        // The files must exist, or their items would be left out and the list would fit. They lie
        // on C:, so the tmpfs holds nothing but playlists. A line takes at least 56 bytes (9 + 40
        // + 1 + 4 + 2), and 2,000 of them make 112,000 against 65,536.
        t.file(name);
        keys.append(itemKey(i + 1, name));
    }
    const EditorSave s = savePlaylist(t.fs(), keys, u"C:\\music\\"_s, u"R:\\list.m3u"_s, false, "UTF-8");
    EXPECT_EQ(s.error.number, 61) << s.error.description.toStdString();
    EXPECT_EQ(t.read(u"R:\\list.m3u"_s), "old.mp3\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(t.host(u"R:\\list.m3u"_s)).constData(), &st), 0);
    // The mask drops the file type bits, leaving the permissions to compare.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}
