#include "core/file_info_texts.h"
#include "core/file_list.h"
#include "platform/hostpaths.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <cstdio>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace di3::platform;

namespace {

// Host files whose names are not valid UTF-8, written behind the layer's back.
void hostFile(const TempDrives& t, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(t.root(u'E')) + '/' + name;
    FILE* out = std::fopen(path.constData(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out), size_t(bytes.size()));
    std::fclose(out);
}

} // namespace

TEST(HostNames, UndecodableBytesMapToTextAndBack) {
    const QByteArray cases[] = {"plain.mp3", "s\xff.mp3", "s\xfe.mp3", "\xc5\xa1" "ansa.mp3", "\xc5.mp3",
                                "\xed\xa0\x80.mp3" /* an encoded surrogate is not UTF-8 */, "\xc0\xaf.mp3" /* overlong */,
                                "\xf4\x90\x80\x80" /* past U+10FFFF */, "a\xf0\x9f\x8e\xb5.mp3",
                                "\xc5\xa1\xef\xbb\xbf.mp3", "s\xff\xef\xbb\xbf.mp3" /* U+FEFF is a name's own */,
                                "\xf0\x9f\x92\xbf.mp3" /* U+1F4BF, whose second half is U+DCBF */, "\xff\xf0\x9f\x92\xbf"};
    QSet<QString> texts;
    for (const QByteArray& bytes : cases) {
        const QString text = hostText(bytes);
        EXPECT_EQ(hostBytes(text), bytes) << bytes.toHex().constData();
        EXPECT_FALSE(displayText(text).contains(QChar(0xDCFF))) << bytes.toHex().constData();
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(hostText("\xc5\xa1"), u"š"_s);
    EXPECT_EQ(displayText(hostText("s\xff.mp3")), u"s\uFFFD.mp3"_s);
    // A character past U+FFFF is no undecodable byte, though its second half lies in their range.
    const QString disc = hostText("\xf0\x9f\x92\xbf.mp3");
    EXPECT_EQ(disc, u"💿.mp3"_s);
    EXPECT_EQ(displayText(disc), disc);
    EXPECT_EQ(lowerText(u"💿.MP3"_s), disc);
    EXPECT_EQ(undecodableByteAt(disc), -1);
    EXPECT_EQ(undecodableByteAt(hostText("\xf0\x9f\x92\xbf\xbf")), 2);
}

TEST(HostNames, TwoUndecodableNamesStayTwoFiles) {
    TempDrives t({"E:x/"});
    hostFile(t, "s\xff.mp3", "four");
    hostFile(t, "s\xfe.mp3", QByteArray(47, 'x'));
    auto& fs = t.fs();

    QStringList names;
    ASSERT_TRUE(fs.listFolder(u"E:\\"_s, [&](const DirEntry& e) {
        if (!e.folder)
            names.append(e.name);
        return true;
    }).ok());
    ASSERT_EQ(names.size(), 2);
    ASSERT_NE(names[0], names[1]);
    for (const QString& name : names) {
        const QString path = u"E:\\"_s + name;
        const qint64 size = hostBytes(name).endsWith("\xff.mp3") ? 4 : 47;
        ASSERT_TRUE(fs.fileExists(path));
        EXPECT_EQ(fs.info(path)->size, size);
        QByteArray bytes;
        ASSERT_TRUE(fs.readFile(path, bytes).ok());
        EXPECT_EQ(bytes.size(), size);
        // The file list's keys are lower-cased names: they still find their own file.
        EXPECT_EQ(di3::core::fileInfoTexts(fs, lowerText(path), "windows-1250").lblvelkosť,
                  di3::core::fileInfoTexts(fs, path, "windows-1250").lblvelkosť);
    }
    // The list shows both with a replacement mark, each keeping its own key.
    const di3::core::FileListing listing = di3::core::zobraz_subory(fs, u"E:\\"_s, "windows-1250");
    ASSERT_EQ(listing.nodes.size(), 2);
    EXPECT_NE(listing.nodes[0].key, listing.nodes[1].key);
    for (const auto& node : listing.nodes)
        EXPECT_EQ(node.text, u"s\uFFFD.mp3"_s);

    // Saved back, each goes to its own file and no third one appears.
    const QString ff = u"E:\\s"_s + QChar(0xDCFF) + u".mp3"_s;
    ASSERT_TRUE(fs.writeFile(ff, "new").ok());
    QByteArray back;
    ASSERT_TRUE(fs.readFile(u"E:\\s"_s + QChar(0xDCFE) + u".mp3"_s, back).ok());
    EXPECT_EQ(back, QByteArray(47, 'x'));
    ASSERT_TRUE(fs.readFile(ff, back).ok());
    EXPECT_EQ(back, "new");
    int files = 0;
    (void)fs.listFolder(u"E:\\"_s, [&](const DirEntry& e) {
        files += e.folder ? 0 : 1;
        return true;
    });
    EXPECT_EQ(files, 2);
    EXPECT_NE(di3::core::fileInfoTexts(fs, u"E:\\"_s + names[0], "windows-1250").lblvelkosť,
              di3::core::fileInfoTexts(fs, u"E:\\"_s + names[1], "windows-1250").lblvelkosť);
    for (const QString& name : names) // the temporary folder's removal cannot spell these names
        EXPECT_EQ(::unlink(QByteArray(QFile::encodeName(t.root(u'E')) + '/' + hostBytes(name)).constData()), 0);
}

TEST(HostNames, APlaylistHoldingTheirBytesUnfoldsIntoTheirFiles) {
    TempDrives t({"E:x/"});
    hostFile(t, "s\xff.mp3", "four");
    hostFile(t, "s\xfe.mp3", "");
    // UTF-8 with the names' own bytes after a byte-order mark, as the playlist writers write such names.
    t.file(u"E:\\l.m3u"_s, "\xEF\xBB\xBF" "s\xff.mp3\r\ns\xfe.mp3\r\n\xC5\xA1.mp3\r\n");
    const di3::core::FileListing listing = di3::core::zobraz_subory(t.fs(), u"E:\\"_s, "windows-1250");
    QStringList texts, paths;
    for (const auto& node : listing.nodes) {
        if (node.level != 1)
            continue;
        texts.append(node.text);
        paths.append(di3::core::cesta_polozky(t.fs(), node.key, u"E:\\"_s));
    }
    EXPECT_EQ(texts, (QStringList{u"s\uFFFD.mp3"_s, u"s\uFFFD.mp3"_s, u"š.mp3"_s}));
    EXPECT_EQ(paths, (QStringList{u"E:\\"_s + hostText("s\xff.mp3"), u"E:\\"_s + hostText("s\xfe.mp3"), QString()}));
}
