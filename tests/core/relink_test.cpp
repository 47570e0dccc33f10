/*
 * Builds small drive trees in temporary folders and checks which new path a Relinker gives to old
 * playlist entries whose files have moved. A test hands the old paths to the constructor, calls
 * walk to gather files from a start folder, then decide to match them, and only then reads how,
 * found and candidates. Those answers are addressed by an entry's position in the constructor's
 * list. A tie left by decide can be settled afterwards with choose. The last test carries the
 * found paths on through saving and reading back.
 */
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"
#include "core/relink.h"
#include "platform/hostpaths.h"

#include "support/tempdrives.h"
#include "support/withoutprivileges.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// Makes the host file or folder at root + "/" + bytes (any bytes, also not UTF-8).
void makeHost(const QString& root, const QByteArray& bytes, bool folder) {
    // The name is joined as raw bytes after the root is encoded, so a byte such as E9 reaches the
    // disk as it stands instead of passing through a QString.
    const QByteArray path = QFile::encodeName(root) + '/' + bytes;
    if (folder) {
        // mkdir makes one level only and fails if the folder exists, so a parent has to be made
        // before what lies in it. A failed ASSERT here leaves just this helper; the calling test
        // goes on.
        ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.constData();
    } else {
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ::close(fd);
    }
}

} // namespace

TEST(Relink, WalksPastLoopsUnreadableFoldersAndUndecodableNames) {
    TempDrives t({"E:tree/a/", "E:tree/locked/kept.mp3", "E:tree/z/later.mp3"}, "E");
    const QString root = t.root(u'E');
    // A link back to the top, a link to a file that is gone, names that are not UTF-8.
    ASSERT_EQ(::symlink(QFile::encodeName(root + u"/tree"_s).constData(),
                        QFile::encodeName(root + u"/tree/a/loop"_s).constData()),
              0);
    ASSERT_EQ(::symlink("/nonexistent/x.mp3", QFile::encodeName(root + u"/tree/a/dangling.mp3"_s).constData()), 0);
    makeHost(root, "tree/caf\xe9", true);
    makeHost(root, "tree/caf\xe9/song.mp3", false);
    makeHost(root, "tree/a/t\xe8.mp3", false);
    makeHost(root, "tree/a/t\xe9.mp3", false);
    t.setMode(u"E:\\tree\\locked"_s, 0);
    // Mode 0 does not keep root out, so the walk has to run while this object lives. Being
    // declared after t, it is destroyed first, and t cleans up after it is gone.
    const WithoutPrivileges asUser;

    // The tree holds t.mp3 names ending in E8 and in E9 before the dot. If both bytes became the
    // same substitute character, entry 4 would have two equal candidates and be a tie.
    const QString undecodable = di3::platform::hostText("t\xe9.mp3");
    Relinker r({u"E:\\old\\song.mp3"_s, u"E:\\old\\later.mp3"_s, u"E:\\old\\kept.mp3"_s, u"E:\\old\\dangling.mp3"_s,
                u"E:\\old\\"_s + undecodable});
    // A locked folder below the start does not make the walk fail; kept.mp3 inside it just stays
    // unfound, as entry 2 shows.
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\tree"_s).ok());
    r.decide();
    EXPECT_FALSE(r.walkStopped());
    const QString song = r.found(0);
    EXPECT_EQ(song, u"E:\\tree\\"_s + di3::platform::hostText("caf\xe9") + u"\\song.mp3"_s);
    // Asking the file system for the found path shows that the undecodable folder name leads from
    // text back to the same bytes on disk.
    EXPECT_TRUE(t.fs().fileExists(song));
    EXPECT_EQ(r.found(1), u"E:\\tree\\z\\later.mp3"_s); // the folder after the unreadable one is walked
    EXPECT_EQ(r.how(2), RelinkHow::None);
    EXPECT_EQ(r.how(3), RelinkHow::None);
    // Two names that differ only in undecodable bytes stay two files.
    EXPECT_EQ(r.how(4), RelinkHow::Name);
    EXPECT_EQ(r.candidates(4), QStringList{u"E:\\tree\\a\\"_s + undecodable});
    EXPECT_TRUE(t.fs().fileExists(r.found(4)));
}

TEST(Relink, AnUnreadableStartFolderSettlesNothing) {
    TempDrives t({"E:tree/a.mp3"}, "E");
    t.setMode(u"E:\\tree"_s, 0);
    const WithoutPrivileges asUser;
    Relinker r({u"E:\\old\\a.mp3"_s});
    const di3::platform::FsError e = r.walk(t.fs(), u"E:\\tree\\"_s);
    EXPECT_EQ(e.number, di3::platform::fserr::AccessDenied);
    // decide may follow a failed walk: with no files gathered the entry ends as None with an empty
    // path.
    r.decide();
    EXPECT_EQ(r.how(0), RelinkHow::None);
    EXPECT_EQ(r.found(0), QString());
}

TEST(Relink, OnlyMusicEntriesAndFilesTakePart) {
    TempDrives t({"E:tree/notes.txt", "E:tree/A.MP3", "E:tree/b.mp3.txt", "E:tree/bmp3", "E:tree/Loud.WAV",
                  "E:tree/soft.WMA", "E:tree/Zed.mp3", "E:tree/`.mp3"},
                 "E");
    Relinker r({u"E:\\old\\notes.txt"_s, u"E:\\old\\a.mp3"_s, u"E:\\old\\b.mp3"_s, u"nothing"_s, u"E:\\old\\loud.mp3"_s,
                u"E:\\old\\soft.wav"_s, u"E:\\old\\zED.mp3"_s, u"E:\\old\\@.mp3"_s});
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\tree"_s).ok());
    r.decide();
    EXPECT_EQ(r.how(0), RelinkHow::None);
    // The tree has a file of exactly this name, but .txt is no music extension, so it is not even
    // listed as a candidate.
    EXPECT_TRUE(r.candidates(0).isEmpty());
    EXPECT_EQ(r.how(1), RelinkHow::Dropped); // A.MP3 is a name the readers drop
    // Neither near miss counts for b.mp3: b.mp3.txt ends in another extension and bmp3 has no dot.
    EXPECT_EQ(r.how(2), RelinkHow::None);
    EXPECT_EQ(r.how(3), RelinkHow::None);
    // Letter case is ignored in names and extensions alike, from A to Z and no further ('@' and '`' differ);
    // a capital extension is found, but the readers would drop it.
    EXPECT_EQ(r.how(4), RelinkHow::Dropped);
    EXPECT_EQ(r.candidates(4), QStringList{u"E:\\tree\\Loud.WAV"_s});
    EXPECT_EQ(r.how(5), RelinkHow::Dropped);
    EXPECT_EQ(r.candidates(5), QStringList{u"E:\\tree\\soft.WMA"_s});
    EXPECT_EQ(r.found(6), u"E:\\tree\\Zed.mp3"_s);
    // '@' (0x40) and '`' (0x60) differ by 0x20, just as 'A' and 'a' do, so folding case by that
    // bit without a range check would wrongly match them.
    EXPECT_EQ(r.how(7), RelinkHow::None);
    // The count covers the files that cannot match too, such as notes.txt and bmp3.
    EXPECT_EQ(r.filesWalked(), 8);
}

TEST(Relink, AChosenFolderSettlesTheOtherTiesOfTheOldFolder) {
    TempDrives t(
        {"E:new/x/01.mp3", "E:new/x/02.mp3", "E:new/y/01.mp3", "E:new/y/02.mp3", "E:new/y/03.wav", "E:new/x/03.wav"},
        "E");
    Relinker r(
        {u"E:\\old\\cd\\01.mp3"_s, u"E:\\old\\cd\\02.mp3"_s, u"E:\\old\\cd\\03.mp3"_s, u"E:\\old\\other\\01.mp3"_s});
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\new"_s).ok());
    r.decide();
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(r.how(i), RelinkHow::Ambiguous) << i;
    const QStringList tied = r.candidates(0);
    ASSERT_EQ(tied.size(), 2);
    // The position is looked up because the order of tied candidates is not assumed; choose takes
    // an index into that list.
    const qsizetype y = tied.indexOf(u"E:\\new\\y\\01.mp3"_s);
    ASSERT_GE(y, 0);
    // The result names the other entries settled along with the chosen one, not entry 0 itself.
    // Entries 1 and 2 share its old folder E:\old\cd, so they follow it to E:\new\y.
    EXPECT_EQ(r.choose(0, y), (QList<qsizetype>{1, 2}));
    EXPECT_EQ(r.how(0), RelinkHow::Chosen);
    EXPECT_EQ(r.found(0), u"E:\\new\\y\\01.mp3"_s);
    EXPECT_EQ(r.how(1), RelinkHow::Folder);
    EXPECT_EQ(r.found(1), u"E:\\new\\y\\02.mp3"_s);
    EXPECT_EQ(r.found(2), u"E:\\new\\y\\03.wav"_s); // by another extension, in the chosen folder
    EXPECT_EQ(r.how(3), RelinkHow::Ambiguous);      // another old folder
    EXPECT_TRUE(r.choose(0, 0).isEmpty());          // settled already
}

TEST(Relink, StopEndsTheWalkAfterTheCurrentFolder) {
    TempDrives t({"E:tree/a/1.mp3", "E:tree/b/2.mp3", "E:tree/c/3.mp3"}, "E");
    Relinker r({u"E:\\old\\3.mp3"_s});
    int asked = 0;
    RelinkControl control;
    // Answers false to the first question and true to the second. The final count of 2 shows that
    // the walk does not ask again once told to stop.
    control.stop = [&] { return ++asked == 2; };
    // A stopped walk still returns ok; only walkStopped tells it from a complete one.
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\tree"_s, control).ok());
    r.decide();
    EXPECT_TRUE(r.walkStopped());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.how(0), RelinkHow::None);
}

TEST(Relink, EntriesNotMissingTakeNoPart) {
    TempDrives t({"E:new/x/unique.mp3", "E:new/x/01.mp3", "E:new/y/01.mp3"}, "E");
    Relinker r({u"E:\\old\\cd\\unique.mp3"_s, u"E:\\old\\cd\\01.mp3"_s});
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\new"_s).ok());
    // The flags go by entry position, and false takes entry 0 out. Otherwise its single match in
    // E:\new\x would point to that folder for 01.mp3, which comes from the same old folder, and
    // break the tie with y.
    r.decide({false, true});
    EXPECT_EQ(r.how(0), RelinkHow::None);
    EXPECT_EQ(r.how(1), RelinkHow::Ambiguous); // the present entry's folder settles nothing
}

// A candidate is a file the readers take as an entry: a name they would drop is reported, never found.
TEST(Relink, NamesTheReadersDropAreNoCandidates) {
    TempDrives t({"E:new/CD1/THREE.MP3", "E:new/Disk1/four.MP3", "E:misc/four.mp3", "E:new/conv.WAV", "E:new/conv.wma",
                  "E:new/x/TIE.MP3", "E:new/y/tie.mp3", "E:new/a/TWO.MP3", "E:new/b/two.Mp3", "E:new/z/01.MP3",
                  "E:new/z/02.mp3", "E:new/w/02.mp3"},
                 "E");
    Relinker r({u"E:\\Old\\Disk1\\three.mp3"_s, u"E:\\Old\\Disk1\\four.mp3"_s, u"E:\\old\\conv.mp3"_s,
                u"E:\\old\\tie.mp3"_s, u"E:\\old\\two.mp3"_s, u"E:\\old\\cd\\01.mp3"_s, u"E:\\old\\cd\\02.mp3"_s});
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\"_s).ok());
    r.decide();
    struct Case {
        RelinkHow how;
        QString found;
        QStringList candidates; // sorted
    };
    // The rows stand in the order of the constructor's paths. For conv.mp3 both files differ in
    // extension, but conv.WAV is dropped, so conv.wma is the only candidate and no tie arises. Two
    // dropped names, as for two.mp3, give Dropped and not Ambiguous.
    const QList<Case> cases = {
        {RelinkHow::Dropped, {}, {u"E:\\new\\CD1\\THREE.MP3"_s}},
        // The better folder holds a name the readers drop: the other file is the only candidate.
        {RelinkHow::Name, u"E:\\misc\\four.mp3"_s, {u"E:\\misc\\four.mp3"_s}},
        {RelinkHow::Extension, u"E:\\new\\conv.wma"_s, {u"E:\\new\\conv.wma"_s}},
        {RelinkHow::Name, u"E:\\new\\y\\tie.mp3"_s, {u"E:\\new\\y\\tie.mp3"_s}}, // no tie with TIE.MP3
        {RelinkHow::Dropped, {}, {u"E:\\new\\a\\TWO.MP3"_s, u"E:\\new\\b\\two.Mp3"_s}},
        {RelinkHow::Dropped, {}, {u"E:\\new\\z\\01.MP3"_s}},
        // 01.MP3's folder settles nothing: it was not found there.
        {RelinkHow::Ambiguous, {}, {u"E:\\new\\w\\02.mp3"_s, u"E:\\new\\z\\02.mp3"_s}},
    };
    ASSERT_EQ(r.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r.how(i), cases[i].how) << i;
        EXPECT_EQ(r.found(i), cases[i].found) << i;
        // Sorted on a copy, so that the comparison does not depend on the order in which the walk
        // met the folders.
        QStringList candidates = r.candidates(i);
        candidates.sort();
        EXPECT_EQ(candidates, cases[i].candidates) << i;
    }
    // An empty result could also mean that no other entry was settled, so the state is checked
    // again below.
    EXPECT_TRUE(r.choose(4, 0).isEmpty()); // a dropped name cannot be chosen either
    EXPECT_EQ(r.how(4), RelinkHow::Dropped);
}

// What the relink finds, saved as the editor saves in every form, reads back whole in every reader.
TEST(Relink, WhatIsFoundReadsBackInEveryReader) {
    TempDrives t({"E:lists/l.m3u=E:\\Old\\Disk1\\one.mp3\r\nE:\\Old\\Disk1\\two.wav\r\nE:\\Old\\Disk1\\three.mp3\r\n"
                  "E:\\Old\\four.wma\r\n",
                  "E:New/CD1/One.mp3", "E:New/CD1/TWO.WAV", "E:New/CD1/two.mp3", "E:New/CD1/THREE.MP3",
                  "E:New/Four.wma"},
                 "E");
    const QString list = u"E:\\lists\\l.m3u"_s;
    const QString folder = editorFolder(list);
    const PlaylistRead read = readPlaylist(t.fs(), list, editorReader, "windows-1250");
    QStringList keys, paths;
    // keys and paths grow together, so index i means the same entry in both and in the Relinker.
    for (const PlaylistEntry& e : read.entries) {
        keys.append(itemKey(e.number, e.text));
        paths.append(resolveEntry(e.text, folder, editorReader));
    }
    ASSERT_EQ(keys.size(), 4);
    Relinker r(paths);
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\"_s).ok());
    r.decide();
    EXPECT_TRUE(r.found(2).isEmpty()); // THREE.MP3
    QStringList relinked;
    // The key keeps the entry's one-based place in the old list. three.mp3 is skipped, which
    // leaves the numbers 1, 2 and 4, and the gap must not cost an entry when saving.
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!r.found(i).isEmpty())
            relinked.append(itemKey(int(i + 1), r.found(i)));
    EXPECT_EQ(relinked.size(), 3);
    for (const char16_t* target : {u"E:\\lists\\out.m3u", u"E:\\lists\\out.pls", u"E:\\lists\\out.txt",
                                   u"E:\\lists\\out.m3u8", u"E:\\lists\\out.xspf"}) {
        // Both passes write the same target, so the second save replaces the first, and the file
        // has to be read back inside the loop.
        for (const bool relative : {false, true}) {
            const QString out = QString::fromUtf16(target);
            const EditorSave saved = savePlaylist(t.fs(), relinked, folder, out, relative, "UTF-8");
            ASSERT_TRUE(saved.error.ok()) << saved.error.description.toStdString();
            EXPECT_EQ(saved.written, relinked.size()) << out.toStdString();
            for (const ReaderForm* form : {&editorReader, &explorerReader}) {
                const PlaylistRead back = readPlaylist(t.fs(), out, *form, "windows-1250");
                // Only the counts are compared: a saved name that a reader drops would make its
                // list shorter than what was written.
                EXPECT_EQ(back.entries.size(), saved.written) << out.toStdString() << relative;
            }
        }
    }
}
