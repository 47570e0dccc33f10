/*
 * Builds ID3 tag blocks of 128 bytes in memory and checks how they are parsed, first directly and
 * then from the end of files on a temporary drive. Text fields must come back at their full width
 * with their padding, because the tests compare whole padded strings. Whatever is not a tag must
 * equal a default-constructed one.
 */
#include "core/id3.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

// Cuts longer text as well as padding shorter text, so a field cannot shift the ones after it.
QByteArray field(QByteArray text, int width, char pad) {
    text.resize(width, pad);
    return text;
}

// The parts add up to 3 + 4 * 30 + 4 + 1 = 128 bytes, the fixed size of the tag.
QByteArray tag(const QByteArray& magic, char pad, const QByteArray& comment = "Comment") {
    return magic + field("Title", 30, pad) + field("Artist", 30, pad) + field("Album", 30, pad) + "2004" +
           field(comment, 30, pad) + char(17);
}

QString padded(const QString& text, int width, QChar pad) { return text.leftJustified(width, pad); }

} // namespace

TEST(Id3, FieldsKeepFullWidth) {
    for (const char pad : {' ', '\0'}) {
        const Id3Tag t = parseId3(tag("TAG", pad), "windows-1250");
        EXPECT_EQ(t.titul, padded(u"Title"_s, 30, QChar(char16_t(pad))));
        EXPECT_EQ(t.autor, padded(u"Artist"_s, 30, QChar(char16_t(pad))));
        EXPECT_EQ(t.album, padded(u"Album"_s, 30, QChar(char16_t(pad))));
        EXPECT_EQ(t.rok, u"2004"_s);
        EXPECT_EQ(t.poznamka, padded(u"Comment"_s, 30, QChar(char16_t(pad))));
    }
}

TEST(Id3, TrackNumberStaysInTheComment) {
    // The length is passed explicitly because a plain literal would end at its leading NUL. The
    // track byte lands at index 28 + 1 = 29.
    QByteArray comment = field("Nice", 28, '\0') + QByteArray("\0\x07", 2);
    const Id3Tag t = parseId3(tag("TAG", '\0', comment), "windows-1250");
    ASSERT_EQ(t.poznamka.size(), 30);
    EXPECT_EQ(t.poznamka.at(29), QChar(7));
}

TEST(Id3, CodePageByteForByte) {
    const Id3Tag t = parseId3(tag("TAG", ' ', "\x8Elt\xFD k\xF4\xF2"), "windows-1250");
    EXPECT_EQ(t.poznamka, padded(u"Žltý kôň"_s, 30, u' '));
    EXPECT_EQ(t.poznamka.size(), 30);
}

TEST(Id3, FieldsStayFullWidthWhateverThePage) {
    // Seven bytes that are three characters in UTF-8. Decoding the padded field as UTF-8 would
    // leave 3 + 23 = 26 characters, not 30.
    const QByteArray bytes = tag("TAG", ' ', "\xC5\xBE\xC3\xBD\xE2\x82\xAC");
    for (const QByteArray& page : {QByteArray("UTF-8"), QByteArray("no-such-page"), QByteArray("windows-1252")}) {
        const Id3Tag t = parseId3(bytes, page);
        EXPECT_EQ(t.poznamka.size(), 30) << page.constData();
        EXPECT_EQ(t.titul, padded(u"Title"_s, 30, u' ')) << page.constData();
    }
}

TEST(Id3, NotATag) {
    // A default tag is filled with NULs at full width; its fields are not empty strings.
    const Id3Tag empty;
    EXPECT_EQ(empty.titul, QString(30, QChar(0)));
    EXPECT_EQ(empty.rok, QString(4, QChar(0)));
    EXPECT_EQ(parseId3(tag("tag", ' '), "windows-1250"), empty);
    EXPECT_EQ(parseId3(tag("TAG", ' ').left(127), "windows-1250"), empty);
    EXPECT_EQ(parseId3({}, "windows-1250"), empty);
}

TEST(Id3, FromFiles) {
    // Audio before the tag shows that the tag is taken from the file's last 128 bytes, not its
    // start.
    const QByteArray audio(4000, '\x55');
    TempDrives t({}, "E");
    t.file(u"E:\\a.mp3"_s, audio + tag("TAG", ' '));
    t.file(u"E:\\.hidden.mp3"_s, audio + tag("TAG", ' '));
    t.file(u"E:\\lower.mp3"_s, audio + tag("tag", ' '));
    t.file(u"E:\\short.mp3"_s, "TAG short");
    t.file(u"E:\\b.wav"_s, tag("TAG", ' '));
    t.folder(u"E:\\dir.mp3"_s);
    auto& fs = t.fs();
    EXPECT_EQ(citaj_id3(fs, u"E:\\a.mp3"_s, "windows-1250").titul, padded(u"Title"_s, 30, u' '));
    EXPECT_EQ(citaj_id3(fs, u"E:\\b.wav"_s, "windows-1250").rok, u"2004"_s); // exactly 128 bytes
    const Id3Tag empty;
    // The hidden file holds a valid tag and still reads as empty, just like a missing file, a
    // folder or an unmapped drive.
    for (const QString& p : {u""_s, u"E:\\.hidden.mp3"_s, u"E:\\lower.mp3"_s, u"E:\\short.mp3"_s, u"E:\\missing.mp3"_s,
                             u"E:\\dir.mp3"_s, u"Q:\\unmapped.mp3"_s})
        EXPECT_EQ(citaj_id3(fs, p, "windows-1250"), empty) << p.toStdString();
}
