/*
 * Exercises copying, moving, renaming, deleting and writing through drive paths, and compares both
 * the returned error number and what is then on the disk. Most tests build a small tree, act
 * through the file system object and read the result back through TempDrives. Failures get the
 * most attention: a refused or interrupted replacement must leave source and destination as they
 * were, with no temporary file beside them. Tests that need a second file system mount a tmpfs and
 * are skipped where that is impossible; those about permissions run their calls in a child without
 * root.
 */
#include "asnobody.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names starting with a dot are hidden, so without QDir::Hidden this list would be empty whatever
// an operation had left behind.
QStringList leftovers(const QString& hostFolder) {
    return QDir(hostFolder).entryList({u".di3-*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

QDateTime modifiedOf(const QString& host) { return QFileInfo(host).lastModified(); }

// The file is opened ReadWrite because WriteOnly would truncate it. A failed ASSERT leaves only
// this helper; the calling test goes on.
void setModified(const QString& host, const QDateTime& when) {
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST(FileOps, CopyCreatesAndOverwrites) {
    TempDrives t({"Music/Song.MP3=new song", "Rock/old.mp3=old", "Rock/Song.mp3=stale"}, "ED");
    auto& fs = t.fs();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1'234'567'890);
    // An old date is set on the source, since a file created just now could not show whether the
    // copy kept the time or simply got a new one.
    setModified(t.host(u"E:\\Music\\Song.MP3"_s), when);

    ASSERT_TRUE(fs.copyFile(u"E:\\Music\\Song.MP3"_s, u"D:\\copy.mp3"_s).ok());
    EXPECT_EQ(t.read(u"D:\\copy.mp3"_s), "new song");
    EXPECT_EQ(t.read(u"E:\\Music\\Song.MP3"_s), "new song");
    EXPECT_EQ(modifiedOf(t.host(u"D:\\copy.mp3"_s)), when); // a copy keeps the modification time

    // A folder target (ending in a backslash) receives the file under its own name.
    ASSERT_TRUE(fs.copyFile(u"E:\\music\\song.mp3"_s, u"D:\\"_s).ok());
    // The source was asked for as "song.mp3", but the copy takes the name as it is stored on the
    // disk, "Song.MP3".
    EXPECT_EQ(t.read(u"D:\\Song.MP3"_s), "new song");

    // Overwriting, also through another spelling of the existing destination.
    ASSERT_TRUE(fs.copyFile(u"E:\\Music\\Song.MP3"_s, u"E:\\ROCK\\OLD.MP3"_s).ok());
    EXPECT_EQ(t.read(u"E:\\Rock\\old.mp3"_s), "new song");
    // The existing file keeps its spelling. Creating OLD.MP3 beside old.mp3 would be possible on a
    // case-sensitive disk and would leave two files that one drive path matches.
    EXPECT_FALSE(t.exists(u"E:\\Rock\\OLD.MP3"_s));
    // The folder already holds "Song.mp3" while the source is "Song.MP3", so the name taken from
    // the source must also be matched without regard to case before it is written.
    ASSERT_TRUE(fs.copyFile(u"E:\\Music\\Song.MP3"_s, u"E:\\rock\\"_s).ok());
    EXPECT_EQ(t.read(u"E:\\Rock\\Song.mp3"_s), "new song");
    EXPECT_TRUE(leftovers(t.host(u"E:\\Rock"_s)).isEmpty());

    // Read-only attribute travels with the copy, as on Windows.
    t.setMode(u"E:\\Music\\Song.MP3"_s, 0444);
    ASSERT_TRUE(fs.copyFile(u"E:\\Music\\Song.MP3"_s, u"D:\\ro.mp3"_s).ok());
    EXPECT_TRUE(fs.info(u"D:\\ro.mp3"_s)->readOnly);
}

TEST(FileOps, CopyAndMoveFailures) {
    TempDrives t({"a/x.mp3=x", "a/ro.mp3=keep", "a/dir/"});
    auto& fs = t.fs();
    // A missing file in an existing folder is 53, while a missing folder or drive on either side
    // is 76. A folder given as the source counts as a file not found.
    EXPECT_EQ(fs.copyFile(u"E:\\a\\none.mp3"_s, u"E:\\a\\y.mp3"_s).number, 53);
    EXPECT_EQ(fs.copyFile(u"E:\\none\\x.mp3"_s, u"E:\\a\\y.mp3"_s).number, 76);
    EXPECT_EQ(fs.copyFile(u"Q:\\x.mp3"_s, u"E:\\a\\y.mp3"_s).number, 76);
    EXPECT_EQ(fs.copyFile(u"E:\\a\\dir"_s, u"E:\\a\\y.mp3"_s).number, 53);
    EXPECT_EQ(fs.copyFile(u"E:\\a\\x.mp3"_s, u"E:\\none\\y.mp3"_s).number, 76);
    EXPECT_EQ(fs.copyFile(u"E:\\a\\x.mp3"_s, u"Q:\\y.mp3"_s).number, 76);
    // Without a trailing backslash the destination names the folder itself, not a place inside it,
    // so the copy is refused with 70 instead of creating dir\x.mp3.
    EXPECT_EQ(fs.copyFile(u"E:\\a\\x.mp3"_s, u"E:\\a\\dir"_s).number, 70);
    EXPECT_EQ(fs.moveFile(u"E:\\a\\none.mp3"_s, u"E:\\a\\y.mp3"_s).number, 53);
    // A read-only destination is refused until its attribute is cleared, and kept.
    t.setMode(u"E:\\a\\ro.mp3"_s, 0444);
    // The mode itself must cause the refusal: root would pass the system's permission check, and
    // this test also runs as root.
    EXPECT_EQ(fs.copyFile(u"E:\\a\\x.mp3"_s, u"E:\\a\\ro.mp3"_s).number, 70);
    EXPECT_EQ(fs.moveFile(u"E:\\a\\x.mp3"_s, u"E:\\a\\ro.mp3"_s).number, 70);
    EXPECT_EQ(t.read(u"E:\\a\\ro.mp3"_s), "keep");
    EXPECT_EQ(t.read(u"E:\\a\\x.mp3"_s), "x");
    ASSERT_TRUE(fs.clearReadOnly(u"E:\\a\\ro.mp3"_s).ok());
    ASSERT_TRUE(fs.copyFile(u"E:\\a\\x.mp3"_s, u"E:\\a\\ro.mp3"_s).ok());
    EXPECT_EQ(t.read(u"E:\\a\\ro.mp3"_s), "x");
    for (const auto& e : {fs.copyFile(u"E:\\a\\x.mp3"_s, u"E:\\none\\y.mp3"_s)})
        EXPECT_FALSE(e.description.isEmpty());
}

TEST(FileOps, CopyOrMoveOntoItselfKeepsTheSource) {
    TempDrives t({"Music/Song.MP3=precious", "Other/"});
    auto& fs = t.fs();
    ASSERT_TRUE(QFile::link(t.host(u"E:\\Music\\Song.MP3"_s), t.host(u"E:\\Other\\link.mp3"_s)));
    // The hard link is a second name of the same file, which no comparison of resolved paths could
    // reveal.
    ASSERT_EQ(::link(QFile::encodeName(t.host(u"E:\\Music\\Song.MP3"_s)).constData(),
                     QFile::encodeName(t.host(u"E:\\Other\\hard.mp3"_s)).constData()),
              0);
    const QString src = u"E:\\Music\\Song.MP3"_s;
    const QString sameFile[] = {
        u"E:\\Music\\Song.MP3"_s, u"e:\\music\\song.mp3"_s, u"E:\\Music\\"_s, u"E:\\Other\\..\\Music\\SONG.mp3"_s,
        u"E:\\Other\\link.mp3"_s, u"E:\\Other\\hard.mp3"_s,
    };
    // The source is shared by all rounds, so a copy that truncated it or a move that removed it
    // would show at once and in the rounds after.
    for (const QString& to : sameFile) {
        SCOPED_TRACE(to.toStdString());
        // "E:\Music\" is the folder, hence not the same file as the source; copying there still
        // ends at the source, because its own name is added to the folder.
        EXPECT_EQ(fs.sameFile(src, to), !to.endsWith(u'\\'));
        EXPECT_TRUE(fs.copyFile(src, to).ok());
        EXPECT_EQ(t.read(u"E:\\Music\\Song.MP3"_s), "precious");
        EXPECT_TRUE(fs.moveFile(src, to).ok());
        EXPECT_EQ(t.read(u"E:\\Music\\Song.MP3"_s), "precious");
    }
    EXPECT_FALSE(fs.sameFile(src, u"E:\\Other\\"_s));
    // Had a copy or move replaced the link by a regular file, the contents would still match; only
    // this check would notice.
    EXPECT_TRUE(QFileInfo(t.host(u"E:\\Other\\link.mp3"_s)).isSymLink());
    EXPECT_TRUE(leftovers(t.host(u"E:\\Music"_s)).isEmpty());
}

TEST(FileOps, MoveWithinOneFileSystem) {
    TempDrives t({"a/x.mp3=x", "b/x.mp3=old", "b/other.mp3"});
    auto& fs = t.fs();
    // The target folder is spelled "B" but exists as "b", and it already holds an x.mp3 that the
    // move has to replace.
    ASSERT_TRUE(fs.moveFile(u"E:\\a\\x.mp3"_s, u"E:\\B\\"_s).ok());
    EXPECT_FALSE(t.exists(u"E:\\a\\x.mp3"_s));
    EXPECT_EQ(t.read(u"E:\\b\\x.mp3"_s), "x");
    ASSERT_TRUE(fs.moveFile(u"E:\\b\\x.mp3"_s, u"E:\\a\\renamed.mp3"_s).ok());
    EXPECT_EQ(t.read(u"E:\\a\\renamed.mp3"_s), "x");
}

TEST(FileOps, MoveAcrossFileSystems) {
    TmpfsMount tmpfs;
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t({"Music/Song.MP3=across", "Music/keep.mp3=k"});
    t.mapDrive(u'R', tmpfs.path());
    auto& fs = t.fs();
    EXPECT_EQ(fs.drive(u'R')->type, di3::platform::DriveType::RamDisk);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1'111'111'111);
    setModified(t.host(u"E:\\Music\\Song.MP3"_s), when);

    // The system cannot rename between file systems, so the move has to copy and then delete. That
    // is why the modification time, which a plain rename keeps by itself, is checked here.
    ASSERT_TRUE(fs.moveFile(u"E:\\Music\\Song.MP3"_s, u"R:\\"_s).ok());
    EXPECT_EQ(t.read(u"R:\\Song.MP3"_s), "across");
    EXPECT_EQ(modifiedOf(t.host(u"R:\\Song.MP3"_s)), when);
    EXPECT_FALSE(t.exists(u"E:\\Music\\Song.MP3"_s));
    // And back over an existing file.
    ASSERT_TRUE(fs.moveFile(u"R:\\song.mp3"_s, u"E:\\Music\\keep.mp3"_s).ok());
    // The return trip also replaces a file, and finds its source under another letter case.
    EXPECT_EQ(t.read(u"E:\\Music\\keep.mp3"_s), "across");
    EXPECT_FALSE(t.exists(u"R:\\Song.MP3"_s));
    EXPECT_TRUE(leftovers(tmpfs.path()).isEmpty());
    // A rename is not a move: another file system is another drive.
    t.file(u"R:\\r.mp3"_s, "r");
    // The same pair of drives that moveFile handled above gives 74 here, as renameFile does not
    // fall back to copying.
    EXPECT_EQ(fs.renameFile(u"R:\\r.mp3"_s, u"E:\\r.mp3"_s).number, 74);
}

TEST(FileOps, ReplaceThatFailsHalfWayKeepsTheOldDestination) {
    TmpfsMount tmpfs("64k");
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t;
    t.file(u"E:\\big.mp3"_s, QByteArray(512 * 1024, 'B')); // far more than the tmpfs holds
    t.mapDrive(u'R', tmpfs.path());
    // The old destination is written before the failing copy, while the tmpfs still has room for
    // it.
    t.file(u"R:\\dest.mp3"_s, "old destination");
    auto& fs = t.fs();

    // The source is 524288 bytes and the tmpfs holds 65536, so writing runs out of space part of
    // the way. The old contents can survive only if the new ones are not written over them
    // directly.
    const auto copy = fs.copyFile(u"E:\\big.mp3"_s, u"R:\\dest.mp3"_s);
    EXPECT_EQ(copy.number, 61) << copy.description.toStdString();
    EXPECT_EQ(t.read(u"R:\\dest.mp3"_s), "old destination");

    // The other spelling must lead to the same dest.mp3, so that a failing move is held to the
    // same rule as the copy.
    const auto move = fs.moveFile(u"E:\\big.mp3"_s, u"R:\\DEST.mp3"_s);
    EXPECT_EQ(move.number, 61);
    EXPECT_EQ(t.read(u"R:\\dest.mp3"_s), "old destination");
    EXPECT_EQ(t.read(u"E:\\big.mp3"_s).size(), 512 * 1024); // the source stays when its copy failed

    // Writing from memory has to keep the old file too, although there is no source file to fall
    // back on.
    EXPECT_EQ(fs.writeFile(u"R:\\dest.mp3"_s, QByteArray(512 * 1024, 'W')).number, 61);
    EXPECT_EQ(t.read(u"R:\\dest.mp3"_s), "old destination");
    EXPECT_TRUE(leftovers(tmpfs.path()).isEmpty());
}

TEST(FileOps, ReplaceInFolderWithoutWritePermission) {
    // An ordinary user cannot create the temporary file in a read-only folder: nothing is replaced.
    TempDrives t({"src/new.mp3=new", "dst/old.mp3=old"});
    // The other user needs search permission on each folder above the files; otherwise the calls
    // would fail for lack of access to the tree and not because dst is read-only.
    ASSERT_TRUE(QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther));
    for (const char* p : {"E:\\", "E:\\src", "E:\\dst"})
        ASSERT_EQ(::chmod(QFile::encodeName(t.host(QString::fromUtf8(p))).constData(), 0755), 0);
    t.setMode(u"E:\\src\\new.mp3"_s, 0644);
    // Without root the child runs as the owner of dst, who could write to it under mode 0755, so
    // the write permission is taken away.
    if (::geteuid() != 0)
        t.setMode(u"E:\\dst"_s, 0555); // as root the folder stays root's, which the ordinary user cannot write
    // The child's expectations would not be counted by the parent, so each failed step returns its
    // own code: 2, for instance, means that writeFile did not give 70.
    const int code = runAsOrdinaryUser([&] {
        auto& fs = t.fs();
        if (fs.copyFile(u"E:\\src\\new.mp3"_s, u"E:\\dst\\old.mp3"_s).number != 70)
            return 1;
        if (fs.writeFile(u"E:\\dst\\old.mp3"_s, "x").number != 70)
            return 2;
        if (fs.moveFile(u"E:\\src\\new.mp3"_s, u"E:\\dst\\old.mp3"_s).number != 70)
            return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(t.read(u"E:\\dst\\old.mp3"_s), "old");
    EXPECT_EQ(t.read(u"E:\\src\\new.mp3"_s), "new");
    EXPECT_TRUE(leftovers(t.host(u"E:\\dst"_s)).isEmpty());
    // Without root the file in dst could not be deleted while the folder is read-only, so its mode
    // is restored before the clean-up.
    t.setMode(u"E:\\dst"_s, 0755);
}

TEST(FileOps, MoveAcrossFileSystemsKeepsSourceWhenItCannotBeDeleted) {
    TmpfsMount tmpfs;
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t({"src/a.mp3=a"});
    t.mapDrive(u'R', tmpfs.path());
    ASSERT_TRUE(QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther));
    for (const char* p : {"E:\\", "E:\\src"})
        ASSERT_EQ(::chmod(QFile::encodeName(t.host(QString::fromUtf8(p))).constData(), 0755), 0);
    // The file must be readable by the other user, or the move would fail while copying and never
    // reach the deletion this test is about.
    t.setMode(u"E:\\src\\a.mp3"_s, 0644);
    const int code = runAsOrdinaryUser([&] {
        // The copy on R: completes; the source's folder does not let this user delete it.
        return t.fs().moveFile(u"E:\\src\\a.mp3"_s, u"R:\\a.mp3"_s).number == 70 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(t.read(u"E:\\src\\a.mp3"_s), "a");
    // The finished copy is not taken back when the deletion fails: the move reports 70 and the
    // file exists in both places.
    EXPECT_EQ(t.read(u"R:\\a.mp3"_s), "a");
}

TEST(FileOps, Rename) {
    TempDrives t({"a/track.mp3=t", "a/other.mp3=o", "a/dir/"}, "ED");
    auto& fs = t.fs();
    // A bare name means the folder of the source; a full path is accepted as well, as the next
    // rename shows.
    ASSERT_TRUE(fs.renameFile(u"E:\\a\\track.mp3"_s, u"song.mp3"_s).ok());
    EXPECT_EQ(t.read(u"E:\\a\\song.mp3"_s), "t");
    EXPECT_FALSE(t.exists(u"E:\\a\\track.mp3"_s));
    // Letter case alone.
    ASSERT_TRUE(fs.renameFile(u"E:\\a\\song.mp3"_s, u"E:\\a\\Song.MP3"_s).ok());
    // The names are read straight from the disk, because a look-up that ignores case could not
    // tell song.mp3 from Song.MP3. Sorting goes by character code, so the capital S comes before
    // the small o.
    QStringList names = QDir(t.host(u"E:\\a"_s)).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Song.MP3"_s, u"other.mp3"_s}));
    // Never over another file.
    EXPECT_EQ(fs.renameFile(u"E:\\a\\Song.MP3"_s, u"OTHER.mp3"_s).number, 58);
    EXPECT_EQ(t.read(u"E:\\a\\other.mp3"_s), "o");
    EXPECT_EQ(t.read(u"E:\\a\\Song.MP3"_s), "t");
    EXPECT_EQ(fs.renameFile(u"E:\\a\\none.mp3"_s, u"x.mp3"_s).number, 53);
    // The drive letter decides: 74 is expected even if the folders behind D: and E: lie on one
    // host file system.
    EXPECT_EQ(fs.renameFile(u"E:\\a\\Song.MP3"_s, u"D:\\x.mp3"_s).number, 74);
    EXPECT_EQ(fs.renameFile(u"E:\\a\\Song.MP3"_s, u"E:\\none\\x.mp3"_s).number, 76);
    ASSERT_TRUE(fs.renameFile(u"E:\\a\\dir"_s, u"Folder"_s).ok());
    EXPECT_TRUE(fs.folderExists(u"E:\\a\\Folder"_s));
    // A rename may change the folder as long as the drive stays the same.
    ASSERT_TRUE(fs.renameFile(u"E:\\a\\Song.MP3"_s, u"E:\\a\\folder\\in.mp3"_s).ok());
    EXPECT_EQ(t.read(u"E:\\a\\Folder\\in.mp3"_s), "t");
}

TEST(FileOps, DeleteAndCreateFolder) {
    TempDrives t({"a/x.mp3", "a/ro.mp3", "a/dir/"});
    auto& fs = t.fs();
    ASSERT_TRUE(fs.deleteFile(u"E:\\A\\X.MP3"_s).ok());
    EXPECT_FALSE(t.exists(u"E:\\a\\x.mp3"_s));
    EXPECT_EQ(fs.deleteFile(u"E:\\a\\x.mp3"_s).number, 53);
    EXPECT_EQ(fs.deleteFile(u"E:\\none\\x.mp3"_s).number, 76);
    // deleteFile does not remove folders, not even an empty one; it answers as if no such file
    // existed.
    EXPECT_EQ(fs.deleteFile(u"E:\\a\\dir"_s).number, 53);
    t.setMode(u"E:\\a\\ro.mp3"_s, 0444);
    // Unix lets a file be deleted whenever its folder is writable, whatever the file's own mode,
    // so this refusal has to be made on purpose.
    EXPECT_EQ(fs.deleteFile(u"E:\\a\\ro.mp3"_s).number, 70);
    EXPECT_TRUE(t.exists(u"E:\\a\\ro.mp3"_s));
    ASSERT_TRUE(fs.clearReadOnly(u"E:\\a\\ro.mp3"_s).ok());
    ASSERT_TRUE(fs.deleteFile(u"E:\\a\\ro.mp3"_s).ok());

    ASSERT_TRUE(fs.createFolder(u"E:\\a\\New"_s).ok());
    EXPECT_TRUE(QFileInfo(t.host(u"E:\\a\\New"_s)).isDir());
    // A case-sensitive disk would accept "new" beside "New"; the existing folder must be found
    // first and reported as 75.
    EXPECT_EQ(fs.createFolder(u"E:\\A\\new\\"_s).number, 75);
    EXPECT_EQ(fs.createFolder(u"E:\\none\\x"_s).number, 76);
}

TEST(FileOps, ACopyReportsItsProgressAndStopsWhenAsked) {
    TempDrives t({"Rock/big.mp3=old"}, "E");
    // 32 shifted by 20 bits is 33554432 bytes, 32 MiB.
    constexpr qint64 size = qint64(32) << 20;
    t.file(u"E:\\Music\\big.mp3"_s, QByteArray(size, 'b'));
    auto& fs = t.fs();

    QList<qint64> done;
    ASSERT_TRUE(fs.copyFile(u"E:\\Music\\big.mp3"_s, u"E:\\Rock\\copy.mp3"_s, [&](qint64 d, qint64 total) {
                      EXPECT_EQ(total, size);
                      // The values are collected and judged after the copy, since how many reports
                      // arrive is not fixed.
                      done << d;
                      return true;
                  }).ok());
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    // The last report need not equal the full size, so completeness is checked on the copied file
    // instead.
    EXPECT_LE(done.last(), size);
    EXPECT_EQ(QFileInfo(t.host(u"E:\\Rock\\copy.mp3"_s)).size(), size);

    // Stopped half-way: the destination is as it was, and nothing is left beside it.
    const di3::platform::FsError e =
        fs.copyFile(u"E:\\Music\\big.mp3"_s, u"E:\\Rock\\"_s, [](qint64, qint64) { return false; });
    // The callback refuses at its first call, and the copy ends with 18, the number for an
    // operation cancelled by the user.
    EXPECT_EQ(e.number, 18);
    EXPECT_EQ(t.read(u"E:\\Rock\\big.mp3"_s), "old");
    EXPECT_TRUE(leftovers(t.host(u"E:\\Rock"_s)).isEmpty());
}
