// Playlists that cross between this program and players on other systems: M3U8, XSPF, host paths.
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/file_list.h"
#include "core/folder_scan.h"
#include "core/media.h"
#include "core/playlist_convert.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/portable_playlist.h"
#include "core/text_codec.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

#include "support/tempdrives.h"

#include <QMap>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// Keeps the order and drops the entry numbers, so that a whole playlist can be compared with a
// plain list.
QStringList texts(const PlaylistEntries& entries) {
    QStringList out;
    for (const PlaylistEntry& e : entries)
        out.append(e.text);
    return out;
}

// An ID3v1 tag in windows-1250 ("\xC8" is Č, "\xE1" is á).
QByteArray id3(const QByteArray& title, const QByteArray& artist) {
    // 3 + 30 + 30 + 30 + 4 + 31 = 128 bytes, the fixed size of the tag. Title and artist are
    // padded differently, so a reader has to cut off zeros as well as spaces.
    QByteArray tag = "TAG" + title.leftJustified(30, '\0') + artist.leftJustified(30, ' ') + QByteArray(30, '\0') +
                     "1999" + QByteArray(31, '\0');
    // The filler goes in front because ID3v1 is looked for in the last 128 bytes of a file.
    return QByteArray(64, 'x') + tag;
}

} // namespace

TEST(CrossPlatform, EntryTextsOfEitherSystem) {
    const DriveOfHost toDrive = [](const QString& host) -> std::optional<QString> {
        // The prefix is 15 characters long with its last slash, so "/home/me/Music/Rock/a.mp3"
        // leaves "Rock/a.mp3" and becomes "E:\Rock\a.mp3".
        if (host.startsWith(u"/home/me/Music/"))
            return u"E:\\"_s + host.mid(15).replace(u'/', u'\\');
        return std::nullopt;
    };
    // An expected nullopt means that there is nothing to rewrite: the text is already in drive
    // form, is a bare name or a web link, or names a host path outside the drives.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"/home/me/Music/Rock/a.mp3"_s, u"E:\\Rock\\a.mp3"_s}, // a host path a drive holds
        {u"/srv/other/a.mp3"_s, std::nullopt},                  // one no drive holds stays as written
        {u"rock/live/a.mp3"_s, u"rock\\live\\a.mp3"_s},         // relative, "/" separators
        {u"../rock/a.mp3"_s, u"..\\rock\\a.mp3"_s},
        {u"E:/Rock/a.mp3"_s, u"E:\\Rock\\a.mp3"_s},
        {u"E:\\Rock\\a.mp3"_s, std::nullopt}, // made here: as it is
        {u"rock\\a.mp3"_s, std::nullopt},
        {u"a.mp3"_s, std::nullopt},
        {u"http://radio.example/a.mp3"_s, std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(crossPlatformEntry(text, toDrive), expected) << text.toStdString();
}

TEST(CrossPlatform, LinksOfM3u8AndXspf) {
    // The flag says whether percent escapes are decoded. A file link with an empty host,
    // "localhost" or no host part gives a local path, and one with a drive letter loses the slash
    // before the letter. A link to another host has no local path, so it stays whole, as the web
    // link does with its escapes.
    const std::tuple<QString, bool, QString> cases[] = {
        {u"file:///home/me/a%20b.mp3"_s, true, u"/home/me/a b.mp3"_s},
        {u"FILE://localhost/home/me/a.mp3"_s, true, u"/home/me/a.mp3"_s},
        {u"file:/home/me/a.mp3"_s, true, u"/home/me/a.mp3"_s},
        {u"file:///E:/Music/a.mp3"_s, true, u"E:/Music/a.mp3"_s},               // a Windows file URI
        {u"file://server/share/a.mp3"_s, true, u"file://server/share/a.mp3"_s}, // another machine's
        {u"http://radio.example/a%20b.mp3"_s, true, u"http://radio.example/a%20b.mp3"_s},
        {u"Rock/%C4%8Cierna%20noc.mp3"_s, true, u"Rock/Čierna noc.mp3"_s},
        {u"Rock/Čierna noc.mp3"_s, true, u"Rock/Čierna noc.mp3"_s},
        {u"a%20b.mp3"_s, false, u"a%20b.mp3"_s},          // an M3U8 line that is no URI
        {u"E:/Music/a.mp3"_s, true, u"E:/Music/a.mp3"_s}, // a drive, not a scheme
    };
    for (const auto& [link, decoding, expected] : cases)
        EXPECT_EQ(linkPath(link, decoding), expected) << link.toStdString();
    // Escaped bytes that are not UTF-8 stay the host name's own bytes.
    EXPECT_EQ(di3::platform::hostBytes(linkPath(u"file:///m/%E9t%E9.mp3"_s, true)), QByteArray("/m/\xE9t\xE9.mp3"));
}

TEST(CrossPlatform, XspfLocations) {
    // The first track has two locations, of which only the first is taken. The second is trimmed
    // of its spaces, the third is plain UTF-8 with an XML entity, and the last track gives no
    // entry. "A%20%26%20B.mp3" needs percent decoding, "&amp;" XML decoding.
    const QByteArray xspf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>x</title><trackList>\n"
                            "<track><title>A &amp; B</title><location>file:///home/me/A%20%26%20B.mp3</location>"
                            "<location>file:///backup/a.mp3</location></track>\n"
                            "<track><location> Rock/Modr%C3%A1%20noc.mp3 </location></track>\n"
                            "<track><location>Pop/Čierna &amp; biela.mp3</location></track>\n"
                            "<track><title>no location</title></track>\n"
                            "</trackList></playlist>\n";
    // Starts as false, so that the true expected below must have been written by the call.
    bool wellFormed = false;
    EXPECT_EQ(xspfLocations(xspf, &wellFormed),
              (QStringList{u"/home/me/A & B.mp3"_s, u"Rock/Modrá noc.mp3"_s, u"Pop/Čierna & biela.mp3"_s}));
    EXPECT_TRUE(wellFormed);
    // A file cut short: the tracks before the fault, and the fault told.
    EXPECT_EQ(xspfLocations(xspf.left(xspf.indexOf("<track><location>Pop")), &wellFormed),
              (QStringList{u"/home/me/A & B.mp3"_s, u"Rock/Modrá noc.mp3"_s}));
    EXPECT_FALSE(wellFormed);
    // Text without any markup gives an empty list and clears the flag that the caller passed.
    EXPECT_TRUE(xspfLocations("not xml at all", &wellFormed).isEmpty());
    EXPECT_FALSE(wellFormed);
}

TEST(CrossPlatform, XspfInXmlsOwnEncodingsOnly) {
    const auto declared = [](const char* encoding) -> QByteArray {
        return "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) +
               "\"?><playlist><trackList><track><location>a+2Kc-b.mp3</location></track></trackList></playlist>";
    };
    bool wellFormed = false;
    for (const char* encoding : {"UTF-8", "utf-8"}) {
        EXPECT_EQ(xspfLocations(declared(encoding), &wellFormed), QStringList{u"a+2Kc-b.mp3"_s}) << encoding;
        EXPECT_TRUE(wellFormed) << encoding;
    }
    // Another encoding is never honoured: UTF-7 would make "+2Kc-" a lone surrogate.
    for (const char* encoding : {"UTF-7", "ISO-8859-1", "windows-1250"}) {
        EXPECT_TRUE(xspfLocations(declared(encoding), &wellFormed).isEmpty()) << encoding;
        EXPECT_FALSE(wellFormed) << encoding;
    }
    // UTF-16 with its byte-order mark, and in it a lone surrogate, which reads as U+FFFD.
    const QString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><playlist><trackList><track><location>a"_s +
                         QChar(0xD800) + u"b.mp3</location></track></trackList></playlist>"_s;
    const QByteArray utf16 =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(xspfLocations(utf16, &wellFormed), QStringList{u"a\uFFFDb.mp3"_s});
    EXPECT_TRUE(wellFormed);
}

// The XML is read a block at a time: a long playlist gives every location, whatever falls at a block's edge,
// in UTF-8 and in UTF-16, and one cut short gives those before the cut.
TEST(CrossPlatform, LongXspfGivesEveryLocation) {
    QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><playlist><trackList>\n"_s;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        const QString name = u"Ďaleko \U0001F3B5 "_s + QString(i % 97, u'č') + QString::number(i) + u".mp3"_s;
        text += u"<track><title>t &amp; "_s + QString::number(i) + u"</title><location>"_s + name +
                u"</location></track>\n"_s;
        expected.append(name);
    }
    text += u"</trackList></playlist>\n"_s;
    QString wide = text;
    wide.replace(u"UTF-8"_s, u"UTF-16"_s);
    const QByteArray utf16 =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    for (const QByteArray& bytes : {text.toUtf8(), utf16}) {
        bool wellFormed = false;
        EXPECT_EQ(xspfLocations(bytes, &wellFormed), expected);
        EXPECT_TRUE(wellFormed);
    }
    bool wellFormed = true;
    const QByteArray cut = text.toUtf8().left(text.toUtf8().indexOf("<track><title>t &amp; 2000<"));
    EXPECT_EQ(xspfLocations(cut, &wellFormed), expected.first(2000));
    EXPECT_FALSE(wellFormed);
}

TEST(CrossPlatform, XspfLocationsThatNameNothingGiveWayToTheNext) {
    const auto track = [](const char* locations) -> QByteArray {
        return "<playlist><trackList><track>" + QByteArray(locations) + "</track></trackList></playlist>";
    };
    const std::pair<const char*, QStringList> cases[] = {
        {"<location></location><location>file:///m/b.mp3</location>", {u"/m/b.mp3"_s}},
        {"<location> </location><location>file://</location><location>b.mp3</location>", {u"b.mp3"_s}},
        // An element inside is no part of a URI: the location is none, not "file:///m/a.mp3".
        {"<location>file:///m/a<x>y</x>.mp3</location><location>file:///m/b.mp3</location>", {u"/m/b.mp3"_s}},
        {"<location>file:///m/a<x/>.mp3</location>", {}},
        {"<location>file:///m/a.mp3</location><location>file:///m/b.mp3</location>", {u"/m/a.mp3"_s}},
    };
    for (const auto& [locations, expected] : cases) {
        bool wellFormed = false;
        EXPECT_EQ(xspfLocations(track(locations), &wellFormed), expected) << locations;
        EXPECT_TRUE(wellFormed) << locations;
    }
}

// Two drives with a few files, and two ways to look at a playlist on them: read writes the file
// and returns the entries as the reader gives them, resolved takes the file already there and
// returns the path each entry leads to. So resolved needs an earlier read, or a file written by
// hand, for the same path.
class CrossReadTest : public ::testing::Test {
protected:
    TempDrives t{{"E:Rock/Blue Night.mp3", "E:Rock/Modrá noc.mp3", "E:lists/a.mp3", "F:elsewhere.mp3"}, "EF"};
    // The host folders behind the drives. They are declared after the drives because members are
    // initialised in that order.
    QString e = t.root(u'E');
    QString f = t.root(u'F');

    QStringList read(const QString& path, const QByteArray& bytes, const ReaderForm& form = explorerReader) {
        t.file(path, bytes);
        // The code page is passed for each kind of playlist, yet the M3U8 tests expect UTF-8 names
        // to come out right, so it must not be applied to those.
        const PlaylistRead r = readPlaylist(t.fs(), path, form, "windows-1250");
        EXPECT_TRUE(r.readable());
        return texts(r.entries);
    }
    // An entry that leads to no file gives an empty string instead of being skipped, so positions
    // match those of the entries.
    QStringList resolved(const QString& path, const ReaderForm& form = explorerReader) {
        QStringList out;
        for (const PlaylistEntry& entry : readPlaylist(t.fs(), path, form, "windows-1250").entries)
            out.append(resolvedPath(t.fs(), entry.text, playlistFolder(path), form));
        return out;
    }
};

TEST_F(CrossReadTest, M3u8OfAnotherPlayer) {
    // The commented-out path names a file that exists on drive E. If "#" were not taken as a
    // comment here, it would show up as a fifth entry that resolves.
    const QByteArray m3u8 = "#EXTM3U\n"
                            "#EXTINF:215,Artist - Song.mp3\n" // a comment, though it ends like an entry
                            "#" +
                            e.toUtf8() + "/lists/a.mp3\n" + e.toUtf8() +
                            "/Rock/Blue Night.mp3\n"         // a host path on drive E
                            "../Rock/Modr\xC3\xA1 noc.mp3\n" // relative, "/" and UTF-8
                            "/nowhere/c.mp3\n"               // no drive holds it
                            "file://" +
                            QUrl::toPercentEncoding(f + u"/elsewhere.mp3"_s, "/") + "\n";
    const QString path = u"E:\\lists\\mix.m3u8"_s;
    // Reading only changes the form of the text: host paths become drive paths and slashes turn,
    // but ".." stays and files are not required to exist.
    EXPECT_EQ(read(path, m3u8), (QStringList{u"E:\\Rock\\Blue Night.mp3"_s, u"..\\Rock\\Modrá noc.mp3"_s,
                                             u"/nowhere/c.mp3"_s, u"F:\\elsewhere.mp3"_s}));
    // A relative entry is joined to the playlist's folder without folding "..", so "..\Rock"
    // becomes "E:\lists\..\Rock". The path that no drive holds resolves to nothing.
    EXPECT_EQ(resolved(path), (QStringList{u"E:\\Rock\\Blue Night.mp3"_s, u"E:\\lists\\..\\Rock\\Modrá noc.mp3"_s,
                                           QString(), u"F:\\elsewhere.mp3"_s}));
    // The editor and the import read it as well; "#" is a comment for them too.
    EXPECT_EQ(read(path, m3u8, editorReader).size(), 4);
    // Reads the file that the line above has just written.
    EXPECT_EQ(resolved(path, importReader)[0], u"E:\\Rock\\Blue Night.mp3"_s);
}

// Playlists as Windows players save them (CR LF, the 8-bit code page, absolute and ".." links): every reader
// that takes the format finds both files, the import included.
TEST_F(CrossReadTest, FormsOfWindowsPlayers) {
    const QList<QPair<QString, QByteArray>> lists{
        {u"E:\\lists\\win.m3u"_s,
         "#EXTM3U\r\n#EXTINF:215,Blue Night\r\nE:\\Rock\\Blue Night.mp3\r\n#EXTINF:180,Modr\xE1 noc\r\n"
         "..\\Rock\\Modr\xE1 noc.mp3\r\n"},
        {u"E:\\lists\\win.pls"_s, "[playlist]\r\nFile1=E:\\Rock\\Blue Night.mp3\r\nTitle1=Blue Night\r\nLength1=215\r\n"
                                  "File2=..\\Rock\\Modr\xE1 noc.mp3\r\nTitle2=Modr\xE1 noc\r\nLength2=180\r\n"
                                  "NumberOfEntries=2\r\nVersion=2\r\n"},
        {u"E:\\lists\\win.asx"_s, "<ASX version=\"3.0\">\r\n  <Title>Mix</Title>\r\n  <Entry>\r\n"
                                  "    <Title>Blue Night</Title>\r\n    <Ref href=\"E:\\Rock\\Blue Night.mp3\"/>\r\n"
                                  "  </Entry>\r\n  <Entry><Ref href=\"..\\Rock\\Modr\xE1 noc.mp3\" /></Entry>\r\n"
                                  "</ASX>\r\n"},
    };
    const QStringList both{u"E:\\Rock\\Blue Night.mp3"_s, u"E:\\lists\\..\\Rock\\Modrá noc.mp3"_s};
    for (const auto& [path, bytes] : lists) {
        t.file(path, bytes);
        EXPECT_EQ(resolved(path), both) << path.toStdString();
        if (!path.endsWith(u".asx"_s)) { // the editor takes no ASX
            EXPECT_EQ(resolved(path, importReader), both) << path.toStdString();
        }
    }
}

// Linux players write file URIs in every line format: M3U lines, PLS after "FileN=", ASX hrefs.
TEST_F(CrossReadTest, FileUrisInEveryLineFormat) {
    const QByteArray uri = "file://" + QUrl::toPercentEncoding(e + u"/Rock/Blue Night.mp3"_s, "/");
    const QList<QPair<QString, QByteArray>> lists{
        {u"E:\\lists\\linux.m3u"_s, "#EXTM3U\n#EXTINF:215,Blue Night\n" + uri + "\n"},
        {u"E:\\lists\\linux.pls"_s, "[playlist]\nFile1=" + uri + "\nTitle1=Blue Night\nNumberOfEntries=1\n"},
        {u"E:\\lists\\linux.asx"_s, "<asx version=\"3.0\">\n<entry><ref href=\"" + uri + "\"/></entry>\n</asx>\n"},
    };
    for (const auto& [path, bytes] : lists) {
        t.file(path, bytes);
        EXPECT_EQ(resolved(path), QStringList{u"E:\\Rock\\Blue Night.mp3"_s}) << path.toStdString();
        if (!path.endsWith(u".asx"_s)) { // the editor takes no ASX
            EXPECT_EQ(resolved(path, editorReader), QStringList{u"E:\\Rock\\Blue Night.mp3"_s}) << path.toStdString();
            EXPECT_EQ(resolved(path, importReader), QStringList{u"E:\\Rock\\Blue Night.mp3"_s}) << path.toStdString();
        }
    }
}

TEST_F(CrossReadTest, EveryReaderReadsAFileUriLineAlike) {
    // "%2E" is a dot, and a "=" in a URI is no PLS prefix's end.
    const QByteArray m3u8 = "#EXTM3U\nfile://" + e.toUtf8() + "/Rock/Blue%20Night%2Emp3\nfile://" + e.toUtf8() +
                            "/Rock/a=b.mp3\nfile://" + e.toUtf8() + "/Rock/notes%2Etxt\n";
    const QStringList expected{u"E:\\Rock\\Blue Night.mp3"_s, u"E:\\Rock\\a=b.mp3"_s};
    for (const QString& path : {u"E:\\lists\\uri.m3u8"_s, u"E:\\lists\\uri.m3u"_s})
        for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader})
            EXPECT_EQ(read(path, m3u8, *form), expected) << path.toStdString();
    EXPECT_EQ(resolved(u"E:\\lists\\uri.m3u8"_s, editorReader).first(), u"E:\\Rock\\Blue Night.mp3"_s);
}

// A byte-order mark before the first line leaves that line's entry as it is, in its text and its file.
TEST_F(CrossReadTest, M3u8FirstEntryAfterAByteOrderMark) {
    struct Case {
        QByteArray first;
        QString text, path;
    };
    const QList<Case> cases{
        {e.toUtf8() + "/Rock/Blue Night.mp3", u"E:\\Rock\\Blue Night.mp3"_s, u"E:\\Rock\\Blue Night.mp3"_s},
        {"../Rock/Modr\xC3\xA1 noc.mp3", u"..\\Rock\\Modrá noc.mp3"_s, u"E:\\lists\\..\\Rock\\Modrá noc.mp3"_s},
        {"file://" + QUrl::toPercentEncoding(f + u"/elsewhere.mp3"_s, "/"), u"F:\\elsewhere.mp3"_s,
         u"F:\\elsewhere.mp3"_s},
    };
    const QString path = u"E:\\lists\\bom.m3u8"_s;
    for (const Case& c : cases)
        for (const ReaderForm* form : {&explorerReader, &editorReader}) {
            EXPECT_EQ(read(path, "\xEF\xBB\xBF" + c.first + "\na.mp3\n", *form), (QStringList{c.text, u"a.mp3"_s}))
                << c.first.toStdString();
            EXPECT_EQ(resolved(path, *form).value(0), c.path) << c.first.toStdString();
        }
}

TEST_F(CrossReadTest, M3uKeepsItsReadingAndTakesHostPaths) {
    // In M3U a "#" line ending in ".mp3" stays an entry; host paths and "/" links are read as in M3U8, also
    // after a PLS prefix.
    const QByteArray m3u = "#EXTINF:1,a.mp3\r\n" + e.toUtf8() + "/Rock/Blue Night.mp3\r\nsub/x.mp3\r\n";
    // The link to "sub/x.mp3" gets its separators turned although there is no such file, which
    // shows that reading does not look at the disk for it.
    EXPECT_EQ(read(u"E:\\lists\\old.m3u"_s, m3u),
              (QStringList{u"#EXTINF:1,a.mp3"_s, u"E:\\Rock\\Blue Night.mp3"_s, u"sub\\x.mp3"_s}));
    const QByteArray pls = "[playlist]\r\nFile1=" + e.toUtf8() + "/Rock/Blue Night.mp3\r\nFile2=../a.mp3\r\n";
    // The "File1=" prefix remains part of the entry's text, and only the path after it is
    // rewritten.
    EXPECT_EQ(read(u"E:\\lists\\old.pls"_s, pls, editorReader),
              (QStringList{u"File1=E:\\Rock\\Blue Night.mp3"_s, u"File2=..\\a.mp3"_s}));
    // Resolving then leaves the prefix out, which gives a usable path.
    EXPECT_EQ(resolved(u"E:\\lists\\old.pls"_s, editorReader)[0], u"E:\\Rock\\Blue Night.mp3"_s);
}

// xml:base on the playlist, the track list or the track applies to relative locations, each base resolved
// against the one around it; absolute locations and drive paths keep their own.
TEST(CrossPlatform, XspfBaseAppliesToRelativeLocations) {
    const QByteArray xspf = "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" "
                            "xml:base=\"file:///home/me/Music/\"><trackList>"
                            "<track><location>Rock/Modr%C3%A1%20noc.mp3</location></track>"
                            "<track xml:base=\"Pop/\"><location>a.mp3</location></track>"
                            "<track xml:base=\"file:///srv/share/\"><location>../b.mp3</location></track>"
                            "<track><location>file:///other/c.mp3</location></track>"
                            "<track><location>/abs/d.mp3</location></track>"
                            "</trackList>"
                            "<trackList xml:base=\"x/\"></trackList>" // a base leaves with its element
                            "</playlist>";
    EXPECT_EQ(xspfLocations(xspf), (QStringList{u"/home/me/Music/Rock/Modrá noc.mp3"_s, u"/home/me/Music/Pop/a.mp3"_s,
                                                u"/srv/b.mp3"_s, u"/other/c.mp3"_s, u"/abs/d.mp3"_s}));
    // Without a base, a relative location stays relative (to the playlist's folder).
    EXPECT_EQ(xspfLocations("<playlist><trackList><track xml:base=\"\"><location>a.mp3</location></track>"
                            "</trackList></playlist>"),
              QStringList{u"a.mp3"_s});
}

TEST_F(CrossReadTest, XspfOfAnotherPlayer) {
    const QByteArray xspf = "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                            "<track><location>file://" +
                            QUrl::toPercentEncoding(e + u"/Rock/Blue Night.mp3"_s, "/") +
                            "</location></track>"
                            "<track><location>../Rock/Modr%C3%A1%20noc.mp3</location></track>"
                            "<track><location>cover.jpg</location></track>" // no music: no entry
                            "<track><location>http://radio.example/x.mp3</location></track>"
                            "</trackList></playlist>";
    // The upper-case ending is deliberate: the reader picks the XSPF form whatever the case, while
    // the listing and search checks further down are strict about it.
    const QString path = u"E:\\lists\\mix.XSPF"_s;
    // The picture is dropped at reading, but the web link is kept, since its name ends like music.
    EXPECT_EQ(read(path, xspf), (QStringList{u"E:\\Rock\\Blue Night.mp3"_s, u"..\\Rock\\Modrá noc.mp3"_s,
                                             u"http://radio.example/x.mp3"_s}));
    // The web link is no file on a drive, so it resolves to an empty string and keeps its place.
    EXPECT_EQ(resolved(path),
              (QStringList{u"E:\\Rock\\Blue Night.mp3"_s, u"E:\\lists\\..\\Rock\\Modrá noc.mp3"_s, QString()}));
    // A broken one is still readable (the file list shows what it could read), marked as not well-formed.
    t.file(u"E:\\lists\\cut.xspf"_s, xspf.left(xspf.indexOf("<track><location>../")));
    // The cut falls before the second track, so the list is left unclosed after one whole track.
    const PlaylistRead cut = readPlaylist(t.fs(), u"E:\\lists\\cut.xspf"_s, explorerReader, "windows-1250");
    EXPECT_TRUE(cut.readable());
    // Readable and well-formed are separate answers: a caller that checks only the first still
    // gets the entries before the fault.
    EXPECT_FALSE(cut.wellFormed);
    EXPECT_EQ(texts(cut.entries), QStringList{u"E:\\Rock\\Blue Night.mp3"_s});
}

TEST(CrossPlatform, WrittenForms) {
    const QList<PortableEntry> entries = {
        {u"/home/me/Music/Rock/Blue Night.mp3"_s, u"/home/me/Music/Rock/Blue Night.mp3"_s, u"Čierna & Biela"_s,
         u"<Modrá> noc"_s},
        {u"../Pop/a.mp3"_s, u"/home/me/Music/Pop/a.mp3"_s, {}, {}},
        {u"b.mp3"_s, u"/home/me/Music/lists/b.mp3"_s, {}, u"Only the title"_s},
    };
    EXPECT_EQ(m3u8Form(entries), u"#EXTM3U\n"
                                 "#EXTINF:-1,Čierna & Biela - <Modrá> noc\n/home/me/Music/Rock/Blue Night.mp3\n"
                                 "../Pop/a.mp3\n"
                                 "#EXTINF:-1,Only the title\nb.mp3\n"_s);
    EXPECT_EQ(xspfForm(entries),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n  <trackList>\n"
              "    <track>\n      <location>file:///home/me/Music/Rock/Blue%20Night.mp3</location>\n"
              "      <title>&lt;Modrá&gt; noc</title>\n      <creator>Čierna &amp; Biela</creator>\n    </track>\n"
              "    <track>\n      <location>../Pop/a.mp3</location>\n    </track>\n"
              "    <track>\n      <location>b.mp3</location>\n      <title>Only the title</title>\n    </track>\n"
              "  </trackList>\n</playlist>\n"_s);
    // Names percent-encoded as their bytes: UTF-8, and a host name's own bytes as they are.
    EXPECT_EQ(locationUri(u"/m/Modrá #1?.mp3"_s), u"file:///m/Modr%C3%A1%20%231%3F.mp3"_s);
    EXPECT_EQ(locationUri(di3::platform::hostText("r\xE9/\xE9t\xE9.mp3")), u"r%E9/%E9t%E9.mp3"_s);
    // A name with a line end goes in M3U8 as its file URI, which reads back as the name.
    const QString m3u8 = m3u8Form({{u"/m/two\nlines.mp3"_s, u"/m/two\nlines.mp3"_s, {}, {}}});
    EXPECT_EQ(m3u8, u"#EXTM3U\nfile:///m/two%0Alines.mp3\n"_s);
    EXPECT_EQ(linkPath(u"file:///m/two%0Alines.mp3"_s, true), u"/m/two\nlines.mp3"_s);
    // What XSPF cannot hold is left out of the text.
    EXPECT_TRUE(xspfForm({{u"a.mp3"_s, u"/m/a.mp3"_s, u"A\u0001B"_s, {}}}).contains(u"<creator>AB</creator>"_s));
}

TEST(CrossPlatform, LinesForPlayers) {
    // A link a player would read as something else goes as its file's URI; other links stay as they are.
    const QString host = u"/m/lists/x.mp3"_s;
    const std::pair<QString, QString> cases[] = {
        {u"a b;&'(1).mp3"_s, u"a b;&'(1).mp3"_s},
        {u"../Rock/Čierna noc 🎵.mp3"_s, u"../Rock/Čierna noc 🎵.mp3"_s},
        {u" leading.mp3"_s, u"./ leading.mp3"_s},     // relative, and the space was its only fault
        {u"#hash.mp3"_s, u"file:///m/lists/x.mp3"_s}, // a comment; "./#hash.mp3" VLC reads as the folder
        {u" #both.mp3"_s, u"file:///m/lists/x.mp3"_s},
        {u"rock/a#b.mp3"_s, u"file:///m/lists/x.mp3"_s},
        {u"100%41.mp3"_s, u"file:///m/lists/x.mp3"_s},
        {u"trailing /a.mp3 "_s, u"file:///m/lists/x.mp3"_s},
        {di3::platform::hostText("caf\xE9.mp3"), u"file:///m/lists/x.mp3"_s},
        {u"/m/lists/x.mp3"_s, u"/m/lists/x.mp3"_s},
    };
    for (const auto& [link, line] : cases)
        EXPECT_EQ(playerLine(link, host), line) << link.toStdString();
    EXPECT_EQ(playerLine(u"/m/#1 100%.mp3"_s, u"/m/#1 100%.mp3"_s), u"file:///m/%231%20100%25.mp3"_s);
}

class CrossSaveTest : public ::testing::Test {
protected:
    TempDrives t{{"E:lists/a.m3u=..\\Rock\\Blue Night.mp3\r\nsub\\untagged.mp3\r\nmissing.mp3\r\nF:\\other.mp3\r\n",
                  "E:lists/sub/untagged.mp3", "F:other.mp3"},
                 "EF"};
    void SetUp() override { t.file(u"E:\\Rock\\Blue Night.mp3"_s, id3("Modr\xE1 noc", "\xC8ierna")); }
    QString save(const QString& target, bool relative) {
        QStringList keys;
        for (const PlaylistEntry& e : readPlaylist(t.fs(), u"E:\\lists\\a.m3u"_s, editorReader, "windows-1250").entries)
            keys.append(itemKey(e.number, e.text));
        const EditorSave s = savePlaylist(t.fs(), keys, editorFolder(u"E:\\lists\\a.m3u"_s), target, relative,
                                             "windows-1250", {}, "windows-1250");
        EXPECT_TRUE(s.error.ok()) << s.error.description.toStdString();
        EXPECT_EQ(s.written, 3);
        return QString::fromUtf8(t.read(target));
    }
};

TEST_F(CrossSaveTest, EditorSavesM3u8AndXspf) {
    const QString e = t.root(u'E'), f = t.root(u'F');
    // UTF-8 whatever the playlist encoding; host paths, or relative "/" links where the drive is the same.
    EXPECT_EQ(save(u"E:\\lists\\out.m3u8"_s, false), u"#EXTM3U\n#EXTINF:-1,Čierna - Modrá noc\n"_s + e +
                                                         u"/Rock/Blue Night.mp3\n"_s + e +
                                                         u"/lists/sub/untagged.mp3\n"_s + f + u"/other.mp3\n"_s);
    // From E:\lists the tagged file is one folder up and the untagged one is below. The file on F
    // keeps its full host path, as no relative link leads from one drive to another.
    EXPECT_EQ(save(u"E:\\lists\\out.m3u8"_s, true),
              u"#EXTM3U\n#EXTINF:-1,Čierna - Modrá noc\n../Rock/Blue Night.mp3\nsub/untagged.mp3\n"_s + f +
                  u"/other.mp3\n"_s);
    // From the drive's root, and from a folder whose name begins another's.
    t.folder(u"E:\\list"_s);
    // In the drive's root there is nothing to climb, so the links start with the folder name and
    // have no "../".
    EXPECT_EQ(save(u"E:\\root.m3u8"_s, true), u"#EXTM3U\n#EXTINF:-1,Čierna - Modrá noc\nRock/Blue Night.mp3\n"
                                              u"lists/sub/untagged.mp3\n"_s +
                                                  f + u"/other.mp3\n"_s);
    // "E:\list" is a textual prefix of "E:\lists" but not its parent. Folders must be compared by
    // whole names, which gives "../lists/sub/untagged.mp3".
    EXPECT_EQ(save(u"E:\\list\\x.m3u8"_s, true), u"#EXTM3U\n#EXTINF:-1,Čierna - Modrá noc\n../Rock/Blue Night.mp3\n"
                                                 u"../lists/sub/untagged.mp3\n"_s +
                                                     f + u"/other.mp3\n"_s);
    const QString xspf = save(u"E:\\lists\\out.xspf"_s, true);
    EXPECT_TRUE(xspf.contains(u"<location>../Rock/Blue%20Night.mp3</location>\n      <title>Modrá noc</title>\n"
                              "      <creator>Čierna</creator>"_s))
        << xspf.toStdString();
    // An untagged file gets a location only; no title is made up from its name.
    EXPECT_TRUE(xspf.contains(u"<location>sub/untagged.mp3</location>\n    </track>"_s));
    // A file on another drive is written as a full file URI even when relative links are asked
    // for. The root is encoded here with "/" kept, since a temporary folder's name may need
    // escapes.
    EXPECT_TRUE(xspf.contains(u"<location>file://"_s + QString::fromLatin1(QUrl::toPercentEncoding(f, "/")) +
                              u"/other.mp3</location>"_s));
    // What the editor wrote, the editor reads back to the same files.
    for (const QString& target : {u"E:\\lists\\out.m3u8"_s, u"E:\\lists\\out.xspf"_s}) {
        QStringList back;
        for (const PlaylistEntry& entry : readPlaylist(t.fs(), target, editorReader, "windows-1250").entries)
            back.append(resolvedPath(t.fs(), entry.text, playlistFolder(target), editorReader));
        // All three files come back, in order, the first with its ".." unfolded because the saved
        // link was relative.
        EXPECT_EQ(back, (QStringList{u"E:\\lists\\..\\Rock\\Blue Night.mp3"_s, u"E:\\lists\\sub\\untagged.mp3"_s,
                                     u"F:\\other.mp3"_s}))
            << target.toStdString();
    }
    // The Windows forms are written as before.
    EXPECT_EQ(t.read(u"E:\\lists\\a.m3u"_s).left(4), QByteArray("..\\R"));
}

TEST(CrossPlatform, RoundTripWindowsM3uThroughM3u8) {
    // The source mixes the ways a Windows playlist can name a file: a full path in a different
    // case, a relative one, one from the drive's root without a letter, one on another drive and
    // one that does not exist.
    TempDrives t({"E:Rock/Blue Night.mp3", "E:Rock/Live/b.wav", "E:Pop/c.wma", "D:other.mp3",
                  "E:lists/win.m3u=E:\\Rock\\blue night.mp3\r\n..\\Rock\\Live\\b.wav\r\n\\Pop\\c.wma\r\n"
                  "D:\\other.mp3\r\nE:\\gone.mp3\r\n"},
                 "ED");
    // Compares playlists by the host files they lead to, so that different spellings of a link to
    // the same file count as equal. Entries that lead nowhere are skipped.
    const auto files = [&](const QString& path) {
        QStringList out;
        for (const PlaylistEntry& e : readPlaylist(t.fs(), path, explorerReader, "windows-1250").entries)
            if (const QString p = resolvedPath(t.fs(), e.text, playlistFolder(path), explorerReader); !p.isEmpty())
                out.append(t.fs().hostPath(p).value_or(QString()));
        return out;
    };
    // The folder E:\out does not exist yet. The conversion does not create it but reports a write
    // error.
    EXPECT_FALSE(convertPlaylist(t.fs(), u"E:\\lists\\win.m3u"_s, u"E:\\out\\mix.m3u8"_s, {}).writeError.ok())
        << "no folder, no file";
    t.folder(u"E:\\out"_s);
    // The order matters: the relative pass runs last, and the check after the loop reads the
    // back.m3u that it leaves behind.
    for (const bool relative : {false, true}) {
        ConvertOptions o;
        o.relative = relative;
        const Conversion there = convertPlaylist(t.fs(), u"E:\\lists\\win.m3u"_s, u"E:\\out\\mix.m3u8"_s, o);
        ASSERT_TRUE(there.ok());
        // Five links go in: four are written, and E:\gone.mp3 is counted as not found while the
        // conversion still succeeds.
        EXPECT_EQ(there.written, 4);
        EXPECT_EQ(there.notFound, 1);
        // The way back starts from the M3U8 just written and lands in the folder of the original,
        // with the same choice of relative or full links.
        const Conversion back = convertPlaylist(t.fs(), u"E:\\out\\mix.m3u8"_s, u"E:\\lists\\back.m3u"_s, o);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(files(u"E:\\lists\\back.m3u"_s), files(u"E:\\lists\\win.m3u"_s)) << "relative " << relative;
        EXPECT_EQ(files(u"E:\\out\\mix.m3u8"_s).size(), 4);
    }
    // The links of the Windows form are drive paths again, spelled as on disk.
    EXPECT_EQ(t.read(u"E:\\lists\\back.m3u"_s).left(23), QByteArray("..\\Rock\\Blue Night.mp3\r"));
}

TEST(CrossPlatform, M3u8AndXspfArePlaylistsBesideTheOldKinds) {
    inicializacia();
    for (const QString& name : {u"a.m3u"_s, u"a.pls"_s, u"a.asx"_s, u"a.m3u8"_s, u"a.xspf"_s})
        EXPECT_TRUE(isListedPlaylistName(name) && isPlaylistPath(u"E:\\x\\"_s + name)) << name.toStdString();
    // The ending must match in case and stand at the very end, so "a.M3U8" and "a.m3u8.bak" are
    // both refused.
    for (const QString& name : {u"a.txt"_s, u"a.M3U8"_s, u"a.m3u8.bak"_s, u"a.mp3"_s})
        EXPECT_FALSE(isListedPlaylistName(name)) << name.toStdString();
    // "songmp3" has an icon without any dot, because the old kinds go by the last letters alone.
    // The newer kinds need the dot, so the bare name "m3u8" has none.
    const std::pair<QString, QString> icons[] = {
        {u"a.m3u8"_s, u"playlist_m3u8"_s},
        {u"a.xspf"_s, u"playlist_xspf"_s},
        {u"a.m3u"_s, u"winamp6"_s},
        {u"a.pls"_s, u"winamp10"_s},
        {u"a.asx"_s, u"winamp12"_s},
        {u"songmp3"_s, u"winamp1"_s},
        {u"m3u8"_s, QString()},
        {u"a.txt"_s, QString()},
    };
    for (const auto& [name, icon] : icons)
        EXPECT_EQ(iconFor(name), icon) << name.toStdString();
    EXPECT_EQ(ikony().size(), 6) << "the table of the old kinds is as it was";

    TempDrives t({"E:Rock/a.mp3", "E:lists/Mix.m3u8=#EXTM3U\n#EXTINF:1,x\n../Rock/a.mp3\nmissing.mp3\n",
                  "E:lists/b.xspf=<playlist><trackList><track><location>../Rock/a.mp3</location></track></trackList>"
                  "</playlist>",
                  "E:lists/c.m3u=..\\Rock\\a.mp3\r\n", "E:lists/Up.M3U8", "E:lists/notes.txt"},
                 "E");
    const FileListing l = zobraz_subory(t.fs(), u"E:\\lists\\"_s, "windows-1250");
    // A map sorts the nodes by key, so the check does not depend on the order in which the folder
    // was listed. Capitals sort before small letters, which puts "pl=Mix" ahead of "pl=b".
    QMap<QString, FileListNode> nodes;
    for (const FileListNode& n : l.nodes)
        nodes.insert(n.key, n);
    // A file's key is its name in lower case, while an entry's key keeps the playlist's spelling,
    // followed by a three-digit number and the entry's text. Comment lines are not counted, so the
    // first link of Mix.m3u8 is 001. Up.M3U8 is listed but has no entries, and notes.txt is
    // absent.
    EXPECT_EQ(nodes.keys(), (QStringList{u"b.xspf"_s, u"c.m3u"_s, u"mix.m3u8"_s, u"pl=Mix.m3u8001id=..\\Rock\\a.mp3"_s,
                                         u"pl=Mix.m3u8002id=missing.mp3"_s, u"pl=b.xspf001id=..\\Rock\\a.mp3"_s,
                                         u"pl=c.m3u001id=..\\Rock\\a.mp3"_s, u"up.m3u8"_s}));
    EXPECT_EQ(nodes[u"mix.m3u8"_s].icon, u"playlist_m3u8"_s);
    EXPECT_EQ(nodes[u"mix.m3u8"_s].kind, FileListNode::Kind::Playlist);
    EXPECT_EQ(nodes[u"b.xspf"_s].icon, u"playlist_xspf"_s);
    EXPECT_EQ(nodes[u"c.m3u"_s].icon, u"winamp6"_s);
    // A found entry has no colour of its own; the missing one below is marked with 11.
    EXPECT_EQ(nodes[u"pl=Mix.m3u8001id=..\\Rock\\a.mp3"_s].color, std::nullopt);
    EXPECT_EQ(nodes[u"pl=Mix.m3u8002id=missing.mp3"_s].color, 11);
    // The key alone is enough to get the entry's text back, which is then joined to the folder
    // with ".." left in.
    EXPECT_EQ(cesta_polozky(t.fs(), u"pl=b.xspf001id=..\\Rock\\a.mp3"_s, u"E:\\lists\\"_s),
              u"E:\\lists\\..\\Rock\\a.mp3"_s);

    // The search finds them, by the same case-sensitive endings as the old kinds.
    ScanControl control;
    // Sorted before comparing, so that the order of the scan does not matter.
    QStringList found = scanFolder(t.fs(), u"E:\\lists"_s, control).matches.paths();
    found.sort();
    // Up.M3U8 is not found here, although the folder listing above shows it.
    EXPECT_EQ(found, (QStringList{u"E:\\lists\\Mix.m3u8"_s, u"E:\\lists\\b.xspf"_s, u"E:\\lists\\c.m3u"_s}));
}

// A conversion for players on other systems writes each entry as its tag is read, a piece at a time: the
// file holds the very bytes of the whole form collected first and encoded at once.
TEST(CrossPlatform, ConversionWrittenAsItGoesEqualsTheCollectedForm) {
    TempDrives t({"E:out/", "E:lists/"}, "E");
    const auto tag = [](const QByteArray& title, const QByteArray& artist) -> QByteArray {
        QByteArray tag = "TAG" + title.leftJustified(30, '\0') + artist.leftJustified(30, '\0');
        return "audio" + tag.leftJustified(128, '\0');
    };
    QByteArray list = "\xEF\xBB\xBF"; // UTF-8 holding a host name's own byte further down
    for (int i = 0; i < 3000; ++i) {
        const QString name = u"E:\\Rock\\Artist %1\\track %2.mp3"_s.arg(i % 40).arg(i);
        if (i % 4 != 3) // a quarter missing
            t.file(name, i % 3 == 0
                             ? tag("\212tastie " + QByteArray::number(i), "A & B <" + QByteArray::number(i % 7) + ">")
                             : QByteArray("audio"));
        list += name.toUtf8() + "\r\n";
        if (i == 2500) {
            t.hostFile(u"E:\\Rock\\s"_s + QChar(0xDCFF) + u".mp3"_s, tag("Late", "Name"));
            list += "E:\\Rock\\s\xFF.mp3\r\n";
        }
    }
    t.file(u"E:\\lists\\win.m3u"_s, list);
    const QString source = u"E:\\lists\\win.m3u"_s;
    for (const QString& target : {u"E:\\out\\mix.m3u8"_s, u"E:\\out\\mix.xspf"_s}) {
        for (const bool relative : {false, true}) {
            ConvertOptions o;
            o.relative = relative;
            const Conversion c = convertPlaylist(t.fs(), source, target, o);
            ASSERT_TRUE(c.ok()) << target.toStdString();
            QStringList paths;
            for (const PlaylistEntry& e : readPlaylist(t.fs(), source, explorerReader, o.codePage).entries)
                paths.append(di3::winpath::normalized(resolveEntry(e.text, playlistFolder(source), explorerReader)));
            qsizetype missing = 0;
            const QList<PortableEntry> entries =
                portableEntries(t.fs(), paths, target, relative, o.codePage, u'/', &missing);
            EXPECT_EQ(c.written, 2251);
            EXPECT_EQ(c.written, entries.size());
            EXPECT_EQ(c.notFound, missing);
            EXPECT_TRUE(t.read(target) == encodePlaylist(portableForm(target, entries), "UTF-8"))
                << target.toStdString() << " relative " << relative;
        }
    }
}
