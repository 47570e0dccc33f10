// What a copy or a move does with its source: kinds of file that are not regular files, holes, and a source
// that changes while it is copied; and the destination's mode on every way a file action can fail.
#include "asnobody.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <future>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using di3::platform::CopyProgress;
using di3::platform::FsError;
using ReadOnly = di3::platform::FileSystem::ReadOnly;

namespace {

// The Hidden and System filters matter here: they also list dot-named leftovers, FIFOs, device
// nodes and broken links, which a plain listing would pass over. Sorting lets two listings be
// compared with ==.
QStringList entriesOf(const QString& hostFolder) {
    QStringList names =
        QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Uses lstat, so a link is described itself and not its target. A failed call is recorded as a
// test failure and the zeroed struct is returned.
struct stat statOf(const QString& host) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(host).constData(), &st), 0) << host.toStdString();
    return st;
}

// Runs a copy or move on a thread for at most ten seconds, far below a hang of the suite. One that has not
// ended by then is made to end (its progress says stop; a FIFO it waits on gets a writer that closes at
// once), and `ended` is false.
FsError bounded(const std::function<FsError(const CopyProgress&)>& action, const QString& fifo, bool& ended) {
    // Captured by reference in the progress callback on the other thread. That is sound because
    // the function returns only through result.get(), after the action has ended.
    std::atomic<bool> stop{false};
    const CopyProgress progress = [&stop](qint64, qint64) { return !stop; };
    // The async policy is needed: a deferred task would never become ready in wait_for, and the
    // loop below would not end.
    auto result = std::async(std::launch::async, [&] { return action(progress); });
    ended = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) {
        stop = true;
        // Repeated because the action may reach its open of the FIFO only after an earlier try.
        // O_NONBLOCK makes the open fail at once when no reader is waiting, instead of blocking
        // this thread too. With an empty name the open just fails, and the loop waits for the stop
        // to be seen.
        while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return result.get();
}

// A file of `size` bytes with `marks` written at their offsets and holes elsewhere.
QByteArray sparseFile(const QString& host, qint64 size, const QList<std::pair<qint64, QByteArray>>& marks) {
    QFile f(host);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Growing the file this way writes no data, so what the marks do not cover stays a hole. Holes
    // read back as zeros, which is why the expected bytes start out as zeros.
    EXPECT_TRUE(f.resize(size));
    QByteArray expected(qsizetype(size), '\0');
    for (const auto& [at, bytes] : marks) {
        EXPECT_TRUE(f.seek(at));
        EXPECT_EQ(f.write(bytes), bytes.size());
        expected.replace(qsizetype(at), bytes.size(), bytes);
    }
    return expected;
}

} // namespace

TEST(Sources, WhatIsNotARegularFileIsRefusedBeforeAnythingOpens) {
    TmpfsMount tmpfs;
    TempDrives t({"src/", "dst/old.mp3=old"});
    if (tmpfs.mounted())
        t.mapDrive(u'R', tmpfs.path());
    const QString fifo = t.host(u"E:\\src\\f.mp3"_s);
    // Opening a FIFO for reading blocks until a writer comes, and reading /dev/zero never reaches
    // an end. An action that opened one of these sources would hang, hence the bounded runs below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(fifo, t.host(u"E:\\src\\tofifo.mp3"_s)));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, t.host(u"E:\\src\\z.mp3"_s)));
    QStringList sources{u"E:\\src\\f.mp3"_s, u"E:\\src\\tofifo.mp3"_s, u"E:\\src\\z.mp3"_s};
    // A device node of our own (the zero device's numbers), where this process may make one.
    if (::mknod(QFile::encodeName(t.host(u"E:\\src\\dev.mp3"_s)).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        sources << u"E:\\src\\dev.mp3"_s;
    // A folder, where the source's name would be added, and an existing file that would be
    // replaced. The tmpfs adds a target on another file system, where a move cannot be a plain
    // rename.
    QStringList targets{u"E:\\dst\\"_s, u"E:\\dst\\old.mp3"_s};
    if (tmpfs.mounted())
        targets << u"R:\\"_s;
    auto& fs = t.fs();
    // Taken once all the sources exist, so the later comparison catches both a source that a move
    // took away and a file left behind.
    const QStringList before = entriesOf(t.host(u"E:\\src"_s));

    for (const QString& source : sources) {
        for (const QString& target : targets) {
            // With the device node and the tmpfs there are 4 sources, 3 targets and 2 actions, so
            // 24 runs; with neither there are 3 * 2 * 2 = 12.
            for (const bool move : {false, true}) {
                SCOPED_TRACE(QString(source + u" -> " + target + (move ? u" (move)" : u" (copy)")).toStdString());
                bool ended = false;
                const FsError e = bounded(
                    [&](const CopyProgress& p) {
                        return move ? fs.moveFile(source, target, p, ReadOnly::Replace)
                                    : fs.copyFile(source, target, p, ReadOnly::Replace);
                    },
                    fifo, ended);
                // Checked apart from the number, since an action that bounded() had to stop can
                // also come back with an error.
                EXPECT_TRUE(ended) << "the action did not end";
                EXPECT_EQ(e.number, 75);
                EXPECT_EQ(entriesOf(t.host(u"E:\\src"_s)), before);
                EXPECT_EQ(entriesOf(t.host(u"E:\\dst"_s)), QStringList{u"old.mp3"_s});
                EXPECT_EQ(t.read(u"E:\\dst\\old.mp3"_s), "old");
                if (tmpfs.mounted()) {
                    EXPECT_TRUE(entriesOf(tmpfs.path()).isEmpty());
                }
            }
        }
    }
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
}

TEST(Sources, HolesStayHolesInACopyAndAMove) {
    TmpfsMount tmpfs("1m"); // holds the copy only when its holes stay holes
    TempDrives t({"src/", "dst/"});
    if (tmpfs.mounted())
        t.mapDrive(u'R', tmpfs.path());
    // 64 MiB, or 67108864 bytes. The marks below sit at 0, 33554432 and 67108860 and hold 4 +
    // 100000 + 4 = 100008 bytes of real data.
    constexpr qint64 size = qint64(64) << 20;
    const QString source = t.host(u"E:\\src\\s.mp3"_s);
    const QByteArray expected =
        sparseFile(source, size, {{0, "head"}, {size / 2, QByteArray(100000, 'm')}, {size - 4, "tail"}});
    auto& fs = t.fs();
    QStringList targets{u"E:\\dst\\copy.mp3"_s};
    if (tmpfs.mounted())
        targets << u"R:\\copy.mp3"_s;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const FsError e = fs.copyFile(u"E:\\src\\s.mp3"_s, target);
        ASSERT_TRUE(e.ok()) << e.description.toStdString();
        EXPECT_EQ(t.read(target), expected);
        // st_blocks counts units of 512 bytes whatever the file system's block size. The limit of
        // 1 MiB is 2048 units, and a copy with its holes written out would take 131072. The
        // comparison of contents cannot show this, as holes and written zeros read the same.
        EXPECT_LT(qint64(statOf(t.host(target)).st_blocks) * 512, qint64(1) << 20);
    }
    // Comes after the copies because the move takes the source away. copy.mp3 is still on the
    // tmpfs, so both files must fit into its 1m together.
    if (tmpfs.mounted()) {
        ASSERT_TRUE(fs.moveFile(u"E:\\src\\s.mp3"_s, u"R:\\moved.mp3"_s).ok());
        EXPECT_EQ(t.read(u"R:\\moved.mp3"_s), expected);
        EXPECT_FALSE(t.exists(u"E:\\src\\s.mp3"_s));
    }
}

TEST(Sources, ASourceCutShortWhileItIsCopiedFailsAndKeepsTheDestination) {
    TempDrives t({"src/", "dst/a.mp3=old"});
    t.file(u"E:\\src\\a.mp3"_s, QByteArray(24 << 20, 'a'));
    auto& fs = t.fs();
    for (const QString& target : {u"E:\\dst\\a.mp3"_s, u"E:\\dst\\new.mp3"_s}) {
        SCOPED_TRACE(target.toStdString());
        // Written anew for each target, because the pass before left the source cut to 1 MiB.
        t.file(u"E:\\src\\a.mp3"_s, QByteArray(24 << 20, 'a'));
        bool cut = false;
        // The callback cuts the source from 24 MiB to 1 MiB and then keeps returning true, so the
        // failure has to come from the copy noticing the change and not from a stop. If the resize
        // fails, the next call tries again.
        const FsError e = fs.copyFile(u"E:\\src\\a.mp3"_s, target, [&](qint64, qint64) {
            if (!cut)
                cut = QFile::resize(t.host(u"E:\\src\\a.mp3"_s), 1 << 20);
            return true;
        });
        ASSERT_TRUE(cut);
        EXPECT_EQ(e.number, 75);
        EXPECT_TRUE(e.description.contains(u"zmenil"_s)) << e.description.toStdString();
        // Holds for both targets: new.mp3 must not appear, not even in part, and no temporary file
        // may stay.
        EXPECT_EQ(entriesOf(t.host(u"E:\\dst"_s)), QStringList{u"a.mp3"_s});
        EXPECT_EQ(t.read(u"E:\\dst\\a.mp3"_s), "old");
    }
}

TEST(Sources, AMoveAcrossFileSystemsKeepsAFileThatTookTheSourcesName) {
    TmpfsMount tmpfs;
    // A second file system is essential, since only there does a move have to copy the data and
    // then remove the source by its name.
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t({"src/a.mp3=copied", "src/b.mp3=newcomer"});
    t.mapDrive(u'R', tmpfs.path());
    auto& fs = t.fs();
    // Told of the last byte after the copy was checked, just before it takes its name.
    const FsError e = fs.moveFile(u"E:\\src\\a.mp3"_s, u"R:\\"_s, [&](qint64 done, qint64 total) {
        // This must come true only once per move: a second rename would find b.mp3 gone and record
        // a failure.
        if (done == total) {
            EXPECT_EQ(::rename(QFile::encodeName(t.host(u"E:\\src\\b.mp3"_s)).constData(),
                               QFile::encodeName(t.host(u"E:\\src\\a.mp3"_s)).constData()),
                      0);
        }
        return true;
    });
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(t.read(u"E:\\src\\a.mp3"_s), "newcomer");
    // The copy stays although the move reports an error. The rename replaced the original a.mp3,
    // so this is the last place its contents exist.
    EXPECT_EQ(t.read(u"R:\\a.mp3"_s), "copied");
}

TEST(Sources, AFileUnderAnotherProgramsLeaseIsCopiedOnceItLetsGoAndAStopIsSeenMeanwhile) {
    TempDrives t({"src/a.mp3=leased", "dst/"});
    const QByteArray source = QFile::encodeName(t.host(u"E:\\src\\a.mp3"_s));
    // Held as a file server holds it: an open by another is told to wait until the lease is let go.
    const auto before = ::signal(SIGIO, SIG_IGN); // the lease holder's notice
    // SIGIO is ignored before the lease is taken, because its default action ends the process and
    // the kernel sends it when another open meets the lease. An open from this same process counts
    // as another, so copyFile meets it too.
    const int lease = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lease, 0);
    if (::fcntl(lease, F_SETLEASE, F_WRLCK) != 0) {
        ::close(lease);
        ::signal(SIGIO, before);
        GTEST_SKIP() << "no leases here";
    }
    auto& fs = t.fs();
    bool ended = false;
    // The copy gets its own callback, which says stop from the first call, in place of the one
    // from bounded(). The lease is still held, so the stop must be noticed while the copy waits.
    FsError e = bounded(
        [&](const CopyProgress&) { return fs.copyFile(u"E:\\src\\a.mp3"_s, u"E:\\dst\\"_s, [](qint64, qint64) { return false; }); },
        {}, ended);
    EXPECT_TRUE(ended) << "the copy did not end";
    EXPECT_EQ(e.number, 18);
    EXPECT_TRUE(entriesOf(t.host(u"E:\\dst"_s)).isEmpty());

    bool letGo = false;
    e = bounded(
        [&](const CopyProgress&) {
            // The lease is let go only from inside the callback, so the copy can succeed only if
            // it reports progress while it waits. letGo is written on the other thread and read
            // after bounded() has collected the result, so it needs no lock.
            return fs.copyFile(u"E:\\src\\a.mp3"_s, u"E:\\dst\\"_s, [&](qint64, qint64) {
                if (!letGo)
                    letGo = ::fcntl(lease, F_SETLEASE, F_UNLCK) == 0;
                return true;
            });
        },
        {}, ended);
    EXPECT_TRUE(ended) << "the copy did not end";
    EXPECT_TRUE(letGo);
    EXPECT_TRUE(e.ok()) << e.description.toStdString();
    EXPECT_EQ(t.read(u"E:\\dst\\a.mp3"_s), "leased");
    ::close(lease);
    ::signal(SIGIO, before);
}

// Every way a copy, move or delete of a read-only file fails leaves its mode (and contents) as they were.
TEST(Sources, AFailedFileActionKeepsTheReadOnlyMode) {
    TmpfsMount tmpfs("64k");
    TempDrives t({"src/new.mp3=new", "src/big.mp3=", "dst/ro.mp3=old", "locked/ro.mp3=old"});
    t.file(u"E:\\src\\big.mp3"_s, QByteArray(512 * 1024, 'B')); // far more than the tmpfs holds
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\src\\f.mp3"_s)).constData(), 0644), 0);
    if (tmpfs.mounted()) {
        t.mapDrive(u'R', tmpfs.path());
        t.file(u"R:\\ro.mp3"_s, "old");
        t.setMode(u"R:\\ro.mp3"_s, 0444);
    }
    // Reachable by the ordinary user, who may not change the locked folder.
    ASSERT_TRUE(QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther));
    for (const char* p : {"E:\\", "E:\\src", "E:\\dst"})
        ASSERT_EQ(::chmod(QFile::encodeName(t.host(QString::fromUtf8(p))).constData(), 0755), 0);
    t.setMode(u"E:\\src\\new.mp3"_s, 0644);
    t.setMode(u"E:\\dst\\ro.mp3"_s, 0444);
    t.setMode(u"E:\\locked\\ro.mp3"_s, 0444);
    t.setMode(u"E:\\locked"_s, 0555);
    auto& fs = t.fs();

    // `file` is the one whose mode and contents must survive the action, and `number` is the error
    // expected. The actions capture the test's locals by reference and run only in the loop below.
    struct Case {
        const char* what;
        const char* file;
        std::function<FsError()> action;
        int number;
    };
    const QList<Case> cases{
        {"copy stopped", "E:\\dst\\ro.mp3",
         [&] { return fs.copyFile(u"E:\\src\\big.mp3"_s, u"E:\\dst\\ro.mp3"_s, [](qint64, qint64) { return false; },
                                  ReadOnly::Replace); },
         18},
        {"copy of a FIFO", "E:\\dst\\ro.mp3",
         [&] {
             bool ended = false;
             const FsError e = bounded(
                 [&](const CopyProgress& p) {
                     return fs.copyFile(u"E:\\src\\f.mp3"_s, u"E:\\dst\\ro.mp3"_s, p, ReadOnly::Replace);
                 },
                 t.host(u"E:\\src\\f.mp3"_s), ended);
             EXPECT_TRUE(ended) << "the copy did not end";
             return e;
         },
         75},
        {"copy onto a full disk", "R:\\ro.mp3",
         [&] { return fs.copyFile(u"E:\\src\\big.mp3"_s, u"R:\\ro.mp3"_s, {}, ReadOnly::Replace); }, 61},
        {"move onto a full disk", "R:\\ro.mp3",
         [&] { return fs.moveFile(u"E:\\src\\big.mp3"_s, u"R:\\ro.mp3"_s, {}, ReadOnly::Replace); }, 61},
        {"copy into a folder the user may not change", "E:\\locked\\ro.mp3",
         [&] {
             // The action hands back just the error's number, which is wrapped in an FsError again
             // to fit Case. The ordinary user is needed because mode 0555 on the folder does not
             // hold back root.
             return FsError{runAsOrdinaryUser([&] {
                 return fs.copyFile(u"E:\\src\\new.mp3"_s, u"E:\\locked\\ro.mp3"_s, {}, ReadOnly::Replace).number;
             })};
         },
         70},
        {"delete in a folder the user may not change", "E:\\locked\\ro.mp3",
         [&] {
             return FsError{runAsOrdinaryUser(
                 [&] { return fs.deleteFile(u"E:\\locked\\ro.mp3"_s, ReadOnly::Replace).number; })};
         },
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = QString::fromUtf8(c.file);
        if (file.startsWith(u'R') && !tmpfs.mounted())
            continue;
        EXPECT_EQ(c.action().number, c.number);
        // The mask drops the file type bits from st_mode and leaves the permissions to compare.
        EXPECT_EQ(statOf(t.host(file)).st_mode & 07777, 0444u);
        EXPECT_EQ(t.read(file), "old");
    }
    // big.mp3 was also the source of the failed move, which must not have removed or shortened it.
    EXPECT_EQ(t.read(u"E:\\src\\big.mp3"_s).size(), 512 * 1024);

    // And when they succeed, the read-only file goes.
    ASSERT_TRUE(fs.copyFile(u"E:\\src\\new.mp3"_s, u"E:\\dst\\ro.mp3"_s, {}, ReadOnly::Replace).ok());
    EXPECT_EQ(t.read(u"E:\\dst\\ro.mp3"_s), "new");
    EXPECT_EQ(statOf(t.host(u"E:\\dst\\ro.mp3"_s)).st_mode & 07777, 0644u);
    // Deleting a file needs write permission on its folder, not on the file, so the folder is
    // unlocked first while ro.mp3 stays at 0444.
    t.setMode(u"E:\\locked"_s, 0755);
    ASSERT_TRUE(fs.deleteFile(u"E:\\locked\\ro.mp3"_s, ReadOnly::Replace).ok());
    EXPECT_FALSE(t.exists(u"E:\\locked\\ro.mp3"_s));
}
