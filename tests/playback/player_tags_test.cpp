#include "mp3writer.h"
#include "playerfixture.h"

#include "core/file_info_texts.h"
#include "support/tag_fixtures.h"

#include <QStringEncoder>

namespace {

QByteArray windows1250(const QString& text) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

} // namespace

// Author and title come from the file's INFO chunk: UTF-8 as such, other 8-bit bytes in the settings' code page.
TEST_F(PlayerTest, AuthorAndTitleComeFromTheFileInItsEncoding) {
    struct Case {
        const char* name;
        WavTags tags;
        QString author;
        QString title;
    };
    const Case cases[] = {
        {"no tags", {}, u""_s, u""_s},
        {"title only", {"", "Len titul"}, u""_s, u"Len titul"_s},
        {"plain", {"Autor", "Titul"}, u"Autor"_s, u"Titul"_s},
        {"windows-1250",
         {windows1250(u"Žltý kôň"_s), windows1250(u"Čučoriedky ľaľa"_s)},
         u"Žltý kôň"_s,
         u"Čučoriedky ľaľa"_s},
        {"UTF-8", {u"Ďatelina"_s.toUtf8(), u"Šťastie"_s.toUtf8()}, u"Ďatelina"_s, u"Šťastie"_s},
    };
    int streams = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.setFileName(addWav(u"E:\\Tags\\"_s + QString::fromUtf8(c.name) + u".wav"_s, 3.0, c.tags));
        ASSERT_TRUE(waitForCount(newStreamSpy, ++streams));
        EXPECT_EQ(player.mediaInfo(MediaInfo::ClipAuthor), c.author);
        EXPECT_EQ(player.mediaInfo(MediaInfo::ClipTitle), c.title);
        // The information window reads the chunk alike.
        const di3::core::Id3Tag shown = di3::core::shownTag(drives.fs(), player.fileName(), settings.codePage);
        EXPECT_EQ(di3::core::shownField(shown.autor), c.author);
        EXPECT_EQ(di3::core::shownField(shown.titul), c.title);
    }
}

// The ID3v1 tag of an MP3 file holds 8-bit text, which libmpv hands over as raw bytes.
TEST_F(PlayerTest, Id3v1TextIsDecodedInTheSettingsCodePage) {
    drives.file(u"E:\\a.mp3"_s, mp3File(3.0, windows1250(u"Žltý kôň"_s), windows1250(u"Čučoriedka"_s)));

    player.setFileName(u"E:\\a.mp3"_s);
    ASSERT_TRUE(waitForCount(newStreamSpy, 1));
    EXPECT_EQ(player.mediaInfo(MediaInfo::ClipAuthor), u"Žltý kôň"_s);
    EXPECT_EQ(title(), u"Čučoriedka"_s);
    EXPECT_NEAR(player.duration(), 3.0, 0.05);

    // The same bytes read in another code page: 0xC8 and 0xE8 are "È" and "è" in windows-1252.
    settings.codePage = "windows-1252";
    di3::playback::MpvMediaPlayer western(drives.fs(), settings);
    QSignalSpy westernStreams(&western, &di3::playback::MediaPlayer::newStream);
    western.setFileName(u"E:\\a.mp3"_s);
    ASSERT_TRUE(waitForCount(westernStreams, 1));
    EXPECT_EQ(western.mediaInfo(MediaInfo::ClipTitle), u"Èuèoriedka"_s);
}

// The information line's author and title are the information window's: the ID3v1 tag's fields, and the
// other tags' where the file has no ID3v1 tag, whatever libmpv prefers.
TEST_F(PlayerTest, AuthorAndTitleAreTheInformationWindowsFields) {
    const auto utf16 = [](const QString& s) -> QByteArray {
        return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2) +
               QByteArray(2, '\0');
    };
    const QByteArray v2 =
        tagfixtures::id3v2Tag(3, 1, {{"TIT2", utf16(u"Titul v2 – ďaleko"_s)}, {"TPE1", utf16(u"Autor v2 Ľubo"_s)}});
    struct Case {
        const char* name;
        QByteArray file;
        QString author;
        QString title;
    };
    const Case cases[] = {
        {"ID3v1 only", mp3File(readableSeconds, windows1250(u"Autor v1 Žofia"_s), "Titul v1"), u"Autor v1 Žofia"_s,
         u"Titul v1"_s},
        {"ID3v2 only", v2 + mp3File(readableSeconds), u"Autor v2 Ľubo"_s, u"Titul v2 – ďaleko"_s},
        {"both", v2 + mp3File(readableSeconds, "Autor v1", windows1250(u"Titul v1 čierny"_s)), u"Autor v1"_s,
         u"Titul v1 čierny"_s},
    };
    int streams = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = u"E:\\"_s + QString::fromUtf8(c.name) + u".mp3"_s;
        drives.file(path, c.file);
        player.setFileName(path);
        ASSERT_TRUE(waitForCount(newStreamSpy, ++streams));
        EXPECT_EQ(player.mediaInfo(MediaInfo::ClipAuthor), c.author);
        EXPECT_EQ(title(), c.title);
        const di3::core::Id3Tag shown = di3::core::fileInfoTexts(drives.fs(), path, settings.codePage).tag;
        EXPECT_EQ(di3::core::shownField(shown.autor).trimmed(), c.author);
        EXPECT_EQ(di3::core::shownField(shown.titul).trimmed(), c.title);
    }
}
