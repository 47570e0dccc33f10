/*
 * Checks what listing a folder delivers: the entries with their attributes, the order, early
 * stopping, and the errors for folders that are missing or unreadable. Each test builds a tree,
 * adds links where needed and passes a visitor that receives one entry at a time and returns
 * whether to go on. The walk and pseudo file system tests rest on walkable(), which tells a caller
 * which folders it may enter without looping or straying into system trees.
 */
#include "asnobody.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQueue>

#include <dirent.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using di3::platform::DirEntry;

namespace {

// A failed listing is recorded as a test failure here, but the entries received so far are still
// returned.
QList<DirEntry> list(di3::platform::FileSystem& fs, const QString& folder) {
    QList<DirEntry> entries;
    const auto e = fs.listFolder(folder, [&](const DirEntry& d) {
        entries.append(d);
        return true;
    });
    EXPECT_TRUE(e.ok()) << e.number << " " << e.description.toStdString();
    return entries;
}

// Reads the folder directly, without sorting, to give the order that the listing is compared with.
// A folder that cannot be opened gives an empty list.
QStringList readdirOrder(const QString& host) {
    QStringList names;
    DIR* d = ::opendir(QFile::encodeName(host).constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d))
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
            names << QString::fromUtf8(e->d_name);
    ::closedir(d);
    return names;
}

} // namespace

TEST(Listing, EntriesInFileSystemOrderWithAttributes) {
    TempDrives t({"m/b.mp3", "m/A.mp3", "m/.hidden.mp3", "m/Sub/", "m/.Hid/", "m/z.m3u", "m/c.wav"});
    ASSERT_TRUE(QFile::link(t.host(u"E:\\m\\Sub"_s), t.host(u"E:\\m\\link"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\m\\b.mp3"_s), t.host(u"E:\\m\\filelink.mp3"_s)));
    const QList<DirEntry> entries = list(t.fs(), u"E:\\M\\"_s);
    QStringList names;
    for (const DirEntry& e : entries) {
        names << e.name;
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.shortName, e.name);
        EXPECT_EQ(e.hidden, e.name.startsWith(u'.'));
        EXPECT_FALSE(e.system);
        EXPECT_FALSE(e.pseudoFs);
        // A link to a folder counts as a folder and as a link at once; only walkable() tells it
        // from a real one.
        EXPECT_EQ(e.folder, e.name == u"Sub" || e.name == u".Hid" || e.name == u"link");
        EXPECT_EQ(e.symlink, e.name == u"link" || e.name == u"filelink.mp3");
        EXPECT_EQ(e.walkable(), e.name == u"Sub" || e.name == u".Hid");
    }
    EXPECT_EQ(names, readdirOrder(t.host(u"E:\\m"_s)));
    // Seven entries were created and two links added. The count guards against both lists being
    // short in the same way.
    EXPECT_EQ(names.size(), 9);
}

TEST(Listing, VisitorStopsEarly) {
    TempDrives t({"m/a", "m/b", "m/c"});
    int seen = 0;
    // The visitor returns true for the first entry and false for the second, so the third is not
    // delivered. Stopping this way is no error.
    EXPECT_TRUE(t.fs().listFolder(u"E:\\m"_s, [&](const DirEntry&) { return ++seen < 2; }).ok());
    EXPECT_EQ(seen, 2);
}

TEST(Listing, HasSubfolders) {
    TempDrives t({"files/a.mp3", "files/b.mp3", "hidden/.x/", "linked/", "deep/a/b/", "target/"});
    auto& fs = t.fs();
    ASSERT_TRUE(QFile::link(t.host(u"E:\\target"_s), t.host(u"E:\\linked\\to"_s)));
    EXPECT_FALSE(fs.hasSubfolders(u"E:\\files\\"_s));
    // Hidden subfolders count, and so does a link to a folder in the next line, although a walk
    // would not enter it.
    EXPECT_TRUE(fs.hasSubfolders(u"E:\\hidden\\"_s));
    EXPECT_TRUE(fs.hasSubfolders(u"E:\\linked"_s));
    EXPECT_TRUE(fs.hasSubfolders(u"E:\\DEEP\\"_s));
    EXPECT_FALSE(fs.hasSubfolders(u"E:\\deep\\a\\b\\"_s));
    // A file, a missing folder and an unknown drive all give a plain false, with no error to tell
    // them apart.
    EXPECT_FALSE(fs.hasSubfolders(u"E:\\files\\a.mp3"_s));
    EXPECT_FALSE(fs.hasSubfolders(u"E:\\none\\"_s));
    EXPECT_FALSE(fs.hasSubfolders(u"Q:\\"_s));
}

TEST(Listing, MissingFolderAndFileAreNotFolders) {
    TempDrives t({"a.mp3"});
    auto ignore = [](const DirEntry&) { return true; };
    EXPECT_EQ(t.fs().listFolder(u"E:\\none\\"_s, ignore).number, 76);
    // An existing file gives the same 76 as a missing folder.
    EXPECT_EQ(t.fs().listFolder(u"E:\\a.mp3"_s, ignore).number, 76);
}

TEST(Listing, FolderWithoutReadPermission) {
    TempDrives t({"locked/a.mp3", "locked/sub/", "open/b.mp3"});
    t.setMode(u"E:\\locked"_s, 0);
    // The temporary folder must be reachable by the ordinary user the check runs as.
    ASSERT_TRUE(QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther |
                                                    QFileDevice::ReadOther));
    // The parent of the locked folder must stay searchable, or folderExists below would fail for
    // the wrong reason.
    ASSERT_EQ(::chmod(QFile::encodeName(t.root(u'E')).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(t.host(u"E:\\open"_s)).constData(), 0755), 0);
    const int code = runAsOrdinaryUser([&] {
        auto& fs = t.fs();
        int seen = 0;
        // The comma expression counts the entry and then returns true; the count must stay 0, as
        // no entry may arrive before the error.
        const auto e = fs.listFolder(u"E:\\locked"_s, [&](const DirEntry&) { return ++seen, true; });
        if (e.number != 70 || seen != 0)
            return 1;
        if (fs.hasSubfolders(u"E:\\locked"_s))
            return 2;
        // Finding out that a folder exists needs search permission only on its parent, so mode 0
        // on the folder itself does not hide it.
        if (!fs.folderExists(u"E:\\locked"_s))
            return 3;
        // A case-insensitive look-up below it cannot list it either: nothing is found, nothing breaks.
        if (fs.fileExists(u"E:\\locked\\A.MP3"_s))
            return 4;
        // This positive case shows that the child can reach the tree at all; without it, the "not
        // found" just above would prove little.
        if (!fs.fileExists(u"E:\\OPEN\\B.mp3"_s))
            return 5;
        return 0;
    });
    EXPECT_EQ(code, 0);
    t.setMode(u"E:\\locked"_s, 0755); // so that the temporary folder can be removed without root
}

TEST(Listing, WalkDoesNotFollowLinkLoops) {
    TempDrives t({"top/a.mp3", "top/sub/b.mp3", "top/sub/deeper/c.mp3"});
    // The first link leads from the deepest folder back to the top, the second from a folder to
    // itself.
    ASSERT_TRUE(QFile::link(t.host(u"E:\\top"_s), t.host(u"E:\\top\\sub\\deeper\\loop"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\top\\sub"_s), t.host(u"E:\\top\\sub\\self"_s)));
    auto& fs = t.fs();
    // A breadth-first walk as the folder scan makes it, entering only walkable folders.
    QQueue<QString> queue{{u"E:\\top\\"_s}};
    QStringList files;
    int folders = 0;
    // The limit turns an endless walk into a failed count: a walk that followed the links would
    // stop at 100 folders instead of 3.
    while (!queue.isEmpty() && folders < 100) {
        const QString folder = queue.dequeue();
        ++folders;
        (void)fs.listFolder(folder, [&](const DirEntry& e) {
            // Folder links fall through both branches: they are neither listed as files nor
            // queued. The backslash added on queueing lets the next round join names directly.
            if (!e.folder)
                files << folder + e.name;
            else if (e.walkable())
                queue.enqueue(folder + e.name + u'\\');
            return true;
        });
    }
    // The three are top, sub and deeper, each entered once.
    EXPECT_EQ(folders, 3);
    files.sort();
    EXPECT_EQ(files, (QStringList{u"E:\\top\\a.mp3"_s, u"E:\\top\\sub\\b.mp3"_s, u"E:\\top\\sub\\deeper\\c.mp3"_s}));
}

TEST(Listing, PseudoFileSystemsAreMarked) {
    if (!QFile::exists(u"/proc/self"_s))
        GTEST_SKIP() << "no /proc on this machine";
    TempDrives t;
    // Mapping C: to the host's root brings the real /proc into a listing.
    t.mapDrive(u'C', u"/"_s);
    bool sawProc = false;
    bool sawUsr = false;
    ASSERT_TRUE(t.fs().listFolder(u"C:\\"_s, [&](const DirEntry& e) {
                          if (e.name == u"proc") {
                              sawProc = true;
                              EXPECT_TRUE(e.pseudoFs);
                              EXPECT_FALSE(e.walkable());
                          }
                          if (e.name == u"usr") {
                              sawUsr = true;
                              // An ordinary folder beside /proc must stay walkable, so the mark
                              // belongs to the single entry and not to the whole drive.
                              EXPECT_TRUE(e.walkable());
                          }
                          return true;
                      }).ok());
    // The checks inside the visitor run only if the entry turns up; these flags keep the test from
    // passing when it does not.
    EXPECT_TRUE(sawProc);
    EXPECT_TRUE(sawUsr);
}
