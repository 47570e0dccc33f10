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
    const QByteArray path = QFile::encodeName(root) + '/' + bytes;
    if (folder) {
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
    const WithoutPrivileges asUser;

    const QString undecodable = di3::platform::hostText("t\xe9.mp3");
    Relinker r({u"E:\\old\\song.mp3"_s, u"E:\\old\\later.mp3"_s, u"E:\\old\\kept.mp3"_s, u"E:\\old\\dangling.mp3"_s,
                u"E:\\old\\"_s + undecodable});
    ASSERT_TRUE(r.walk(t.fs(), u"E:\\tree"_s).ok());
    r.decide();
    EXPECT_FALSE(r.walkStopped());
    const QString song = r.found(0);
    EXPECT_EQ(song, u"E:\\tree\\"_s + di3::platform::hostText("caf\xe9") + u"\\song.mp3"_s);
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
    EXPECT_TRUE(r.candidates(0).isEmpty());
    EXPECT_EQ(r.found(1), u"E:\\tree\\A.MP3"_s);
    EXPECT_EQ(r.how(2), RelinkHow::None);
    EXPECT_EQ(r.how(3), RelinkHow::None);
    // Letter case is ignored in names and extensions alike, from A to Z and no further ('@' and '`' differ).
    EXPECT_EQ(r.how(4), RelinkHow::Extension);
    EXPECT_EQ(r.found(4), u"E:\\tree\\Loud.WAV"_s);
    EXPECT_EQ(r.how(5), RelinkHow::Extension);
    EXPECT_EQ(r.found(5), u"E:\\tree\\soft.WMA"_s);
    EXPECT_EQ(r.found(6), u"E:\\tree\\Zed.mp3"_s);
    EXPECT_EQ(r.how(7), RelinkHow::None);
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
    const qsizetype y = tied.indexOf(u"E:\\new\\y\\01.mp3"_s);
    ASSERT_GE(y, 0);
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
    control.stop = [&] { return ++asked == 2; };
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
    r.decide({false, true});
    EXPECT_EQ(r.how(0), RelinkHow::None);
    EXPECT_EQ(r.how(1), RelinkHow::Ambiguous); // the present entry's folder settles nothing
}
