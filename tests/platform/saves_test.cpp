#include "support/childprocess.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using ReadOnly = di3::platform::FileSystem::ReadOnly;

namespace {

QStringList entriesOf(const QString& hostFolder) {
    return QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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
