#include "core/playlist_reader.h"
#include "core/text_codec.h"
#include "platform/hostpaths.h"

#include "support/tempdrives.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// Drops the numbers, so that tests can compare the texts as one list; numbering is checked
// separately.
QStringList texts(const PlaylistEntries& entries) {
    QStringList out;
    for (const PlaylistEntry& e : entries)
        out.append(e.text);
    return out;
}

} // namespace

TEST(PlaylistReader, LineEnds) {
    // CR LF, LF and a lone CR each end a line; empty lines are no entries; lines are not trimmed.
    const struct {
        QString text;
        QStringList entries;
    } cases[] = {
        {u"a.mp3\r\nb.mp3\nc.mp3\rd.mp3"_s, {u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s, u"d.mp3"_s}},
        {u"a.mp3\r\n"_s, {u"a.mp3"_s}},
        {u"a.mp3\r\n\r\nb.mp3"_s, {u"a.mp3"_s, u"b.mp3"_s}},
        {u"a.mp3\n\rb.mp3\r\r\nc.mp3"_s, {u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}}, // LF then a lone CR, and back
        {u"\n\r"_s, {}},
        {u""_s, {}},
        {u"  \ta.mp3"_s, {u"  \ta.mp3"_s}},
    };
    for (const auto& c : cases) {
        const PlaylistEntries entries = parsePlaylist(c.text, editorReader);
        EXPECT_EQ(texts(entries), c.entries) << c.text.toStdString();
        // Numbers count entries, not lines: in "a.mp3\r\n\r\nb.mp3" the second entry is 2 although
        // it stands on the third line.
        int number = 0;
        for (const PlaylistEntry& e : entries)
            EXPECT_EQ(e.number, ++number) << c.text.toStdString();
    }
}

TEST(PlaylistReader, ThreeReadersOnOneText) {
    const QString text = u"#EXTM3U\r\n"
                         u"#EXTINF:215,Artist - Song.mp3\r\n"
                         u"C:\\music\\song.mp3\r\n"
                         u"C:\\Music\\SONG.MP3\r\n"
                         u"C:\\music\\songmp3\r\n"
                         u"[playlist]\r\n"
                         u"File1=song.mp3\r\n"
                         u"file2=C:\\x.mp3\r\n"
                         u"NumberOfEntries=2\r\n"
                         u"<Ref href = \"C:\\music\\a.mp3\" />\r\n"
                         u"\r\n"_s;
    EXPECT_EQ(texts(parsePlaylist(text, explorerReader)),
              (QStringList{u"#EXTINF:215,Artist - Song.mp3"_s, u"C:\\music\\song.mp3"_s, u"C:\\music\\songmp3"_s,
                           u"File1=song.mp3"_s, u"file2=C:\\x.mp3"_s, u"C:\\music\\a.mp3"_s}));
    EXPECT_EQ(texts(parsePlaylist(text, editorReader)),
              (QStringList{u"#EXTINF:215,Artist - Song.mp3"_s, u"C:\\music\\song.mp3"_s, u"File1=song.mp3"_s,
                           u"file2=C:\\x.mp3"_s}));
    EXPECT_EQ(
        texts(parsePlaylist(text, importReader)),
        (QStringList{u"#EXTINF:215,Artist - Song.mp3"_s, u"C:\\music\\song.mp3"_s, u"song.mp3"_s, u"C:\\x.mp3"_s}));
    const PlaylistEntries numbered = parsePlaylist(text, editorReader);
    for (qsizetype i = 0; i < numbered.size(); ++i)
        EXPECT_EQ(numbered[i].number, i + 1); // skipped lines take no number
}

TEST(PlaylistReader, AsxInEditorHasNoEntries) {
    // Each line ends in ">", so none has a music ending; only a form that looks inside href finds
    // the path.
    const QString asx = u"<asx version=\"3.0\">\r\n<entry>\r\n<ref href=\"C:\\a.mp3\"/>\r\n</entry>\r\n</asx>\r\n"_s;
    EXPECT_TRUE(parsePlaylist(asx, editorReader).isEmpty());
    EXPECT_EQ(texts(parsePlaylist(asx, explorerReader)), QStringList{u"C:\\a.mp3"_s});
}

TEST(PlaylistReader, MoreThan32767EntriesAreReadWhole) {
    QString text;
    // 40000 is past the largest signed 16-bit value, so a counter or index of that width would
    // fail here. The line end after the last name must not add another entry.
    for (int i = 0; i < 40000; ++i)
        text += u"a"_s + QString::number(i) + u".mp3\n"_s;
    const PlaylistEntries entries = parsePlaylist(text, explorerReader);
    ASSERT_EQ(entries.size(), 40000);
    EXPECT_EQ(entries[entries.size() - 1].number, 40000);
}

TEST(PlaylistReader, Encodings) {
    // Valid UTF-8 is read as UTF-8; a UTF-8 byte-order mark is not part of the first line.
    EXPECT_EQ(decodePlaylist("\xEF\xBB\xBF"
                             "C:\\\xC5\xA1"
                             "ansa.mp3\r\n",
                             "windows-1250"),
              u"C:\\šansa.mp3\r\n"_s);
    // Anything else is read in the 8-bit code page: 0x9A is "š", 0xE8 is "č" in windows-1250.
    EXPECT_EQ(decodePlaylist("C:\\\x9A\xE8.mp3", "windows-1250"), u"C:\\šč.mp3"_s);
    // A BOM followed by invalid UTF-8 is still dropped: the file is UTF-8 holding host names' own bytes, each
    // stray byte read as a host name's (as the playlist writers write them), the rest as UTF-8.
    EXPECT_EQ(decodePlaylist("\xEF\xBB\xBF\x9A\xC5\xA1.mp3", "windows-1250"), QChar(0xDC9A) + u"š.mp3"_s);
    // NUL bytes stay characters; nothing is cut at them.
    EXPECT_EQ(decodePlaylist(QByteArray("a\0b.mp3", 7), "windows-1250"), u"a"_s + QChar(0) + u"b.mp3"_s);
    EXPECT_EQ(decodePlaylist({}, "windows-1250"), QString());
    // An unknown code page name falls back to windows-1250.
    EXPECT_EQ(decodePlaylist("\x9A", "no-such-page"), u"š"_s);
}

TEST(PlaylistReader, FirstLineAfterBomIsAnEntry) {
    const PlaylistEntries e = parsePlaylist(QByteArray("\xEF\xBB\xBF"
                                                       "a.mp3\r\n"),
                                            editorReader, "windows-1250");
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].text, u"a.mp3"_s);
}

TEST(PlaylistReader, BadInputNeverBreaksReading) {
    QByteArray binary;
    // 7 is odd, so the low byte runs through all 256 values before repeating: NULs, line ends and
    // invalid UTF-8 are all included.
    for (int i = 0; i < 65536; ++i)
        binary.append(char(i * 7 + 3));
    // One line of 10 MB followed by a short one: the long line must arrive uncut, and the next one
    // must still be found.
    const QByteArray huge = QByteArray(10 * 1024 * 1024, 'x') + ".mp3\r\nb.mp3";
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        (void)parsePlaylist(binary, *form, "windows-1250");
        // The first result is thrown away because only surviving the input matters there; here the
        // entries are checked as well.
        const PlaylistEntries e = parsePlaylist(huge, *form, "windows-1250");
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e[0].text.size(), 10 * 1024 * 1024 + 4);
        EXPECT_EQ(e[1].text, u"b.mp3"_s);
        EXPECT_TRUE(parsePlaylist(QByteArray(), *form, "windows-1250").isEmpty());
        // The eighth byte is a NUL that belongs to the line, so the line no longer ends in "mp3"
        // and gives no entry.
        EXPECT_EQ(parsePlaylist(QByteArray("\xFF\xFEx.mp3\0", 8), *form, "windows-1250").size(), 0);
    }
}

TEST(PlaylistReader, ResolutionAgainstTheFileSystem) {
    TempDrives t({"D:music/a.mp3", "D:lists/song.mp3", "D:lists/rock/b.mp3", "D:lists/old/x.m3u"}, "D");
    auto& fs = t.fs();
    struct Case {
        QString text, folder;
        const ReaderForm* form;
        QString path;
    };
    const Case cases[] = {
        {u"\\music\\a.mp3"_s, u"D:\\lists\\"_s, &explorerReader, u"D:\\music\\a.mp3"_s},
        {u"rock\\b.mp3"_s, u"D:\\lists\\"_s, &editorReader, u"D:\\lists\\rock\\b.mp3"_s},
        {u"D:\\music\\a.mp3"_s, u"D:\\lists\\"_s, &editorReader, u"D:\\music\\a.mp3"_s},
        {u"D:\\music\\missing.mp3"_s, u"D:\\lists\\"_s, &editorReader, u""_s},
        {u"D:\\music"_s, u"D:\\lists\\"_s, &editorReader, u""_s}, // a folder is not a file
        {u"File1=song.mp3"_s, u"D:\\lists\\"_s, &explorerReader, u"D:\\lists\\song.mp3"_s},
        {u"File1=song.mp3"_s, u"D:\\lists\\"_s, &editorReader, u"D:\\lists\\song.mp3"_s},
        {u"file1=D:\\music\\a.mp3"_s, u"D:\\lists\\"_s, &editorReader, u""_s},
        // "..": one folder up, for every reader.
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\"_s, &explorerReader, u"D:\\lists\\..\\music\\a.mp3"_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\"_s, &editorReader, u"D:\\lists\\..\\music\\a.mp3"_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\"_s, &importReader, u"D:\\lists\\..\\music\\a.mp3"_s},
        {u"..\\..\\music\\a.mp3"_s, u"D:\\lists\\old\\"_s, &importReader, u"D:\\lists\\old\\..\\..\\music\\a.mp3"_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\old\\"_s, &importReader, u""_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\old\\"_s, &explorerReader, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvedPath(fs, c.text, c.folder, *c.form), c.path) << c.text.toStdString();
}

TEST(PlaylistReader, OversizedFileIsRefusedNotRead) {
    TempDrives t({"D:lists/"}, "D");
    QFile big(t.host(u"D:\\lists\\big.m3u"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(big.resize(maxPlaylistBytes + 1)); // sparse: no disk space used
    big.close();
    const PlaylistRead read = readPlaylist(t.fs(), u"D:\\lists\\big.m3u"_s, explorerReader, "windows-1250");
    EXPECT_FALSE(read.readable());
    // The refusal has its own error number, and the exact value is part of what is checked.
    EXPECT_EQ(read.error.number, 7);
}

TEST(PlaylistReader, UnreadableIsToldApartFromEmpty) {
    // folder.m3u is a folder with a playlist's name: it exists, yet it cannot be read as a file.
    TempDrives t({"D:lists/empty.m3u=", "D:lists/folder.m3u/"}, "D");
    const PlaylistRead empty = readPlaylist(t.fs(), u"D:\\lists\\empty.m3u"_s, editorReader, "windows-1250");
    EXPECT_TRUE(empty.readable());
    EXPECT_TRUE(empty.entries.isEmpty());
    for (const QString& path : {u"D:\\lists\\gone.m3u"_s, u"D:\\lists\\folder.m3u"_s}) {
        const PlaylistRead bad = readPlaylist(t.fs(), path, editorReader, "windows-1250");
        EXPECT_FALSE(bad.readable()) << path.toStdString();
        // Callers can tell the two cases apart only by the error, as the entries are empty in
        // both.
        EXPECT_NE(bad.error.number, 0);
        EXPECT_TRUE(bad.entries.isEmpty());
    }
}

namespace {

QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? QByteArray{&hi, 1} + lo : QByteArray{&lo, 1} + hi;
    }
    return out;
}

} // namespace

// Windows tools save "Unicode" as UTF-16 with a byte-order mark; Notepad's two kinds and a player's M3U8.
TEST(PlaylistReader, Utf16WithByteOrderMark) {
    TempDrives t({"D:music/"}, "D");
    const QString list = u"#EXTM3U\r\n#EXTINF:12,Šťastie\r\nŠťastie.mp3\r\nD:\\music\\Ďaleko.mp3\r\n"_s;
    const QString pls = u"[playlist]\r\nFile1=Šťastie.mp3\r\nTitle1=Šťastie\r\nNumberOfEntries=1\r\n"_s;
    const struct {
        const char* name;
        QString text;
        bool bigEndian;
        QStringList entries;
    } cases[] = {
        {"a.m3u", list, false, {u"Šťastie.mp3"_s, u"D:\\music\\Ďaleko.mp3"_s}},
        {"b.m3u", list, true, {u"Šťastie.mp3"_s, u"D:\\music\\Ďaleko.mp3"_s}},
        {"c.m3u8", list, false, {u"Šťastie.mp3"_s, u"D:\\music\\Ďaleko.mp3"_s}},
        {"d.pls", pls, false, {u"Šťastie.mp3"_s}},
    };
    for (const auto& c : cases) {
        const QString path = u"D:\\music\\"_s + QString::fromLatin1(c.name);
        t.file(path, utf16(c.text, c.bigEndian));
        const PlaylistRead read = readPlaylist(t.fs(), path, editorReader, "windows-1250");
        EXPECT_TRUE(read.textual) << c.name;
        QStringList got = texts(read.entries);
        for (QString& e : got)
            e.remove(QRegularExpression(u"^File\\d+="_s));
        EXPECT_EQ(got, c.entries) << c.name;
    }
    // An odd last byte is a broken character, not a reason to lose the list.
    EXPECT_EQ(decodePlaylist(utf16(u"a.mp3"_s, false) + 'x', "windows-1250"), u"a.mp3"_s + QChar::ReplacementCharacter);
}

TEST(PlaylistReader, ANonTextFileIsToldApartFromAnEmptyList) {
    TempDrives t({"D:music/"}, "D");
    QByteArray noMark = utf16(u"a.mp3\r\nb.mp3\r\n"_s, false).sliced(2);
    t.file(u"D:\\music\\nomark.m3u"_s, noMark);
    t.file(u"D:\\music\\empty.m3u"_s, "");
    t.file(u"D:\\music\\notes.m3u"_s, "just a note\r\n");
    EXPECT_FALSE(readPlaylist(t.fs(), u"D:\\music\\nomark.m3u"_s, editorReader, "windows-1250").textual);
    EXPECT_TRUE(readPlaylist(t.fs(), u"D:\\music\\empty.m3u"_s, editorReader, "windows-1250").textual);
    EXPECT_TRUE(readPlaylist(t.fs(), u"D:\\music\\notes.m3u"_s, editorReader, "windows-1250").textual);
}

namespace {

// The bytes of a playlist whose `special` bytes start `before` bytes ahead of the read's piece boundary
// (FileSystem::readPieces hands over a quarter of a megabyte at a time), after lines of filler.
QByteArray acrossPieces(const QByteArray& head, const QByteArray& special, qsizetype before, const QByteArray& tail) {
    constexpr qsizetype boundary = 256 * 1024;
    QByteArray bytes = head;
    const QByteArray line = "D:\\music\\filler.mp3\r\n";
    while (bytes.size() + line.size() + 10 < boundary - before)
        bytes += line;
    bytes += QByteArray(boundary - before - bytes.size() - 6, 'p') + ".mp3\r\n";
    return bytes + special + tail;
}

// The text of an M3U8 file decoded at once: UTF-16 after its mark, else UTF-8, else host names' bytes.
QString m3u8Text(const QByteArray& bytes) {
    if (std::optional<QString> text = decodeUtf16WithBom(bytes))
        return *text;
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? di3::platform::hostText(body) : text;
}

} // namespace

// The file is read and decoded a piece at a time: its entries are those of the whole file decoded at once,
// wherever a character, a line end or the first byte that is not UTF-8 falls.
TEST(PlaylistReader, ReadInPiecesEqualsTheWholeFileDecoded) {
    TempDrives t({"D:music/"}, "D");
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray track = "D:\\music\\\304\216aleko.mp3\r\n"; // "Ďaleko" in UTF-8
    const QByteArray late = "D:\\music\\ch\350ak.mp3\r\n";       // "è" or "č" in a code page
    const QString pairs = u"D:\\music\\\U0001F3B5 \u0160\u0165astie.mp3\r\n"_s;
    QByteArray wide = utf16(pairs, false);
    for (int i = 0; i < 12000; ++i)
        wide += utf16(pairs, false).sliced(2);
    QByteArray wideBig = utf16(pairs, true);
    for (int i = 0; i < 12001; ++i)
        wideBig += utf16(pairs, true).sliced(2);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"split2.m3u", acrossPieces({}, track, 10, {})}, // "Ď" cut after its first byte
        {"split1.m3u", acrossPieces({}, "\xC4\x8E.mp3\r\n", 1, {})},
        {"split4.m3u", acrossPieces({}, "\xF0\x9F\x8E\xB5.mp3\r\n", 2, {})},   // U+1F3B5, four bytes
        {"crlf.m3u", acrossPieces({}, "a.mp3\r\nb.mp3\r\n", 6, {})},           // CR LF cut in two
        {"feff.m3u", acrossPieces(mark, mark + "a.mp3\r\n", 0, {})},           // U+FEFF starts a later line
        {"late.m3u", acrossPieces({}, track, 3, late + track)},                // not UTF-8 after two pieces
        {"marked.m3u", acrossPieces(mark, track, 3, late + track)},            // the same after a UTF-8 mark
        {"cut.m3u", acrossPieces({}, track, 3, "D:\\music\\end.mp3\r\n\xC4")}, // UTF-8 cut short at the end
        {"hosts.m3u8", acrossPieces("#EXTM3U\n", track, 3, "#x\n" + late + track)},
        {"le.m3u", wide},
        {"be.m3u", wideBig},
        {"tiny.m3u", "a"},
        {"mark.m3u", "\xFF\xFE"},
        {"nul.m3u", QByteArray(300 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        const QString path = u"D:\\music\\"_s + QString::fromLatin1(c.name);
        t.file(path, c.bytes);
        const bool m3u8 = path.endsWith(u".m3u8");
        const QString whole = m3u8 ? m3u8Text(c.bytes) : decodePlaylist(c.bytes, "windows-1250");
        for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
            const PlaylistRead read = readPlaylist(t.fs(), path, *form, "windows-1250");
            const PlaylistEntries expected =
                parsePlaylist(whole, *form, m3u8 ? PlaylistFormat::M3u8 : PlaylistFormat::Windows);
            ASSERT_TRUE(read.readable()) << c.name;
            EXPECT_EQ(texts(read.entries), texts(expected)) << c.name;
            EXPECT_EQ(read.textual, !expected.isEmpty() ||
                                        (!whole.contains(QChar(0)) && !whole.contains(QChar::ReplacementCharacter)))
                << c.name;
        }
    }
}
