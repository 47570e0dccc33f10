#include "core/file_info_texts.h"
#include "core/portable_playlist.h"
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

QByteArray utf16le(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

QByteArray utf16(const QString& s) {
    return QByteArray("\xFF\xFE", 2) + utf16le(s) + QByteArray(2, '\0');
}

QByteArray utf16be(const QString& s) {
    QByteArray out;
    for (const QChar c : s)
        out += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return out;
}

const QString title = u"Žltý kôň – 日本"_s;
const QString artist = u"Ďateľ & Łoś"_s;

struct Case {
    const char* name;
    QByteArray file;
    QString title;
    QString artist;
    QString year;
};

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
    };
}

const char* extension(const Case& c) {
    const QByteArray name(c.name);
    return name == "FLAC" ? "flac" : name == "Opus" ? "opus" : name == "M4A" ? "m4a" : "mp3";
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
    const QList<QPair<QString, QByteArray>> files = {
        {u"E:\\cut.flac"_s, flac.left(20)},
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
    const QByteArray picture =
        "image/jpeg" + QByteArray(1, '\0') + char(3) + QByteArray(1, '\0') + QByteArray(70000, 'j');
    t.file(u"E:\\big.mp3"_s, id3v2File(3, 0, {{"APIC", picture}, {"TIT2", "After the picture"}}));
    EXPECT_EQ(readHostTags(t.host(u"E:\\big.mp3"_s)).title, u"After the picture"_s);
}

TEST(Tags, ReadingWritesNothing) {
    TempDrives t({}, "E");
    const QByteArray bytes = id3v2File(3, 1, {{"TIT2", utf16(title)}});
    t.file(u"E:\\a.mp3"_s, bytes);
    QFile::setPermissions(t.host(u"E:\\a.mp3"_s), QFile::ReadOwner);
    EXPECT_EQ(readHostTags(t.host(u"E:\\a.mp3"_s)).title, title);
    QFile f(t.host(u"E:\\a.mp3"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST(Tags, InformationWindowFillsItsFieldsWhenThereIsNoId3v1) {
    TempDrives t({}, "E");
    t.file(u"E:\\v2.mp3"_s, id3v2File(4, 3, {{"TIT2", title.toUtf8()}, {"TALB", "Album"}, {"COMM", "eng\0Nice"_ba}}));
    const Id3Tag tag = fileInfoTexts(t.fs(), u"E:\\v2.mp3"_s, "windows-1250").tag;
    EXPECT_EQ(shownField(tag.titul), title);
    EXPECT_EQ(shownField(tag.album), u"Album"_s);
    EXPECT_EQ(shownField(tag.poznamka), u"Nice"_s);
    EXPECT_EQ(shownField(tag.autor), QString());

    // An ID3v1 tag is what the window shows, field for field, whatever else the file holds.
    const QByteArray v1 = "TAG" + QByteArray("Old title").leftJustified(30, ' ') + QByteArray(30, ' ') +
                          QByteArray(30, ' ') + "1990" + QByteArray(30, ' ') + char(0);
    t.file(u"E:\\both.mp3"_s, id3v2File(3, 1, {{"TIT2", utf16(title)}}) + v1);
    const Id3Tag both = fileInfoTexts(t.fs(), u"E:\\both.mp3"_s, "windows-1250").tag;
    EXPECT_EQ(both.titul, u"Old title"_s.leftJustified(30, u' '));
    EXPECT_EQ(both.rok, u"1990"_s);
}

TEST(Tags, ConvertTakesOtherTagsWhereId3v1NamesNothing) {
    TempDrives t({}, "E");
    t.file(u"E:\\a.mp3"_s, id3v2File(3, 1, {{"TIT2", utf16(title)}, {"TPE1", utf16(artist)}}));
    t.file(u"E:\\b.flac"_s, flacFile({{"TITLE", "Flac title"}}));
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
