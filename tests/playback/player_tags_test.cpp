#include "playerfixture.h"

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
        {"windows-1250", {windows1250(u"Žltý kôň"_s), windows1250(u"Čučoriedky ľaľa"_s)}, u"Žltý kôň"_s,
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
    }
}
