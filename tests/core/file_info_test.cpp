/*
 * Checks the texts that fileInfoTexts builds for a file on a temporary drive: path, size, dates,
 * attributes and ID3 tag. The order of the attribute lines is also checked directly through
 * attributeLines, and a missing file must leave the other texts empty.
 */
#include "core/file_info_texts.h"
#include "core/formats.h"

#include "support/tempdrives.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(FileInfoTexts, ExistingFile) {
    TempDrives t({}, "E");
    // The filler and the 128-byte tag (3 + 125) add up to 1 048 576 bytes, exactly 1024 kB. The
    // tag's fields are all blanks, and the title keeps its 30 spaces untrimmed.
    t.file(u"E:\\a.mp3"_s, QByteArray(1048576 - 128, 'x') + "TAG" + QByteArray(125, ' '));
    const FileInfoTexts info = fileInfoTexts(t.fs(), u"E:\\a.mp3"_s, "windows-1250");
    EXPECT_EQ(info.lblPath, u"E:\\a.mp3"_s);
    EXPECT_EQ(info.lblvelkosť, u"1024 kB (1 048 576 bajtov)"_s);
    const QString today = dateText(QDateTime::currentDateTime());
    EXPECT_EQ(info.lbldatzmena, today);
    EXPECT_EQ(info.lbldatotvor, today);
    EXPECT_EQ(info.lbldatvyt, today);
    EXPECT_EQ(info.lblznak, QString());
    EXPECT_EQ(info.tag.titul, QString(30, u' '));
}

TEST(FileInfoTexts, AttributeLines) {
    TempDrives t({}, "E");
    t.file(u"E:\\.hidden.mp3"_s, "x");
    t.setMode(u"E:\\.hidden.mp3"_s, 0444);
    const FileInfoTexts info = fileInfoTexts(t.fs(), u"E:\\.hidden.mp3"_s, "windows-1250");
    EXPECT_EQ(info.lblznak, u"len na čítanie\r\nskrytý súbor\r\n"_s);
    // One byte is less than a whole kB, and the byte count is padded to three places.
    EXPECT_EQ(info.lblvelkosť, u"0 kB (  1 bajtov)"_s);

    di3::platform::FileInfo all;
    // Setting the flags by hand gives all three at once, which fixes the order read-only, system,
    // hidden.
    all.readOnly = all.system = all.hidden = true;
    EXPECT_EQ(attributeLines(all), u"len na čítanie\r\nsystémový súbor\r\nskrytý súbor\r\n"_s);
    EXPECT_EQ(attributeLines({}), QString());
}

TEST(FileInfoTexts, MissingFileShowsOnlyThePath) {
    TempDrives t({}, "E");
    const FileInfoTexts info = fileInfoTexts(t.fs(), u"E:\\gone.mp3"_s, "windows-1250");
    EXPECT_EQ(info.lblPath, u"E:\\gone.mp3"_s);
    EXPECT_TRUE(info.lblvelkosť.isEmpty());
    EXPECT_TRUE(info.lbldatvyt.isEmpty());
    EXPECT_TRUE(info.lblznak.isEmpty());
    EXPECT_EQ(info.tag, Id3Tag{});
}
