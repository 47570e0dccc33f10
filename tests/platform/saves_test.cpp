#include "asnobody.h"
#include "support/childprocess.h"
#include "support/syscalltrap.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using ReadOnly = di3::platform::FileSystem::ReadOnly;
using di3::platform::FsError;

namespace {

QStringList entriesOf(const QString& hostFolder) {
    return QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The start time of a process as its stat gives it (field 22).
QByteArray startOf(pid_t pid) {
    QFile f(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19);
}

mode_t modeOf(const QString& host) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(host).constData(), &st), 0) << host.toStdString();
    return st.st_mode;
}

} // namespace

TEST(Saves, FailedReplaceOfReadOnlyFileKeepsItsMode) {
    TmpfsMount tmpfs("64k");
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    TempDrives t;
    t.mapDrive(u'R', tmpfs.path());
    t.file(u"R:\\list.m3u"_s, "old.mp3\r\n");
    t.setMode(u"R:\\list.m3u"_s, 0444);
    auto& fs = t.fs();

    EXPECT_EQ(fs.writeFile(u"R:\\list.m3u"_s, "new.mp3\r\n").number, 70); // refused unless asked to replace
    EXPECT_EQ(fs.writeFile(u"R:\\list.m3u"_s, QByteArray(512 * 1024, 'W'), ReadOnly::Replace).number, 61);
    EXPECT_EQ(t.read(u"R:\\list.m3u"_s), "old.mp3\r\n");
    EXPECT_EQ(modeOf(t.host(u"R:\\list.m3u"_s)) & 07777, 0444u);
    EXPECT_EQ(entriesOf(tmpfs.path()), QStringList{u"list.m3u"_s});

    ASSERT_TRUE(fs.writeFile(u"R:\\list.m3u"_s, "new.mp3\r\n", ReadOnly::Replace).ok());
    EXPECT_EQ(t.read(u"R:\\list.m3u"_s), "new.mp3\r\n");
    EXPECT_EQ(modeOf(t.host(u"R:\\list.m3u"_s)) & 07777, 0644u); // the replaced file is no longer read-only
}

TEST(Saves, DevicesAndFifosAreRefusedAndKept) {
    TempDrives t({"real.m3u=real\r\n", "src.mp3=src"});
    const QByteArray fifo = QFile::encodeName(t.host(u"E:\\fifo.m3u"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(t.host(u"E:\\fifo.m3u"_s), t.host(u"E:\\tofifo.m3u"_s)));
    QStringList targets{u"E:\\fifo.m3u"_s, u"E:\\tofifo.m3u"_s};
    // A device node of our own (the null device's numbers) rather than a link to the system's.
    const QByteArray device = QFile::encodeName(t.host(u"E:\\null.m3u"_s));
    if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        ASSERT_TRUE(QFile::link(t.host(u"E:\\null.m3u"_s), t.host(u"E:\\tonull.m3u"_s)));
        targets << u"E:\\null.m3u"_s << u"E:\\tonull.m3u"_s;
    }
    auto& fs = t.fs();
    for (const QString& target : targets) {
        const mode_t before = modeOf(t.host(target));
        EXPECT_EQ(fs.writeFile(target, "a.mp3\r\n").number, 75) << target.toStdString();
        EXPECT_EQ(fs.writeFile(target, "a.mp3\r\n", ReadOnly::Replace).number, 75) << target.toStdString();
        EXPECT_EQ(fs.copyFile(u"E:\\src.mp3"_s, target).number, 75) << target.toStdString();
        EXPECT_EQ(fs.moveFile(u"E:\\src.mp3"_s, target).number, 75) << target.toStdString();
        EXPECT_EQ(modeOf(t.host(target)), before) << target.toStdString();
    }
    EXPECT_EQ(t.read(u"E:\\src.mp3"_s), "src");
    EXPECT_EQ(entriesOf(t.root(u'E')).size(), 2 + targets.size());

    // A link to a regular file is written through and stays a link.
    ASSERT_TRUE(QFile::link(t.host(u"E:\\real.m3u"_s), t.host(u"E:\\link.m3u"_s)));
    ASSERT_TRUE(fs.writeFile(u"E:\\link.m3u"_s, "new\r\n").ok());
    EXPECT_EQ(t.read(u"E:\\real.m3u"_s), "new\r\n");
    EXPECT_TRUE(S_ISLNK(modeOf(t.host(u"E:\\link.m3u"_s))));
}

// The rule of the kernel's protected links, for every write: a link is followed when it belongs to the
// writer or to the owner of its folder, and what it names lies on a mapped drive; otherwise the write is
// refused as access denied and nothing changes. Checked as root and as an ordinary user (nobody).
TEST(Saves, LinksAreFollowedOnlyWhereTheProtectedLinksRuleLets) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's links needs root";
    constexpr uid_t nobody = 65534, other = 65533;
    TempDrives t({"E:lists/own.m3u", "E:lists/src.mp3=src", "E:shared/", "E:nobodys/"});
    const QString e = t.root(u'E');
    const QString outside = t.root() + u"/outside/secret.m3u"_s; // on no drive
    ASSERT_TRUE(QDir().mkpath(t.root() + u"/outside"_s));
    // Everything may be written by everyone, so that only the rule can refuse.
    for (const QString& folder : QStringList{t.root(), e, t.root() + u"/outside"_s, e + u"/lists"_s, e + u"/nobodys"_s})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(e + u"/shared"_s).constData(), 01777), 0); // as /tmp is
    ASSERT_EQ(::chown(QFile::encodeName(e + u"/nobodys"_s).constData(), nobody, nobody), 0);
    const auto plant = [&](const QString& link, const QString& to, uid_t owner) {
        const QByteArray path = QFile::encodeName(e + link);
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), path.constData()), 0);
        ASSERT_EQ(::lchown(path.constData(), owner, owner), 0);
    };
    const QString own = e + u"/lists/own.m3u"_s;
    plant(u"/lists/off.m3u"_s, outside, 0);                        // root's, off the drives
    plant(u"/lists/mine.m3u"_s, own, 0);                           // root's, in root's folder
    plant(u"/shared/planted.m3u"_s, own, nobody);                  // nobody's, in root's sticky folder
    plant(u"/shared/other.m3u"_s, own, other);                     // a third user's there
    plant(u"/nobodys/his.m3u"_s, own, nobody);                     // nobody's, in nobody's folder
    plant(u"/lists/chain.m3u"_s, e + u"/shared/planted.m3u"_s, 0); // root's, on to nobody's
    struct Case {
        const char16_t* target;
        bool asRoot;   // followed by root
        bool asNobody; // followed by nobody
    };
    const Case cases[] = {
        {u"E:\\lists\\off.m3u", false, false},     {u"E:\\lists\\mine.m3u", true, true},
        {u"E:\\shared\\planted.m3u", false, true}, {u"E:\\shared\\other.m3u", false, false},
        {u"E:\\nobodys\\his.m3u", true, true},     {u"E:\\lists\\chain.m3u", false, true},
    };
    for (const Case& c : cases) {
        const QString target = QString::fromUtf16(c.target);
        for (const bool root : {true, false}) {
            for (const QString& file : {own, outside}) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("old") == 3);
                f.close();
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
            }
            const auto write = [&] {
                auto& fs = t.fs();
                const int written = fs.writeFile(target, "new").number;
                const int copied = fs.copyFile(u"E:\\lists\\src.mp3"_s, target).number;
                return written == copied ? written : 100 + written;
            };
            const int code = root ? write() : runAsOrdinaryUser(write);
            const bool followed = root ? c.asRoot : c.asNobody;
            const std::string what = target.toStdString() + (root ? " as root" : " as nobody");
            EXPECT_EQ(code, followed ? 0 : 70) << what;
            EXPECT_EQ(t.read(u"E:\\lists\\own.m3u"_s), followed ? "src" : "old") << what;
            QFile secret(outside);
            ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
            EXPECT_EQ(secret.readAll(), "old") << what;
            EXPECT_TRUE(QFileInfo(e + target.mid(2).replace(u'\\', u'/')).isSymLink()) << what;
        }
    }
}

TEST(Saves, KilledSaveLeavesNoFileBehind) {
    // The file size limit kills the writer (SIGXFSZ) in the middle of writing the new content.
    TempDrives t({"lists/a.m3u=old\r\n"});
    const int code = runInChild([&] {
        const struct rlimit noCore{0, 0};
        const struct rlimit small{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)t.fs().writeFile(u"E:\\lists\\a.m3u"_s, QByteArray(1024 * 1024, 'x'));
        (void)t.fs().writeFile(u"E:\\lists\\b.m3u"_s, QByteArray(1024 * 1024, 'x'));
        return 0;
    });
    EXPECT_EQ(code, 100 + SIGXFSZ);
    EXPECT_EQ(entriesOf(t.host(u"E:\\lists"_s)), QStringList{u"a.m3u"_s});
    EXPECT_EQ(t.read(u"E:\\lists\\a.m3u"_s), "old\r\n");
}

TEST(Saves, WhatAKilledWriterLeftIsRemovedByTheNextSaveThere) {
    TempDrives t({"lists/a.m3u=old\r\n", "lists/b.m3u=b\r\n"});
    const QString folder = t.host(u"E:\\lists"_s);
    const struct rlimit noCore{0, 0};
    // Killed as it renames its complete temporary file into place.
    const int atRename = runInChild([&] {
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (!killAtRename())
            return 1;
        (void)t.fs().writeFile(u"E:\\lists\\a.m3u"_s, "new\r\n");
        return 0;
    });
    if (atRename == 1)
        GTEST_SKIP() << "no system call filters here";
    ASSERT_EQ(atRename, 100 + SIGSYS);
    const auto leftovers = [&] {
        QStringList left = entriesOf(folder);
        left.removeAll(u"a.m3u"_s);
        left.removeAll(u"b.m3u"_s);
        return left;
    };
    const QStringList first = leftovers();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(t.read(u"E:\\lists\\"_s + first[0]), "new\r\n");
    // Where the file system has no unnamed files, killed in the middle of writing; this later writer
    // removes what the first one left.
    const int midWrite = runInChild([&] {
        const struct rlimit small{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        if (!noUnnamedFiles())
            return 1;
        (void)t.fs().writeFile(u"E:\\lists\\b.m3u"_s, QByteArray(1024 * 1024, 'x'));
        return 0;
    });
    ASSERT_EQ(midWrite, 100 + SIGXFSZ);
    const QStringList left = leftovers();
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_NE(left, first);
    EXPECT_EQ(t.read(u"E:\\lists\\a.m3u"_s), "old\r\n");
    EXPECT_EQ(t.read(u"E:\\lists\\b.m3u"_s), "b\r\n");

    // ".di3-<system>-<pid>-<start>-XXXXXX.tmp": temporary files this save must leave alone are those of
    // this live process, of another live one, of another system and of an unknown owner.
    const QStringList parts = left[0].split(u'-');
    ASSERT_EQ(parts.size(), 5) << left[0].toStdString();
    const QString system = parts[1];
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::alarm(60); // gone in any case
        ::pause();
        ::_exit(0);
    }
    const auto name = [&](const QString& sys, pid_t pid, const QByteArray& start, const char* xs) {
        const QStringList fields{u".di3"_s, sys, QString::number(pid), QString::fromLatin1(start),
                                 QString::fromLatin1(xs) + u".tmp"_s};
        return fields.join(u'-');
    };
    QByteArray otherStart;
    for (int i = 0; i < 1000 && otherStart.isEmpty(); ++i)
        otherStart = startOf(other);
    const QByteArray myStart = startOf(::getpid());
    const QStringList kept{
        name(system, ::getpid(), myStart, "aaaaaa"),
        name(system, other, otherStart, "bbbbbb"),
        name(u"000000000000"_s, 999999, "1", "cccccc"),
        u".di3-dddddd.tmp"_s,
    };
    // A process id that went to a process started at another time: its writer is gone.
    const QString reused = name(system, ::getpid(), QByteArray::number(myStart.toLongLong() + 1), "eeeeee");
    for (const QString& n : kept + QStringList{reused})
        t.file(u"E:\\lists\\"_s + n, "temp");

    ASSERT_TRUE(t.fs().writeFile(u"E:\\lists\\b.m3u"_s, "b2\r\n").ok());
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    QStringList expected = kept + QStringList{u"a.m3u"_s, u"b.m3u"_s}; // the second leftover went too
    expected.sort();
    QStringList now = entriesOf(folder);
    now.sort();
    EXPECT_EQ(now, expected);
    EXPECT_EQ(t.read(u"E:\\lists\\b.m3u"_s), "b2\r\n");
}

// A disk that fails (EIO) or is full (ENOSPC) as the new content is written, flushed or renamed into place:
// the failure is reported, the old file is as it was, the source of a copy or a move too, and no
// temporary file is left, with unnamed files and without them. The move on one file system is a rename.
TEST(Saves, AFailedWriteFlushOrRenameIsReportedAndChangesNothing) {
    TmpfsMount tmpfs("64k");
    TempDrives t({"lists/a.m3u=old\r\n", "src.mp3=src"});
    if (tmpfs.mounted())
        t.mapDrive(u'R', tmpfs.path());
    using Operation = std::function<FsError(di3::platform::FileSystem&)>;
    struct Case {
        const char* name;
        Operation run;
        QList<Trapped> fails; // the calls whose failure it meets
        bool acrossDrives = false;
    };
    const QList<Case> cases{
        {"save",
         [](auto& fs) { return fs.writeFile(u"E:\\lists\\a.m3u"_s, "new\r\n"); },
         {Trapped::Write, Trapped::Fsync, Trapped::Rename}},
        {"copy",
         [](auto& fs) { return fs.copyFile(u"E:\\src.mp3"_s, u"E:\\lists\\a.m3u"_s); },
         {Trapped::Write, Trapped::Fsync, Trapped::Rename}},
        {"move", [](auto& fs) { return fs.moveFile(u"E:\\src.mp3"_s, u"E:\\lists\\a.m3u"_s); }, {Trapped::Rename}},
        {"move across drives",
         [](auto& fs) { return fs.moveFile(u"R:\\src.mp3"_s, u"E:\\lists\\a.m3u"_s); },
         {Trapped::Write, Trapped::Fsync},
         true},
    };
    const struct rlimit noCore { 0, 0 };
    for (const Case& c : cases) {
        if (c.acrossDrives && !tmpfs.mounted())
            continue;
        if (c.acrossDrives)
            t.file(u"R:\\src.mp3"_s, "src");
        for (const Trapped call : c.fails)
            for (const int err : {EIO, ENOSPC})
                for (const bool unnamed : {true, false}) {
                    const std::string what = std::string(c.name) + " " + std::to_string(int(call)) + " " +
                                             std::to_string(err) + (unnamed ? "" : " named");
                    const int code = runInChild([&] {
                        ::setrlimit(RLIMIT_CORE, &noCore);
                        if ((!unnamed && !noUnnamedFiles()) || !failAt(call, err))
                            return 255;
                        return c.run(t.fs()).number;
                    });
                    if (code == 255)
                        GTEST_SKIP() << "no system call filters here";
                    EXPECT_EQ(code, err == EIO ? di3::platform::fserr::DeviceIo : di3::platform::fserr::DiskFull)
                        << what;
                    EXPECT_EQ(t.read(u"E:\\lists\\a.m3u"_s), "old\r\n") << what;
                    EXPECT_EQ(entriesOf(t.host(u"E:\\lists"_s)), QStringList{u"a.m3u"_s}) << what;
                    EXPECT_EQ(t.read(c.acrossDrives ? u"R:\\src.mp3"_s : u"E:\\src.mp3"_s), "src") << what;
                }
        if (c.acrossDrives) {
            EXPECT_EQ(entriesOf(tmpfs.path()), QStringList{u"src.mp3"_s});
        }
    }
}
