/*
 * Checks the way between drive paths such as `E:\Music\Song.MP3` and paths on the host, in both
 * directions. Most tests seed a temporary drive through TempDrives, ask its file system in another
 * spelling, and compare the answer with the host path of the seeded name. Missing things are told
 * apart by error number, so the numbers are part of what callers may rely on. The last test gives
 * HostPaths made-up folders, since translation there works on text and needs no files.
 */
#include "platform/hostpaths.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;

TEST(Paths, ExactAndCaseInsensitiveLookups) {
    TempDrives t({"Music/Song.MP3=x", "Music/Rock/Live/a.mp3", "Čierna/Ťava.mp3"});
    auto& fs = t.fs();
    EXPECT_EQ(fs.hostPath(u"E:\\Music\\Song.MP3"_s), t.host(u"E:\\Music\\Song.MP3"_s));
    EXPECT_EQ(fs.hostPath(u"E:\\music\\song.mp3"_s), t.host(u"E:\\Music\\Song.MP3"_s));
    EXPECT_EQ(fs.hostPath(u"e:\\MUSIC\\rock\\LIVE\\A.Mp3"_s), t.host(u"E:\\Music\\Rock\\Live\\a.mp3"_s));
    // Folding has to reach past ASCII: Č and č are different two-byte sequences in UTF-8, so
    // comparing with only A to Z folded would miss both the folder and the file.
    EXPECT_EQ(fs.hostPath(u"E:\\čIERNA\\ťAVA.MP3"_s), t.host(u"E:\\Čierna\\Ťava.mp3"_s));
    EXPECT_TRUE(fs.fileExists(u"E:\\music\\song.mp3"_s));
    EXPECT_TRUE(fs.folderExists(u"E:\\music"_s));
    EXPECT_TRUE(fs.folderExists(u"E:\\music\\"_s));
    EXPECT_FALSE(fs.fileExists(u"E:\\music"_s)); // a folder is not a file
    QByteArray bytes;
    EXPECT_TRUE(fs.readFile(u"E:\\MUSIC\\SONG.MP3"_s, bytes).ok());
    EXPECT_EQ(bytes, "x");
}

// All three names fold to the same key, so a look-up that stopped at the first folded match could
// return "upper" for each request. The exact spelling has to be tried first.
TEST(Paths, ExactSpellingWinsOverOtherCase) {
    TempDrives t({"a/Song.mp3=upper", "a/song.mp3=lower", "a/SONG.MP3=shout"});
    QByteArray bytes;
    ASSERT_TRUE(t.fs().readFile(u"E:\\a\\song.mp3"_s, bytes).ok());
    EXPECT_EQ(bytes, "lower");
    ASSERT_TRUE(t.fs().readFile(u"E:\\a\\SONG.MP3"_s, bytes).ok());
    EXPECT_EQ(bytes, "shout");
}

TEST(Paths, DotsAndSeparators) {
    TempDrives t({"Music/Song.MP3", "Rock/"});
    auto& fs = t.fs();
    const QString song = t.host(u"E:\\Music\\Song.MP3"_s);
    EXPECT_EQ(fs.hostPath(u"E:\\Rock\\..\\Music\\Song.MP3"_s), song);
    EXPECT_EQ(fs.hostPath(u"E:\\rock\\..\\music\\.\\song.mp3"_s), song);
    EXPECT_EQ(fs.hostPath(u"E:\\..\\..\\Music\\Song.MP3"_s), song); // never above the drive's folder
    EXPECT_EQ(fs.hostPath(u"E:\\\\Music//Song.MP3"_s), song);
    // ".." is taken away by the text, as Windows does, even when the folder before it does not exist.
    EXPECT_EQ(fs.hostPath(u"E:\\Nowhere\\..\\Music\\Song.MP3"_s), song);
    // The kernel would look up Nowhere before applying "..", and fail. The existence check
    // therefore has to use the reduced path too, not the text as it was asked.
    EXPECT_TRUE(fs.fileExists(u"E:\\Nowhere\\..\\Music\\Song.MP3"_s));
}

TEST(Paths, DriveRoot) {
    TempDrives t({"Music/"});
    auto& fs = t.fs();
    EXPECT_EQ(fs.hostPath(u"E:\\"_s), t.root(u'E'));
    // A bare drive letter, in either case and without a separator, means the drive's root and not
    // a current folder on it.
    EXPECT_EQ(fs.hostPath(u"e:"_s), t.root(u'E'));
    EXPECT_TRUE(fs.folderExists(u"E:\\"_s));
    EXPECT_TRUE(fs.hasSubfolders(u"E:\\"_s));
    EXPECT_EQ(fs.drivePath(t.root(u'E')), u"E:\\"_s);
    const auto info = fs.info(u"E:\\"_s);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->folder);
    EXPECT_FALSE(info->hidden);
}

TEST(Paths, MissingDriveAndMissingFiles) {
    TempDrives t({"Music/Song.MP3"});
    auto& fs = t.fs();
    // Without a mapped drive letter there is no host path: neither a leading backslash nor a
    // relative name falls back to some default drive.
    EXPECT_FALSE(fs.hostPath(u"Q:\\Music"_s));
    EXPECT_FALSE(fs.hostPath(u"\\Music"_s));
    EXPECT_FALSE(fs.hostPath(u"Music"_s));
    EXPECT_FALSE(fs.fileExists(u"Q:\\Music\\Song.MP3"_s));
    EXPECT_FALSE(fs.isDriveReady(u"Q:"_s));
    EXPECT_TRUE(fs.isDriveReady(u"E:"_s));
    QByteArray bytes;
    // An unmapped drive gives 76, the same as a missing folder. A mapped drive whose folder is
    // gone gives 71 instead, as the next test shows.
    EXPECT_EQ(fs.readFile(u"Q:\\a.mp3"_s, bytes).number, 76);
    EXPECT_EQ(fs.listFolder(u"Q:\\"_s, [](const auto&) { return true; }).number, 76);

    // The existing part is matched, the rest kept as written.
    EXPECT_EQ(fs.hostPath(u"E:\\music\\New.mp3"_s), t.root(u'E') + u"/Music/New.mp3"_s);
    // Matching stops at the first name that does not exist: music becomes Music, while Sub and
    // New.mp3 stay as asked. This lets a caller create a file under the spelling it chose.
    EXPECT_EQ(fs.hostPath(u"E:\\music\\Sub\\New.mp3"_s), t.root(u'E') + u"/Music/Sub/New.mp3"_s);
    // If only the last name is missing the number is 53; if a folder on the way is missing, as Sub
    // is below, it is 76. Reading a folder as a file also counts as 53.
    EXPECT_EQ(fs.readFile(u"E:\\music\\New.mp3"_s, bytes).number, 53);
    EXPECT_EQ(fs.readFile(u"E:\\music\\Sub\\New.mp3"_s, bytes).number, 76);
    EXPECT_EQ(fs.readFile(u"E:\\Music"_s, bytes).number, 53);
}

TEST(Paths, DriveWhoseFolderIsGoneIsNotReady) {
    TempDrives t;
    t.mapDrive(u'G', t.root() + u"/gone"_s);
    EXPECT_FALSE(t.fs().isDriveReady(u"G:\\"_s));
    QByteArray bytes;
    EXPECT_EQ(t.fs().readFile(u"G:\\a.mp3"_s, bytes).number, 71);
    EXPECT_EQ(t.fs().listFolder(u"G:\\"_s, [](const auto&) { return true; }).number, 71);
}

TEST(Paths, HostToDrivePathTakesLongestDriveFolder) {
    TempDrives t({"Music/Rock/a.mp3"});
    // D: now lies inside E:, so a host path below Music belongs to both drives and the longer
    // folder has to win.
    t.mapDrive(u'D', t.root(u'E') + u"/Music"_s);
    auto& fs = t.fs();
    EXPECT_EQ(fs.drivePath(t.root(u'E') + u"/Music/Rock/a.mp3"_s), u"D:\\Rock\\a.mp3"_s);
    // Musicals begins with the same letters as Music, but a drive's folder matches whole names
    // only, so this stays on E:.
    EXPECT_EQ(fs.drivePath(t.root(u'E') + u"/Musicals/x"_s), u"E:\\Musicals\\x"_s);
    // The dots are reduced before the drive is chosen. Matching the raw text would pick D: for a
    // path that really lies in E:\Rock.
    EXPECT_EQ(fs.drivePath(t.root(u'E') + u"/Music/../Rock/./b"_s), u"E:\\Rock\\b"_s);
    EXPECT_FALSE(fs.drivePath(t.root() + u"/elsewhere"_s));
    // A backslash inside a host name would read as a separator in a drive path and point
    // elsewhere, so such a name has no drive path.
    EXPECT_FALSE(fs.drivePath(t.root(u'E') + u"/back\\slash"_s));
    EXPECT_EQ(fs.drivePath(t.root(u'E') + u"/Music/"_s), u"D:\\"_s);
}

TEST(Paths, NamesWithBackslashCannotBeReached) {
    TempDrives t({"a/plain.mp3"});
    QFile odd(t.root(u'E') + u"/a/odd\\name.mp3"_s); // one host name holding a backslash
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.close();
    QStringList names;
    ASSERT_TRUE(t.fs()
                    .listFolder(u"E:\\a"_s,
                                [&](const auto& e) {
                                    names << e.name;
                                    return true;
                                })
                    .ok());
    EXPECT_EQ(names, QStringList{u"plain.mp3"_s});
    // The asked text splits into a folder "odd" and a file "name.mp3", neither of which exists, so
    // the odd file cannot be found by accident.
    EXPECT_FALSE(t.fs().fileExists(u"E:\\a\\odd\\name.mp3"_s));
}

TEST(Paths, TranslatesTheTextAlone) {
    // F: is mapped to the host's root, whose path already ends in a slash: joining must give
    // "/x/y" and not "//x/y".
    const di3::platform::HostPaths paths({{u'E', u"/r"_s}, {u'F', u"/"_s}});
    // The longer rows put dots, doubled separators and non-ASCII letters around the block edge.
    // Counted after "E:\", `abcdef\.` is eight characters and x the ninth, so whether the dot is a
    // whole name or starts ".x" shows only beyond them.
    const std::pair<QString, const char*> cases[] = {
        {u"E:\\Music\\Song.mp3"_s, "/r/Music/Song.mp3"},
        {u"E:/Music/Song.mp3"_s, "/r/Music/Song.mp3"},
        {u"E:\\Music/x\\Song.mp3"_s, "/r/Music/x/Song.mp3"},
        {u"E:\\\\Music\\\\Song.mp3"_s, "/r/Music/Song.mp3"},
        {u"E:\\Music\\"_s, "/r/Music"},
        {u"E:Music\\a"_s, "/r/Music/a"},
        {u"E:\\.hidden\\a."_s, "/r/.hidden/a."},
        {u"E:\\...\\a"_s, "/r/.../a"},
        {u"E:\\a\\.\\b\\..\\c"_s, "/r/a/c"},
        {u"E:\\a\\.."_s, "/r"},
        {u"E:\\"_s, "/r"},
        {u"E:"_s, "/r"},
        {u"E:\\x"_s, "/r/x"},
        {u"F:\\x\\y"_s, "/x/y"},
        {u"F:\\"_s, "/"},
        {u"E:\\Čierna\\a"_s, "/r/\xC4\x8Cierna/a"},
        // The same across the eight characters a time the common path is copied in.
        {u"E:\\abcdef\\.x"_s, "/r/abcdef/.x"},
        {u"E:\\abcdef\\\\x"_s, "/r/abcdef/x"},
        {u"E:\\abcdefg\\.\\x"_s, "/r/abcdefg/x"},
        {u"E:\\abcdefghijklmn\\.."_s, "/r"},
        {u"E:\\abcdefghijklmnop\\"_s, "/r/abcdefghijklmnop"},
        {u"E:\\abcdefghij\\Čierna"_s, "/r/abcdefghij/\xC4\x8Cierna"},
        {u"E:\\Music\\Artist 001\\album 0\\Track 000 Title.mp3"_s, "/r/Music/Artist 001/album 0/Track 000 Title.mp3"},
    };
    for (const auto& [path, host] : cases) {
        di3::platform::HostPath out;
        // Old content in the result shows that translate replaces it rather than appending.
        out.host = "left over";
        ASSERT_TRUE(paths.translate(path, out)) << path.toStdString();
        EXPECT_EQ(out.host, QByteArray(host)) << path.toStdString();
    }
    di3::platform::HostPath out;
    // Host calls end a path at the first null character, so this would name "/r/a", a different
    // file. The second case has ten letters before the null, past the first eight characters.
    EXPECT_FALSE(paths.translate(QString(u"E:\\a"_s + QChar(0) + u"b"_s), out));
    EXPECT_FALSE(paths.translate(QString(u"E:\\abcdefghij"_s + QChar(0) + u"b"_s), out));
    EXPECT_FALSE(paths.translate(u"G:\\a"_s, out));
}
