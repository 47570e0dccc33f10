/*
 * Checks what the file system reports about files and how it reads and replaces them, on real
 * files in temporary drives. Where the drive layer cannot make what a test needs, such as FIFOs,
 * sockets, device links, times or modes, the test makes it with host calls on the translated path
 * and then asks through the drive path. Failures are compared by number, and several tests also
 * look at the output buffer or the folder afterwards, since a refused call must not leave old data
 * or temporary files behind.
 */
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// The temporary names start with a dot, so without the Hidden filter this list would be empty
// whatever was left behind.
QStringList leftovers(const QString& hostFolder) {
    return QDir(hostFolder).entryList({u".di3-*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System);
}
} // namespace

TEST(Queries, FileAndNormalFileExistence) {
    TempDrives t({"a/song.mp3", "a/.hidden.mp3", "a/folder.mp3/", ".cfg/x.mp3"});
    auto& fs = t.fs();
    EXPECT_TRUE(fs.fileExists(u"E:\\a\\song.mp3"_s));
    EXPECT_TRUE(fs.normalFileExists(u"E:\\a\\song.mp3"_s));
    EXPECT_TRUE(fs.fileExists(u"E:\\a\\.hidden.mp3"_s));
    // A normal file is one that is not hidden, and a leading dot in its own name is what hides it.
    EXPECT_FALSE(fs.normalFileExists(u"E:\\a\\.hidden.mp3"_s));
    EXPECT_FALSE(fs.fileExists(u"E:\\a\\folder.mp3"_s));
    EXPECT_FALSE(fs.normalFileExists(u"E:\\a\\folder.mp3"_s));
    EXPECT_TRUE(fs.folderExists(u"E:\\a\\folder.mp3"_s));
    EXPECT_FALSE(fs.fileExists(u"E:\\a\\none.mp3"_s));
    // A file in a hidden folder is itself a normal file.
    EXPECT_TRUE(fs.normalFileExists(u"E:\\.cfg\\x.mp3"_s));
}

TEST(Queries, OnlyARegularFileIsAFile) {
    // A FIFO, a socket, a device and links to them exist as names, but no file is there for any look-up.
    TempDrives t({"a/song.mp3"});
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\a\\fifo.mp3"_s)).constData(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(t.host(u"E:\\a\\sock.mp3"_s));
    // Strictly less leaves room for the closing null, which the zeroed address supplies. A long
    // temporary folder path fails here instead of overrunning sun_path.
    ASSERT_LT(size_t(sockPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
    // Binding creates the socket's name in the folder, and closing the descriptor does not remove
    // it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, t.host(u"E:\\a\\null.mp3"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\a\\fifo.mp3"_s), t.host(u"E:\\a\\tofifo.mp3"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\a\\song.mp3"_s), t.host(u"E:\\a\\tosong.mp3"_s)));
    auto& fs = t.fs();
    // The separate look-up object answers the same question by another route, so both have to
    // agree on each name.
    const std::unique_ptr<di3::platform::PathLookup> lookup = fs.lookup();
    for (const char* name :
         {"song.mp3", "tosong.mp3", "fifo.mp3", "sock.mp3", "null.mp3", "tofifo.mp3", "SONG.MP3", "FIFO.MP3"}) {
        const QString path = u"E:\\a\\"_s + QString::fromUtf8(name);
        // The expected answer comes from the name: song.mp3, tosong.mp3 and SONG.MP3 are files,
        // the other five are not. A link counts as what it points to.
        const bool file = QString::fromUtf8(name).contains(u"song"_s, Qt::CaseInsensitive);
        EXPECT_EQ(fs.fileExists(path), file) << name;
        EXPECT_EQ(fs.normalFileExists(path), file) << name;
        EXPECT_EQ(lookup->fileExists(path), file) << name;
        EXPECT_FALSE(fs.folderExists(path)) << name;
    }
    // Walks are told which entries are no files.
    QStringList special;
    ASSERT_TRUE(fs.listFolder(u"E:\\a"_s, [&](const di3::platform::DirEntry& e) {
                      // The flag follows links too: null.mp3 and tofifo.mp3 are reported, while
                      // tosong.mp3 is not.
                      if (e.special)
                          special.append(e.name);
                      return true;
                  }).ok());
    // A folder listing has no promised order, so the names are sorted before the comparison.
    special.sort();
    EXPECT_EQ(special, (QStringList{u"fifo.mp3"_s, u"null.mp3"_s, u"sock.mp3"_s, u"tofifo.mp3"_s}));
}

TEST(Queries, SizeDatesAndAttributes) {
    TempDrives t({"a/song.mp3=0123456789", "a/.secret.mp3=x"});
    auto& fs = t.fs();
    // TempDrives has already made the file by now, so the time is set back five seconds to cover
    // its making.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    QFile f(t.host(u"E:\\a\\song.mp3"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Both dates are whole seconds, so they compare equal even where the file system keeps no
    // fractions. They also lie years before the file's making, so a creation date taken from
    // either would fail the check below.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1'000'000'000);
    const QDateTime accessed = QDateTime::fromSecsSinceEpoch(1'100'000'000);
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    ASSERT_TRUE(f.setFileTime(accessed, QFileDevice::FileAccessTime));
    f.close();

    auto info = fs.info(u"E:\\A\\SONG.MP3"_s);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, 10);
    EXPECT_EQ(info->modified, modified);
    EXPECT_EQ(info->accessed, accessed);
    // Birth time where the file system keeps it, else the change time: either way, the file's making.
    EXPECT_GE(info->created, before);
    EXPECT_LE(info->created, QDateTime::currentDateTime().addSecs(5));
    EXPECT_FALSE(info->folder);
    EXPECT_FALSE(info->readOnly);
    EXPECT_FALSE(info->hidden);
    EXPECT_FALSE(info->system);

    t.setMode(u"E:\\a\\song.mp3"_s, 0444);
    info = fs.info(u"E:\\a\\song.mp3"_s);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->readOnly);
    ASSERT_TRUE(fs.clearReadOnly(u"E:\\a\\song.mp3"_s).ok());
    EXPECT_FALSE(fs.info(u"E:\\a\\song.mp3"_s)->readOnly);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(t.host(u"E:\\a\\song.mp3"_s)).constData(), &st), 0);
    // 0444 with the owner's 0200 added is 0644; giving write access to everyone would show as
    // 0666.
    EXPECT_EQ(st.st_mode & 0777, 0644u); // only the owner's write bit is added

    info = fs.info(u"E:\\a\\.secret.mp3"_s);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->hidden);
    EXPECT_FALSE(fs.info(u"E:\\a\\none.mp3"_s));
    EXPECT_EQ(fs.clearReadOnly(u"E:\\a\\none.mp3"_s).number, 53);

    info = fs.info(u"E:\\a"_s);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->folder);
    // The host may give a folder a size of its own, often 4096, but callers are to see 0.
    EXPECT_EQ(info->size, 0);
}

TEST(Queries, ReadTail) {
    QByteArray big(300, 'a');
    // The T's fill bytes 172 to 299 of 300, exactly the last 128. A tail that started one byte
    // early would bring in an "a".
    big.replace(172, 128, QByteArray(128, 'T'));
    TempDrives t;
    t.file(u"E:\\big.mp3"_s, big);
    t.file(u"E:\\small.mp3"_s, "abc");
    QByteArray out;
    ASSERT_TRUE(t.fs().readTail(u"E:\\big.mp3"_s, 128, out).ok());
    EXPECT_EQ(out, QByteArray(128, 'T'));
    // A file shorter than the requested tail is returned whole, without an error, and replaces the
    // 128 bytes from the call before.
    ASSERT_TRUE(t.fs().readTail(u"E:\\small.mp3"_s, 128, out).ok());
    EXPECT_EQ(out, "abc");
    // Asking for nothing succeeds, and must still clear the "abc" left in the buffer.
    ASSERT_TRUE(t.fs().readTail(u"E:\\small.mp3"_s, 0, out).ok());
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(t.fs().readTail(u"E:\\none.mp3"_s, 128, out).number, 53);
}

// A FIFO or a device behind a playlist's name would hang a reader or never end.
TEST(Queries, ReadingRefusesFilesThatAreNotRegular) {
    TempDrives t;
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\pipe.m3u"_s)).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, t.host(u"E:\\zero.mp3"_s)));
    for (const QString& path : {u"E:\\pipe.m3u"_s, u"E:\\zero.mp3"_s}) {
        // The buffer starts filled so that the check below proves a refused read empties it. A
        // caller that ignores the error then cannot take old bytes for the file's content.
        QByteArray out("old");
        EXPECT_EQ(t.fs().readFile(path, out).number, 75) << path.toStdString();
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(t.fs().readTail(path, 128, out).number, 75) << path.toStdString();
    }
}

TEST(Queries, WriteFileCreatesAndReplacesAtomically) {
    TempDrives t({"Lists/Old.m3u=old\r\n"});
    auto& fs = t.fs();
    ASSERT_TRUE(fs.writeFile(u"E:\\Lists\\new.m3u"_s, "a.mp3\r\n").ok());
    EXPECT_EQ(t.read(u"E:\\Lists\\new.m3u"_s), "a.mp3\r\n");

    // Another spelling of an existing file replaces that file, keeping its name and mode.
    t.setMode(u"E:\\Lists\\Old.m3u"_s, 0640);
    // The new content has to go to the name found on disk: using the asked spelling would leave
    // OLD.M3U beside Old.m3u.
    ASSERT_TRUE(fs.writeFile(u"E:\\lists\\OLD.M3U"_s, "b.mp3\r\n").ok());
    EXPECT_EQ(t.read(u"E:\\Lists\\Old.m3u"_s), "b.mp3\r\n");
    EXPECT_FALSE(t.exists(u"E:\\Lists\\OLD.M3U"_s));
    // 0640 gives the owner read and write and the group read. Qt adds the User flags for whoever
    // runs the test, here the file's owner.
    EXPECT_EQ(QFile::permissions(t.host(u"E:\\Lists\\Old.m3u"_s)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
                  QFileDevice::ReadGroup);

    // A read-only file is refused, whoever runs the program, and kept.
    t.setMode(u"E:\\Lists\\Old.m3u"_s, 0444);
    // Renaming a new file over an old one needs write permission on the folder, not on the file,
    // so the system would not stop this. The mode has to be checked on its own.
    EXPECT_EQ(fs.writeFile(u"E:\\Lists\\Old.m3u"_s, "c").number, 70);
    EXPECT_EQ(t.read(u"E:\\Lists\\Old.m3u"_s), "b.mp3\r\n");

    // A missing folder and an unmapped drive both give 76, while a folder standing where the file
    // should go gives 70, like a read-only file.
    EXPECT_EQ(fs.writeFile(u"E:\\Missing\\x.m3u"_s, "c").number, 76);
    EXPECT_EQ(fs.writeFile(u"E:\\Lists"_s, "c").number, 70);
    EXPECT_EQ(fs.writeFile(u"Q:\\x.m3u"_s, "c").number, 76);
    // This comes last so that it covers the successful saves and the refused ones alike.
    EXPECT_TRUE(leftovers(t.host(u"E:\\Lists"_s)).isEmpty());
}
