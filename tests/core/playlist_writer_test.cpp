#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/text_codec.h"
#include "platform/hostpaths.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(PlaylistWriter, ListForm) {
    EXPECT_EQ(listForm({}), QString());
    EXPECT_EQ(listForm({u"C:\\music\\a.mp3"_s, u"rock\\b.mp3"_s}), u"C:\\music\\a.mp3\r\nrock\\b.mp3\r\n"_s);
}

TEST(PlaylistWriter, PlsForm) {
    EXPECT_EQ(plsForm({u"C:\\music\\a.mp3"_s, u"rock\\b.mp3"_s}),
              u"[playlist]\r\nFile1=C:\\music\\a.mp3\r\nFile2=rock\\b.mp3\r\nNumberOfEntries=2\r\n"_s);
    EXPECT_EQ(plsForm({}), u"[playlist]\r\nNumberOfEntries=0\r\n"_s);
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many.append(u"a.mp3"_s);
    EXPECT_TRUE(plsForm(many).contains(u"\r\nFile12=a.mp3\r\nNumberOfEntries=12\r\n"_s));
}

TEST(PlaylistWriter, PlsReadsBackInEveryReader) {
    const QStringList paths{u"C:\\music\\a.mp3"_s, u"rock\\b.wma"_s, u"c.wav"_s};
    const QString text = plsForm(paths);
    // Prefixes stay in the explorer's and the editor's entry texts and go at resolution.
    for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader}) {
        const PlaylistEntries entries = parsePlaylist(text, *form);
        ASSERT_EQ(entries.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i)
            EXPECT_EQ(resolveEntry(entries[i].text, u"D:\\lists\\"_s, *form),
                      resolveEntry(paths[i], u"D:\\lists\\"_s, *form));
    }
}

TEST(PlaylistWriter, Encodings) {
    const QString text = u"C:\\hudba\\Žltý kôň.mp3\r\n"_s;
    EXPECT_EQ(encodePlaylist(text, "UTF-8"), text.toUtf8());
    const QByteArray cp = encodePlaylist(text, "windows-1250").value_or("");
    EXPECT_EQ(cp, QByteArray("C:\\hudba\\\x8Elt\xFD k\xF4\xF2.mp3\r\n"));
    EXPECT_EQ(decodePlaylist(cp, "windows-1250"), text);
    // A character windows-1250 lacks: written as UTF-8 rather than with a substitute.
    const QString japanese = u"C:\\曲.mp3\r\n"_s;
    EXPECT_EQ(encodePlaylist(japanese, "windows-1250"), japanese.toUtf8());
    // 8-bit bytes that would read back as UTF-8 ("Ă©" is C3 A9): written as UTF-8 too.
    const QString lookalike = u"C:\\Ă©.mp3"_s;
    EXPECT_EQ(decodePlaylist(encodePlaylist(lookalike, "windows-1250").value_or(""), "windows-1250"), lookalike);
}

TEST(PlaylistWriter, HostNamesKeepTheirOwnBytes) {
    // Names that are not UTF-8 (here windows-1250 "é" and "č"), beside a UTF-8 one, as the layer reads them.
    const QByteArray bytes = "E:\\caf\xE9\\a\xE9.mp3\r\nE:\\ok\\a\xE8.mp3\r\nE:\\ok\\\xC5\xBE.mp3\r\n";
    const QString text = di3::platform::hostText(bytes);
    ASSERT_EQ(di3::platform::undecodableByteAt(text), 6);
    // In UTF-8, the host's encoding, the very bytes come back, marked so that they read back the same.
    for (const char* utf8 : {"UTF-8", "utf8", "no-such-encoding"}) {
        const std::optional<QByteArray> written = encodePlaylist(text, utf8);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, "\xEF\xBB\xBF" + bytes);
        EXPECT_EQ(decodePlaylist(*written, "windows-1250"), text);
    }
    // No other encoding can hold them; a text without them is written as before.
    EXPECT_FALSE(encodePlaylist(text, "windows-1250"));
    EXPECT_FALSE(encodePlaylist(text, "ISO-8859-2"));
    EXPECT_EQ(di3::platform::undecodableByteAt(u"E:\\žltý.mp3"_s), -1);
    EXPECT_EQ(encodePlaylist(u"E:\\ž.mp3"_s, "UTF-8"), QByteArray("E:\\\xC5\xBE.mp3"));
}

TEST(PlaylistWriter, AnEncodingWithoutTheBytesRefusesTheSave) {
    TempDrives t({"D:lists/x.m3u=old.mp3\r\n"}, "D");
    const QString name = di3::platform::hostText("E:\\ok\\a\xE9.mp3");
    for (const QString& text : {listForm({u"E:\\ok\\b.mp3"_s, name}), plsForm({u"E:\\ok\\b.mp3"_s, name})}) {
        const auto err = writePlaylistText(t.fs(), u"D:\\lists\\x.m3u"_s, text, "windows-1250");
        EXPECT_EQ(err.number, 52);
        EXPECT_TRUE(err.description.contains(u"E:\\ok\\a\uFFFD.mp3'"_s)) << err.description.toStdString();
        EXPECT_TRUE(err.description.contains(u"windows-1250"_s)) << err.description.toStdString();
        EXPECT_EQ(t.read(u"D:\\lists\\x.m3u"_s), QByteArray("old.mp3\r\n"));
    }
    // UTF-8 takes them, and the file names the files it was given.
    ASSERT_TRUE(writePlaylistText(t.fs(), u"D:\\lists\\x.m3u"_s, listForm({name}), "UTF-8").ok());
    EXPECT_EQ(t.read(u"D:\\lists\\x.m3u"_s), QByteArray("\xEF\xBB\xBF" "E:\\ok\\a\xE9.mp3\r\n"));
}

TEST(PlaylistWriter, WritesThroughTheFileSystem) {
    TempDrives t({"D:lists/"}, "D");
    const auto err = writePlaylistText(t.fs(), u"D:\\lists\\x.m3u"_s, listForm({u"a.mp3"_s}), "windows-1250");
    ASSERT_TRUE(err.ok()) << err.description.toStdString();
    EXPECT_EQ(t.read(u"D:\\lists\\x.m3u"_s), QByteArray("a.mp3\r\n"));
}

TEST(PlaylistWriter, FailedWriteKeepsTheOldFile) {
    TempDrives t({"D:lists/x.m3u=old.mp3\r\n"}, "D");
    // The target's folder is missing: the write fails and reports it.
    EXPECT_FALSE(writePlaylistText(t.fs(), u"D:\\nowhere\\x.m3u"_s, u"a"_s, "UTF-8").ok());
    // A folder in the way of the target cannot be replaced; the old file elsewhere is untouched.
    t.folder(u"D:\\lists\\y.m3u"_s);
    EXPECT_FALSE(writePlaylistText(t.fs(), u"D:\\lists\\y.m3u"_s, u"a"_s, "UTF-8").ok());
    EXPECT_EQ(t.read(u"D:\\lists\\x.m3u"_s), QByteArray("old.mp3\r\n"));
}

// A long text is encoded a piece at a time as its lines come: its bytes are those of the whole text encoded at
// once, whichever line turns the whole to UTF-8 or refuses it, and wherever that line falls.
TEST(PlaylistWriter, TextEncodedAsItComesEqualsTheWholeTextEncoded) {
    const QString filler(300, u'a');
    const QString hostName = di3::platform::hostText("E:\\caf\xE9.mp3");
    struct Case {
        const char* what;
        QString late; // the line put among the many, "" for none
    };
    const QList<Case> cases{
        {"plain", {}},
        {"the code page's letters", u"E:\\žltý kôň.mp3"_s},
        {"a letter the code page lacks", u"E:\\日本.mp3"_s},
        {"code page bytes that form UTF-8", u"E:\\Ă©.mp3"_s},
        {"a host name's own bytes", hostName},
    };
    for (const Case& c : cases) {
        for (const int at : {0, 500, 999}) {
            QStringList paths;
            for (int i = 0; i < 1000; ++i)
                paths.append(i == at && !c.late.isEmpty() ? c.late
                                                          : u"E:\\"_s + filler + QString::number(i) + u".mp3"_s);
            for (const bool pls : {false, true}) {
                for (const char* encoding : {"windows-1250", "ISO-8859-2", "UTF-8", "no-such-encoding"}) {
                    const std::string what =
                        std::string(c.what) + " at " + std::to_string(at) + " " + encoding + (pls ? " pls" : " m3u");
                    PlaylistText text(pls, encoding);
                    for (const QString& p : paths)
                        text.add(p);
                    const QString whole = pls ? plsForm(paths) : listForm(paths);
                    ASSERT_GT(whole.size(), 4 * 64 * 1024);
                    const std::optional<QByteArray> expected = encodePlaylist(whole, encoding);
                    const std::optional<QByteArray> bytes = text.takeBytes();
                    ASSERT_EQ(bytes.has_value(), expected.has_value()) << what;
                    if (bytes)
                        EXPECT_TRUE(*bytes == *expected) << what;
                    else
                        EXPECT_EQ(text.refusal().description, unwritableName(whole, encoding).description) << what;
                }
            }
        }
    }
}
