#include "asnobody.h"
#include "support/tempdrives.h"

#include "platform/hostlookup.h"
#include "platform/hostpaths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using di3::platform::HostLookup;
using di3::platform::HostPaths;

namespace {

// Every path through one look-up, in order, answered as the file system answers it one path at a time.
// Returns the paths whose answers differ.
QStringList differences(di3::platform::FileSystem& fs, const QStringList& paths) {
    QStringList differ;
    const auto lookup = fs.lookup();
    for (const QString& p : paths)
        if (lookup->hostPath(p) != fs.hostPath(p) || lookup->fileExists(p) != fs.fileExists(p))
            differ << p;
    return differ;
}

} // namespace

TEST(Lookup, FoldedNamesFallTogetherExactlyWhenTheNamesCompareEqual) {
    const QByteArray names[] = {
        "Song.mp3", "song.MP3", "SONG.mp3x", "\xC4\x8Cierna", "\xC4\x8DIERNA", "\xC4\x8D" "ierna", "Cierna",
        "\xE2\x84\xAA" "ey", "key", "KEY", // the Kelvin sign folds to k
        "Stra\xC3\x9F" "e", "STRASSE", "strasse", // no 1:2 folding
        "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3", // final sigma
        "\xC7\x85", "\xC7\x84", "\xC7\x86", // title case
        "a\xFF" "b", "A\xFE" "B", "\xF0\x9F\x8E\xB5.mp3", "\xF0\x9F\x8E\xB5.MP3", ""};
    for (const QByteArray& a : names)
        for (const QByteArray& b : names)
            EXPECT_EQ(HostLookup::foldedName(a) == HostLookup::foldedName(b),
                      HostPaths::sameNameIgnoringCase(a.constData(), a.size(), b.constData(), b.size()))
                << a.toStdString() << " / " << b.toStdString();
}

TEST(Lookup, AnswersAsTheFileSystemDoes) {
    TempDrives t({"Music/Song.MP3", "Music/Rock/Live/a.mp3", "\xC4\x8Cierna/\xC5\xA4" "ava.mp3", "dup/Song.mp3",
                  "dup/song.mp3", "dup/SONG.MP3", "file.mp3", "Kelvin/\xE2\x84\xAA" "ey.mp3", "Dir/Sub/",
                  "links/"});
    ASSERT_TRUE(QFile::link(t.host(u"E:\\nowhere.mp3"_s), t.host(u"E:\\links\\Dangling.mp3"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\Music"_s), t.host(u"E:\\links\\ToMusic"_s)));
    QStringList paths{
        u"E:\\Music\\Song.MP3"_s, u"E:\\music\\song.mp3"_s, u"E:\\MUSIC\\ROCK\\live\\A.MP3"_s,
        u"E:\\music\\rock\\missing.mp3"_s, u"E:\\Music\\missing.mp3"_s, u"E:\\music\\nowhere\\a.mp3"_s,
        u"E:\\Nowhere\\deeper\\x.mp3"_s, u"E:\\\u010DIERNA\\\u0165AVA.MP3"_s, u"E:\\dup\\song.mp3"_s,
        u"E:\\dup\\Song.mp3"_s, u"E:\\DUP\\song.mp3"_s, u"E:\\DUP\\Song.mp3"_s,
        u"E:\\DUP\\SONG.MP3"_s, u"E:\\DUP\\sOng.mp3"_s, u"E:\\dup\\sOng.mp3"_s,
        u"E:\\file.mp3\\x"_s, u"E:\\FILE.MP3\\x"_s, u"E:\\FILE.MP3"_s, u"E:\\kelvin\\KEY.mp3"_s,
        u"E:\\links\\DANGLING.mp3"_s, u"E:\\links\\Dangling.mp3"_s, u"E:\\LINKS\\tomusic\\song.mp3"_s,
        u"E:\\links\\ToMusic"_s, u"E:\\dir\\sub"_s, u"E:\\Dir\\Sub\\"_s, u"E:\\"_s, u"E:"_s,
        u"E:\\..\\music\\SONG.mp3"_s, u"E:\\nowhere\\..\\MUSIC\\Rock"_s, u"E:\\music\\\\\\Song.mp3"_s,
        u"Q:\\x.mp3"_s, u"no drive"_s};
    EXPECT_EQ(differences(t.fs(), paths), QStringList());
    std::reverse(paths.begin(), paths.end()); // what one look-up remembers must not change a later answer
    EXPECT_EQ(differences(t.fs(), paths), QStringList());
}

// Past a few names spelled as written in one folder, the folder is listed once and answers the others: as
// their stats would, for names on the disk in that spelling or another, missing ones, links and folders.
TEST(Lookup, AFolderAskedForManyNamesAsWrittenIsListedOnce) {
    TempDrives t({"Album/a.mp3", "Album/b.mp3", "Album/c.mp3", "Album/D.mp3", "Album/e.MP3", "Album/dup.mp3",
                  "Album/DUP.mp3", "Album/Sub/x.mp3"});
    ASSERT_TRUE(QFile::link(t.host(u"E:\\Album\\a.mp3"_s), t.host(u"E:\\Album\\link.mp3"_s)));
    ASSERT_TRUE(QFile::link(t.host(u"E:\\Album\\gone.mp3"_s), t.host(u"E:\\Album\\dangling.mp3"_s)));
    QStringList paths{u"E:\\Album\\a.mp3"_s,     u"E:\\Album\\b.mp3"_s,      u"E:\\Album\\c.mp3"_s,
                      u"E:\\Album\\d.mp3"_s,     u"E:\\Album\\D.mp3"_s,      u"E:\\Album\\missing.mp3"_s,
                      u"E:\\Album\\e.mp3"_s,     u"E:\\Album\\e.MP3"_s,      u"E:\\Album\\dup.mp3"_s,
                      u"E:\\Album\\DUP.mp3"_s,   u"E:\\Album\\Dup.mp3"_s,    u"E:\\Album\\link.mp3"_s,
                      u"E:\\Album\\LINK.mp3"_s,  u"E:\\Album\\dangling.mp3"_s, u"E:\\Album\\Sub"_s,
                      u"E:\\Album\\sub\\X.mp3"_s, u"E:\\Album\\Sub\\x.mp3"_s, u"E:\\Album\\a.mp3\\x"_s};
    EXPECT_EQ(differences(t.fs(), paths), QStringList());
    std::reverse(paths.begin(), paths.end());
    EXPECT_EQ(differences(t.fs(), paths), QStringList());

    const auto lookup = t.fs().lookup();
    for (const char* name : {"a", "b", "c", "D", "missing", "dup", "DUP", "b", "a", "c"})
        (void)lookup->fileExists(u"E:\\Album\\"_s + QLatin1StringView(name) + u".mp3"_s);
    const auto& calls = dynamic_cast<HostLookup&>(*lookup).calls();
    EXPECT_EQ(calls.listings, 1);
    EXPECT_LE(calls.stats, 5); // two names stat'd, the folder, and a first name inside it once it is listed
}

TEST(Lookup, RemembersListingsForOneOperationOnly) {
    TempDrives t({"Music/song.mp3"});
    auto& fs = t.fs();
    const auto lookup = fs.lookup();
    EXPECT_TRUE(lookup->fileExists(u"E:\\MUSIC\\Song.mp3"_s));
    EXPECT_FALSE(lookup->fileExists(u"E:\\MUSIC\\New.mp3"_s));
    t.file(u"E:\\Music\\new.mp3"_s);
    // The operation goes on with the listing it made; an exact spelling is asked of the disk (until many
    // names of the folder have been).
    EXPECT_FALSE(lookup->fileExists(u"E:\\MUSIC\\New.mp3"_s));
    EXPECT_TRUE(lookup->fileExists(u"E:\\Music\\new.mp3"_s));
    // The next operation sees the disk as it is now.
    EXPECT_TRUE(fs.lookup()->fileExists(u"E:\\MUSIC\\New.mp3"_s));
    EXPECT_EQ(fs.lookup()->hostPath(u"E:\\MUSIC\\New.mp3"_s), t.host(u"E:\\Music\\new.mp3"_s));
}

TEST(Lookup, FoldersThatCanBeListedOrSearchedOnly) {
    TempDrives t({"listable/Song.mp3", "searchable/Song.mp3", "open/Song.mp3"});
    ASSERT_TRUE(QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther |
                                                    QFileDevice::ReadOther));
    ASSERT_EQ(::chmod(QFile::encodeName(t.root(u'E')).constData(), 0755), 0);
    t.setMode(u"E:\\listable"_s, 0444);
    t.setMode(u"E:\\searchable"_s, 0111);
    t.setMode(u"E:\\open"_s, 0755);
    const int code = runAsOrdinaryUser([&] {
        const QStringList paths{u"E:\\LISTABLE\\song.mp3"_s, u"E:\\listable\\Song.mp3"_s,
                                u"E:\\SEARCHABLE\\Song.mp3"_s,  u"E:\\SEARCHABLE\\SONG.mp3"_s,
                                u"E:\\OPEN\\song.mp3"_s,        u"E:\\open\\SONG.MP3"_s};
        return differences(t.fs(), paths).isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    t.setMode(u"E:\\listable"_s, 0755); // so that the temporary folder can be removed without root
    t.setMode(u"E:\\searchable"_s, 0755);
}

namespace {

// The answers of one look-up that fetched ahead for all paths, then of one that did not, path by path;
// returns the paths whose answers differ. `afterwards` gets the calls the first one made once it had
// fetched: none, as every answer comes from what was fetched.
QStringList prefetchDifferences(di3::platform::FileSystem& fs, const QStringList& paths, qint64& afterwards) {
    const auto fetched = fs.lookup();
    const auto serial = fs.lookup();
    fetched->prefetch(paths);
    const auto& calls = dynamic_cast<HostLookup&>(*fetched).calls();
    const qint64 before = calls.stats + calls.listings;
    QStringList differ;
    for (const QString& p : paths)
        if (fetched->hostPath(p) != serial->hostPath(p) || fetched->fileExists(p) != serial->fileExists(p))
            differ << p;
    afterwards = calls.stats + calls.listings - before;
    return differ;
}

QStringList sharedFolderPaths() {
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        paths << u"E:\\Music\\Rock\\t%1.mp3"_s.arg(i) << u"E:\\MUSIC\\rock\\T%1.MP3"_s.arg(i)
              << u"E:\\Music\\Rock\\missing%1.mp3"_s.arg(i) << u"E:\\music\\Jazz\\T%1.mp3"_s.arg(i);
    }
    paths << u"E:\\Music\\Rock\\Sub"_s << u"E:\\Music\\Rock\\sub\\x.mp3"_s << u"E:\\Music\\Rock\\link.mp3"_s
          << u"E:\\Music\\Rock\\dangling.mp3"_s << u"E:\\Music\\Rock\\t1.mp3\\x"_s << u"E:\\Gone\\a.mp3"_s
          << u"E:\\links\\gone\\a.mp3"_s << u"E:\\LINKS\\GONE\\b.mp3"_s << u"E:\\links\\tomusic\\rock\\t3.mp3"_s
          << u"E:\\dup\\SONG.mp3"_s << u"E:\\dup\\song.mp3"_s << u"E:\\dup\\Song.mp3"_s << u"Q:\\x.mp3"_s << u"E:\\"_s
          << u"E:\\Music\\Rock\\..\\Jazz\\t2.mp3"_s << u"E:\\MUSIC\\ROCK\\SUB\\x.mp3"_s << u"E:\\music\\rock\\sub\\"_s
          << u"E:\\Music\\\\Rock\\t3.mp3"_s << u"E:\\MUSIC\\\\ROCK\\T4.mp3"_s << u"E:\\Music\\Rock\\t1.mp3\\y\\z.mp3"_s
          << u"E:\\LINKS\\TOMUSIC\\..\\Music\\Jazz\\T6.mp3"_s << u"E:\\Gone\\Deeper\\a.mp3"_s;
    return paths;
}

// Folders of many paths each, in other letters, missing, linked and gone.
void fillSharedFolders(TempDrives& t) {
    for (const QString& f : {u"E:\\Music\\Rock\\Sub"_s, u"E:\\Music\\Jazz"_s, u"E:\\links"_s})
        t.folder(f);
    t.file(u"E:\\dup\\Song.mp3"_s);
    t.file(u"E:\\dup\\song.mp3"_s);
    for (int i = 0; i < 12; ++i) {
        t.file(u"E:\\Music\\Rock\\t%1.mp3"_s.arg(i));
        if (i % 2 == 0)
            t.file(u"E:\\Music\\Jazz\\t%1.mp3"_s.arg(i));
    }
    EXPECT_TRUE(QFile::link(t.host(u"E:\\Music\\Rock\\t2.mp3"_s), t.host(u"E:\\Music\\Rock\\link.mp3"_s)));
    EXPECT_TRUE(QFile::link(t.host(u"E:\\nowhere.mp3"_s), t.host(u"E:\\Music\\Rock\\dangling.mp3"_s)));
    EXPECT_TRUE(QFile::link(t.host(u"E:\\nowhere"_s), t.host(u"E:\\links\\gone"_s))); // a folder gone
    EXPECT_TRUE(QFile::link(t.host(u"E:\\Music"_s), t.host(u"E:\\links\\ToMusic"_s)));
}

} // namespace

// On a share a look-up fetches what a playlist's paths need on several threads before they are asked;
// what it answers stays what the serial look-up answers, in any order of the paths.
TEST(Lookup, FetchedAheadAnswersAsTheSerialLookUp) {
    TempDrives t;
    fillSharedFolders(t);
    QStringList paths = sharedFolderPaths();
    for (int pass = 0; pass < 2; ++pass) {
        qint64 afterwards = -1;
        EXPECT_EQ(prefetchDifferences(t.fs(), paths, afterwards), QStringList()) << pass;
        EXPECT_EQ(afterwards, 0) << pass;
        std::reverse(paths.begin(), paths.end());
    }
}

TEST(Lookup, FetchedAheadAnswersAsTheSerialLookUpInFoldersThatCannotBeReadOrSearched) {
    TempDrives t;
    fillSharedFolders(t);
    ASSERT_TRUE(
        QFile::setPermissions(t.root(), QFile::permissions(t.root()) | QFileDevice::ExeOther | QFileDevice::ReadOther));
    ASSERT_EQ(::chmod(QFile::encodeName(t.root(u'E')).constData(), 0755), 0);
    for (const QString& f : {u"E:\\Music"_s, u"E:\\Music\\Rock"_s, u"E:\\Music\\Jazz"_s, u"E:\\dup"_s})
        t.setMode(f, 0755);
    t.setMode(u"E:\\Music\\Rock"_s, 0444); // listable, not searchable
    t.setMode(u"E:\\Music\\Jazz"_s, 0111); // searchable, not listable
    t.setMode(u"E:\\dup"_s, 0);
    const int code = runAsOrdinaryUser([&] {
        qint64 afterwards = -1;
        const QStringList differ = prefetchDifferences(t.fs(), sharedFolderPaths(), afterwards);
        return differ.isEmpty() && afterwards == 0 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    for (const QString& f : {u"E:\\Music\\Rock"_s, u"E:\\Music\\Jazz"_s, u"E:\\dup"_s})
        t.setMode(f, 0755);
}

// More folders than a look-up keeps open: the calls beyond start from further up and answer alike.
TEST(Lookup, FetchedAheadAnswersAsTheSerialLookUpPastTheFoldersItKeepsOpen) {
    TempDrives t;
    QStringList paths;
    for (int a = 0; a < 30; ++a) {
        for (int b = 0; b < 12; ++b) {
            const QString album = u"E:\\Music\\Artist %1\\Album %2\\"_s.arg(a).arg(b);
            t.file(album + u"Track.mp3"_s);
            paths << album + u"Track.mp3"_s << album.toUpper() + u"track.mp3"_s << album + u"missing.mp3"_s;
        }
    }
    qint64 afterwards = -1;
    EXPECT_EQ(prefetchDifferences(t.fs(), paths, afterwards), QStringList());
    EXPECT_EQ(afterwards, 0);
}
