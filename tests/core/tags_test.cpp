/*
 * Builds tagged audio files as byte arrays, puts them on a temporary drive and compares the texts
 * that come back with the ones put in. Small encoders turn strings into UTF-16 and ID3v2 bytes,
 * and the table-driven tests loop over those files by container, version and encoding. The files
 * are read directly through readHostTags and HostTagFile, and indirectly through fileInfoTexts and
 * portableEntries, where an ID3v1 tag competes with the other tags. Later tests compare the quick
 * title and artist reading with the full one, then check tails, error numbers and the finding of
 * files in another letter case.
 */
#include "core/file_info_texts.h"
#include "core/portable_playlist.h"
#include "platform/hostpaths.h"
#include "platform/plain_id3v2.h"
#include "platform/tags.h"

#include "support/tag_fixtures.h"
#include "support/tempdrives.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace di3::core;
using di3::platform::FileTags;
using di3::platform::readHostTags;
using namespace tagfixtures;

namespace {

// Copies the string's memory as it lies, two bytes a code unit, so the result is little-endian on
// a host of that byte order. It adds neither a byte order mark nor a terminator; the "UTF-16
// without BOM" row relies on that.
QByteArray utf16le(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Frames the text as mark, units and a two-byte terminator: "2003" gives 2 + 8 + 2 = 12 bytes. The
// terminator matters when two results are joined, because it then separates two values in one
// frame.
QByteArray utf16(const QString& s) {
    return QByteArray("\xFF\xFE", 2) + utf16le(s) + QByteArray(2, '\0');
}

// Writes the high byte of each code unit first, whatever the host's byte order: Ď (U+010E) becomes
// 01 0E. There is no mark and no terminator, so a caller that needs a mark puts FE FF in front.
QByteArray utf16be(const QString& s) {
    QByteArray out;
    for (const QChar c : s)
        out += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return out;
}

// The text mixes letters beyond Latin-1 with Japanese ones, so a wrong choice of encoding shows in
// the comparison. Its characters all lie in the basic plane, one code unit each; a surrogate pair
// would turn the rows expected to be plain into refused ones.
const QString title = u"Žltý kôň – 日本"_s;
// The ampersand lets the XSPF check see that the text is escaped.
const QString artist = u"Ďateľ & Łoś"_s;

// One file and the texts it must read back as; year stays empty where the file has no date.
struct Case {
    const char* name;
    QByteArray file;
    QString title;
    QString artist;
    QString year;
};

// The first two arguments of id3v2File are the tag version and the text encoding. A full date such
// as 2024-05-01 must come back as its year, 2024. Some M4A names are split into two literals
// because A and d are hex digits and would otherwise be taken into the \xA9 escape; n is not, so
// \xA9nam can stay whole.
QList<Case> cases() {
    return {
        {"v2.2 Latin-1", id3v2File(2, 0, {{"TT2", "Caf\xE9"}, {"TP1", "M\xF6tley"}, {"TYE", "1999"}}), u"Café"_s,
         u"Mötley"_s, u"1999"_s},
        {"v2.3 UTF-16", id3v2File(3, 1, {{"TIT2", utf16(title)}, {"TPE1", utf16(artist)}, {"TYER", utf16(u"2003"_s)}}),
         title, artist, u"2003"_s},
        {"v2.4 UTF-8", id3v2File(4, 3, {{"TIT2", title.toUtf8()}, {"TPE1", artist.toUtf8()}, {"TDRC", "2024-05-01"}}),
         title, artist, u"2024"_s},
        {"v2.4 UTF-16BE", id3v2File(4, 2, {{"TIT2", utf16be(title)}, {"TPE1", utf16be(artist)}}), title, artist, {}},
        {"FLAC", flacFile({{"TITLE", title.toUtf8()}, {"ARTIST", artist.toUtf8()}, {"DATE", "2010"}}), title, artist,
         u"2010"_s},
        {"Opus", opusFile({{"title", title.toUtf8()}, {"artist", artist.toUtf8()}}), title, artist, {}},
        {"M4A",
         m4aFile({{"\xA9nam", title.toUtf8()},
                  {"\xA9"
                   "ART",
                   artist.toUtf8()},
                  {"\xA9"
                   "day",
                   "2015"}}),
         title, artist, u"2015"_s},
        {"ASF", asfFile(title.toUtf8(), artist.toUtf8(), {{"WM/AlbumTitle", "Album"}, {"WM/Year", "2007"}}), title,
         artist, u"2007"_s},
    };
}

// Goes by the case's name, and an unknown name falls through to mp3. A new case in another
// container therefore needs its own branch here.
const char* extension(const Case& c) {
    const QByteArray name(c.name);
    return name == "FLAC" ? "flac" : name == "Opus" ? "opus" : name == "M4A" ? "m4a" : name == "ASF" ? "wma" : "mp3";
}

} // namespace

TEST(Tags, ReadAsTaggingProgramsWriteThem) {
    TempDrives t({}, "E");
    for (const Case& c : cases()) {
        const QString path = u"E:\\song."_s + QLatin1StringView(extension(c));
        t.file(path, c.file);
        const FileTags tags = readHostTags(t.host(path));
        EXPECT_EQ(tags.title, c.title) << c.name;
        EXPECT_EQ(tags.artist, c.artist) << c.name;
        EXPECT_EQ(tags.year, c.year) << c.name;
    }
}

TEST(Tags, BrokenOrMissingTagsAreNoTags) {
    TempDrives t({"Music/"}, "E");
    const QByteArray flac = flacFile({{"TITLE", "x"}});
    // The FLAC is cut at 20 bytes, short of the 42 that its marker and mandatory first block take.
    // The M4A holds a moov atom of size 8, which is a header with nothing inside, followed by a
    // size of FF bytes. Its length of 12 is given explicitly because the literal starts with zero
    // bytes, where a plain C string would end.
    const QList<QPair<QString, QByteArray>> files = {
        {u"E:\\cut.flac"_s, flac.left(20)},
        {u"E:\\cut.wma"_s, asfFile("x", "y", {}).left(150)},
        {u"E:\\noise.m4a"_s, QByteArray("\0\0\0\x08moov\xFF\xFF\xFF\xFF", 12) + QByteArray(32, 'x')},
        {u"E:\\plain.mp3"_s, QByteArray(2048, '\0')},
        {u"E:\\text.mp3"_s, QByteArray("not music at all\n")},
    };
    for (const auto& [path, bytes] : files) {
        t.file(path, bytes);
        EXPECT_TRUE(readHostTags(t.host(path)).empty()) << path.toStdString();
    }
    EXPECT_TRUE(readHostTags(t.host(u"E:\\Music"_s)).empty());
    // A FIFO with a music name is not opened for reading, which would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\pipe.mp3"_s)).constData(), 0600), 0);
    EXPECT_TRUE(readHostTags(t.host(u"E:\\pipe.mp3"_s)).empty());
    EXPECT_TRUE(readHostTags(t.host(u"E:\\gone.mp3"_s)).empty());
}

// A tag larger than the first read (a cover picture before the text frames) is read where it lies.
TEST(Tags, ALargeTagIsReadWhole) {
    TempDrives t({}, "E");
    // The fields of a picture frame in order: MIME type with its zero, the picture type, an empty
    // description with its zero, then the image data. The 70000 bytes push the title frame far
    // from the start of the file.
    const QByteArray picture =
        "image/jpeg" + QByteArray(1, '\0') + char(3) + QByteArray(1, '\0') + QByteArray(70000, 'j');
    t.file(u"E:\\big.mp3"_s, id3v2File(3, 0, {{"APIC", picture}, {"TIT2", "After the picture"}}));
    EXPECT_EQ(readHostTags(t.host(u"E:\\big.mp3"_s)).title, u"After the picture"_s);
}

TEST(Tags, ReadingWritesNothing) {
    TempDrives t({}, "E");
    const QByteArray bytes = id3v2File(3, 1, {{"TIT2", utf16(title)}});
    t.file(u"E:\\a.mp3"_s, bytes);
    // With read permission alone, an open that also asks for writing fails for an ordinary user
    // and the title would be missing. For root the permission does not hold, and the byte
    // comparison at the end still catches a change.
    QFile::setPermissions(t.host(u"E:\\a.mp3"_s), QFile::ReadOwner);
    EXPECT_EQ(readHostTags(t.host(u"E:\\a.mp3"_s)).title, title);
    QFile f(t.host(u"E:\\a.mp3"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST(Tags, InformationWindowFillsItsFieldsWhenThereIsNoId3v1) {
    TempDrives t({}, "E");
    // The comment frame carries a three-letter language and an empty description ended by a zero
    // before its text, so the field must show "Nice" without "eng". The _ba suffix keeps the zero
    // inside the literal.
    t.file(u"E:\\v2.mp3"_s, id3v2File(4, 3, {{"TIT2", title.toUtf8()}, {"TALB", "Album"}, {"COMM", "eng\0Nice"_ba}}));
    const Id3Tag tag = fileInfoTexts(t.fs(), u"E:\\v2.mp3"_s, "windows-1250").tag;
    EXPECT_EQ(shownField(tag.titul), title);
    EXPECT_EQ(shownField(tag.album), u"Album"_s);
    EXPECT_EQ(shownField(tag.poznamka), u"Nice"_s);
    EXPECT_EQ(shownField(tag.autor), QString());

    // An ID3v1 tag is what the window shows, field for field, whatever else the file holds.
    const QByteArray v1 = "TAG" + QByteArray("Old title").leftJustified(30, ' ') + QByteArray(30, ' ') +
                          QByteArray(30, ' ') + "1990" + QByteArray(30, ' ') + char(0);
    // The ID3v1 tag must be exactly the last 128 bytes: 3 + 30 + 30 + 30 + 4 + 30 + 1.
    t.file(u"E:\\both.mp3"_s, id3v2File(3, 1, {{"TIT2", utf16(title)}}) + v1);
    const Id3Tag both = fileInfoTexts(t.fs(), u"E:\\both.mp3"_s, "windows-1250").tag;
    // The raw field keeps its padding to 30 characters; the checks above compare through
    // shownField instead.
    EXPECT_EQ(both.titul, u"Old title"_s.leftJustified(30, u' '));
    EXPECT_EQ(both.rok, u"1990"_s);
}

TEST(Tags, ConvertTakesOtherTagsWhereId3v1NamesNothing) {
    TempDrives t({}, "E");
    t.file(u"E:\\a.mp3"_s, id3v2File(3, 1, {{"TIT2", utf16(title)}, {"TPE1", utf16(artist)}}));
    t.file(u"E:\\b.flac"_s, flacFile({{"TITLE", "Flac title"}}));
    // A complete 128-byte tag, 3 + 125, whose fields are blank: its presence must not hide the
    // artist in the ID3v2 tag.
    const QByteArray blankV1 = "TAG" + QByteArray(125, ' ');
    t.file(u"E:\\c.mp3"_s, id3v2File(4, 3, {{"TPE1", "Only v2"}}) + blankV1);
    const QList<PortableEntry> entries = portableEntries(t.fs(), {u"E:\\a.mp3"_s, u"E:\\b.flac"_s, u"E:\\c.mp3"_s},
                                                         u"E:\\out.xspf"_s, true, "windows-1250", u'/', nullptr);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].title, title);
    EXPECT_EQ(entries[0].artist, artist);
    EXPECT_EQ(entries[1].title, u"Flac title"_s);
    EXPECT_EQ(entries[2].artist, u"Only v2"_s);
    EXPECT_TRUE(m3u8Form(entries).contains(u"#EXTINF:-1,"_s + artist + u" - "_s + title));
    EXPECT_TRUE(xspfForm(entries).contains(u"<creator>Ďateľ &amp; Łoś</creator>"_s));
}

namespace {

// Here the data includes its encoding byte, so each frame of a tag can use a different or an
// invalid encoding.
struct Frame {
    QByteArray id;
    QByteArray data; // the encoding byte, then the text
    char flags = 0;  // of the frame's second flag byte
};

// Seven bits go in each byte and the top bit stays clear: 200 becomes 00 00 01 48. Values of 2^28
// or more would lose their upper bits.
QByteArray syncSafe(quint32 v) {
    return QByteArray(1, char(v >> 21 & 0x7F)) + char(v >> 14 & 0x7F) + char(v >> 7 & 0x7F) + char(v & 0x7F);
}

// Plain four-byte size, high byte first: 200 becomes 00 00 00 C8.
QByteArray bigEndian(quint32 v) {
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// An ID3v2.3 or 2.4 tag with the given header flags, frames and padding, then what follows it.
QByteArray tagged(int version, char flags, const QList<Frame>& frames, const QByteArray& after,
                  const QByteArray& padding = QByteArray(64, '\0')) {
    // A frame's size counts its data without the ten header bytes. Version 4 stores it sync-safe,
    // version 3 as a plain number.
    QByteArray body;
    for (const Frame& f : frames)
        body += f.id + (version == 4 ? syncSafe(f.data.size()) : bigEndian(f.data.size())) + '\0' + f.flags + f.data;
    body += padding;
    // The tag size covers frames and padding but not this ten-byte header. A single two-byte frame
    // gives 10 + 2 + 64 = 76, so what follows the tag starts at byte 86.
    return "ID3" + QByteArray(1, char(version)) + '\0' + flags + syncSafe(body.size()) + body + after;
}

} // namespace

// Convert reads the title and the artist of a plain ID3v2 tag without TagLib: to the same texts as TagLib, and
// every other tag through it.
TEST(Tags, TitleAndArtistReadAsTagLibReadsThem) {
    // Header and filler make 417 bytes, the length of one MPEG-1 Layer III frame at 128 kbit/s and
    // 44.1 kHz (144 * 128000 / 44100, rounded down).
    const QByteArray audio = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\x55');
    const QByteArray u16 = utf16(title);
    // Already a whole frame's data, with encoding byte 1 and a big-endian mark, while u16 still
    // needs the encoding byte in front. The first row thus mixes both byte orders in one tag.
    const QByteArray u16be = "\x01\xFE\xFF" + utf16be(artist);
    const QByteArray v1 = "TAG" + QByteArray(125, '\0');
    const QByteArray emoji = utf16(u"Smile \U0001F600"_s);
    struct Variant {
        const char* name;
        QByteArray file;
        bool plain; // the start alone is a plain tag (an ID3v1 or APE tag at the end still sends it to TagLib)
    };
    // Rows marked false must be declined by the plain reader and still give the right texts
    // through TagLib. "Caf" stands in a literal of its own because C, a and f are hex digits and
    // would extend the \x03 escape.
    const QList<Variant> variants = {
        {"v2.3 UTF-16", tagged(3, 0, {{"TIT2", "\x01" + u16}, {"TPE1", u16be}}, audio), true},
        {"v2.3 Latin-1, spaces", tagged(3, 0, {{"TPE1", "\0  Caf\xE9 \0"_ba}, {"TIT2", "\0X"_ba}}, audio), true},
        {"v2.4 UTF-8",
         tagged(4, 0, {{"TIT2", "\x03" + title.toUtf8()}, {"TPE1", "\x03" + artist.toUtf8() + '\0'}}, audio), true},
        {"v2.4 UTF-16BE", tagged(4, 0, {{"TIT2", "\x02" + utf16be(title)}}, audio), true},
        {"title twice", tagged(3, 0, {{"TIT2", "\0First"_ba}, {"TIT2", "\0Second"_ba}}, audio), true},
        {"empty title", tagged(3, 0, {{"TIT2", "\0"_ba}, {"TPE1", "\0A"_ba}}, audio), true},
        {"UTF-16 BOM only", tagged(3, 0, {{"TIT2", "\x01\xFF\xFE"_ba}}, audio), true},
        {"other frames", tagged(4, 0, {{"TALB", "\0Album"_ba}, {"TIT2", "\0T"_ba}, {"TXXX", "\0a\0b"_ba}}, audio),
         true},
        {"two values", tagged(4, 0, {{"TIT2", "\x03One\0Two"_ba}}, audio), false},
        {"two UTF-16 values", tagged(3, 0, {{"TIT2", "\x01" + u16 + u16}}, audio), false},
        {"beyond the plane", tagged(3, 0, {{"TIT2", "\x01" + emoji}}, audio), false},
        {"UTF-16 without BOM", tagged(3, 0, {{"TIT2", "\x01" + utf16le(title)}}, audio), false},
        {"bad UTF-8",
         tagged(4, 0,
                {{"TIT2", "\x03"
                          "Caf\xE9"_ba}},
                audio),
         false},
        {"UTF-8 in v2.3", tagged(3, 0, {{"TIT2", "\x03" + title.toUtf8()}}, audio), false},
        {"unsynchronised", tagged(3, char(0x80), {{"TIT2", "\0T"_ba}}, audio), false},
        {"frame flags", tagged(4, 0, {{"TIT2", "\0T"_ba, 0x02}}, audio), false},
        {"v2.4 size not sync-safe", tagged(4, 0, {{"TIT2", "\0" + QByteArray(200, 't')}}, audio), false},
        {"no audio after", tagged(3, 0, {{"TIT2", "\0T"_ba}}, QByteArray(512, 'x')), false},
        {"no audio at all", tagged(3, 0, {{"TIT2", "\0T"_ba}}, {}), false},
        {"junk in padding", tagged(3, 0, {{"TIT2", "\0T"_ba}}, audio, QByteArray(8, '\0') + "junk"), true},
        {"ID3v1 after", tagged(3, 0, {{"TIT2", "\0T"_ba}}, audio + v1), true},
        {"APE after", tagged(3, 0, {{"TIT2", "\0T"_ba}}, audio + "APETAGEX" + QByteArray(24, '\0')), true},
        {"tag beyond 4 kB", tagged(3, 0, {{"TIT2", "\0T"_ba}, {"PRIV", QByteArray(5000, 'p')}}, audio), false},
    };
    TempDrives t({}, "E");
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString host = t.host(u"E:\\song.mp3"_s);
        t.file(u"E:\\song.mp3"_s, v.file);
        // The plain reader is given at most the first 4096 bytes. The "tag beyond 4 kB" row ends
        // at 10 + 12 + 5010 + 64 = 5096, past that window, and so is declined.
        EXPECT_EQ(di3::platform::plainId3v2TitleAndArtist(
                      QByteArrayView(v.file).first(std::min<qsizetype>(4096, v.file.size())))
                      .has_value(),
                  v.plain);
        const FileTags all = readHostTags(host);
        // Whichever way the texts are obtained, they must equal those of the full reading; the
        // year is not compared.
        const FileTags fast = di3::platform::HostTagFile(host).otherTitleAndArtist();
        EXPECT_EQ(fast.title, all.title);
        EXPECT_EQ(fast.artist, all.artist);
    }
    // The cases of the table are read to their texts, so the comparison is not one of empty results.
    t.file(u"E:\\song.mp3"_s, variants[0].file);
    // Relies on the first row holding the artist; keep that row first or change the index.
    EXPECT_EQ(di3::platform::HostTagFile(t.host(u"E:\\song.mp3"_s)).otherTitleAndArtist().artist, artist);
}

// The same one open gives the ID3v1 bytes as FileSystem::readTail does, and a file without a tag at either end
// is not handed to TagLib.
TEST(Tags, OneOpenServesTheTailAndTheOtherTags) {
    TempDrives t({"Music/"}, "E");
    const QByteArray v1 = "TAG" + QByteArray("Title").leftJustified(125, ' ');
    // The sizes are 5128, 20, 9000 and 0 bytes, so the two tails below are sometimes a part and
    // sometimes the whole file. QByteArray::right gives everything when asked for more than there
    // is, and readTail must do the same without an error.
    for (const QByteArray& bytes :
         QList<QByteArray>{QByteArray(5000, 'a') + v1, QByteArray(20, 'b'), QByteArray(9000, 'c'), {}}) {
        t.file(u"E:\\x.mp3"_s, bytes);
        di3::platform::HostTagFile file(t.host(u"E:\\x.mp3"_s));
        ASSERT_TRUE(file.error().ok());
        QByteArray tail;
        ASSERT_TRUE(file.readTail(128, tail).ok());
        EXPECT_EQ(tail, bytes.right(128));
        // Asks the same object for a longer tail than before, so the answer must not be limited to
        // what the first call fetched.
        ASSERT_TRUE(file.readTail(6000, tail).ok());
        EXPECT_EQ(tail, bytes.right(6000));
    }
    // A host name that is not UTF-8 is opened by its own bytes.
    const QString latin1Name = di3::platform::hostText("E:\\caf\xE9.mp3");
    t.hostFile(latin1Name, id3v2File(3, 0, {{"TIT2", "Caf\xE9"}}));
    EXPECT_EQ(readHostTags(t.host(latin1Name)).title, u"Café"_s);
    // A missing file, a folder and a FIFO must all report the same error number.
    EXPECT_EQ(di3::platform::HostTagFile(t.host(u"E:\\gone.mp3"_s)).error().number, 53);
    EXPECT_EQ(di3::platform::HostTagFile(t.host(u"E:\\Music"_s)).error().number, 53);
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\pipe.mp3"_s)).constData(), 0600), 0);
    EXPECT_EQ(di3::platform::HostTagFile(t.host(u"E:\\pipe.mp3"_s)).error().number, 53);
}

// The file that a path names as written is opened at once; another spelling, a missing file, a folder and a
// FIFO go through the look-up, as before: found in its letter case, or counted missing.
TEST(Tags, ConvertFindsEachFileAsTheLookUpDoes) {
    TempDrives t({"Music/Folder.mp3/"}, "E");
    // Title field of 30 bytes, then 95 that begin with the artist and are blank to the end: 3 + 30
    // + 95 = 128.
    const QByteArray v1 = "TAG" + QByteArray("Song").leftJustified(30, ' ') + QByteArray("Band").leftJustified(95, ' ');
    t.file(u"E:\\Music\\Song.mp3"_s, QByteArray(300, 'x') + v1);
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.host(u"E:\\Music\\pipe.mp3"_s)).constData(), 0600), 0);
    qsizetype missing = 0;
    // Three of the six paths spell the same song in different letter cases and the other three
    // name no regular file. Repeats are kept, so this gives three entries and a missing count of
    // three.
    const QList<PortableEntry> entries =
        portableEntries(t.fs(),
                        {u"E:\\Music\\Song.mp3"_s, u"E:\\MUSIC\\song.MP3"_s, u"E:\\Music\\gone.mp3"_s,
                         u"E:\\Music\\Folder.mp3"_s, u"E:\\Music\\pipe.mp3"_s, u"E:\\music\\SONG.mp3"_s},
                        u"E:\\out.m3u8"_s, false, "windows-1250", u'/', &missing);
    EXPECT_EQ(missing, 3);
    ASSERT_EQ(entries.size(), 3);
    for (const PortableEntry& e : entries) {
        // The link carries the spelling on the disk, not the one in the list.
        EXPECT_EQ(e.link, t.host(u"E:\\Music\\Song.mp3"_s));
        EXPECT_EQ(e.title, u"Song"_s);
        EXPECT_EQ(e.artist, u"Band"_s);
    }
}
