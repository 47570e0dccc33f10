/*
 * Compares the JSON text that JsonLine makes byte for byte. One test sends a table of strings
 * through appendQuoted, first alone and then between runs of plain letters; the other builds an
 * object with add, nests a second one in it and reads the result with text.
 */
#include "app/cli/json_line.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(JsonLine, Escapes) {
    // The second value is the whole output, quotes included. Quotes, backslashes, control
    // characters below 0x20 and lone surrogates are escaped; other characters, 0x7F among them,
    // come out as raw UTF-8.
    const std::pair<QString, std::string> cases[] = {
        {u"C:\\music\\a.mp3"_s, "\"C:\\\\music\\\\a.mp3\""},
        {u"say \"hi\""_s, "\"say \\\"hi\\\"\""},
        {QString(3, QChar(0)), "\"\\u0000\\u0000\\u0000\""},
        {u"a\r\nb\tc"_s + QChar(0x1f), "\"a\\r\\nb\\tc\\u001f\""},
        {u"žltý kôň"_s, "\"\xC5\xBElt\xC3\xBD k\xC3\xB4\xC5\x88\""},
        {u"🎵"_s, "\"\xF0\x9F\x8E\xB5\""},
        // Lone surrogates, a host name's undecodable bytes among them, as escapes that read back the same.
        {QString(QChar(0xD800)) + u"x"_s, "\"\\ud800x\""},
        {u"a"_s + QChar(0xDCE9) + QChar(0xDCE8) + u"ž"_s + QChar(0xDC80), "\"a\\udce9\\udce8\xC5\xBE\\udc80\""},
        {QString(QChar(0xDFFF)) + QChar(0xD83C), "\"\\udfff\\ud83c\""},
        {u"€"_s, "\"\xE2\x82\xAC\""},
        // The ends of each length of UTF-8 sequence.
        {QString(QChar(0x7F)), "\"\x7F\""},
        {QString(QChar(0x80)), "\"\xC2\x80\""},
        {QString(QChar(0x7FF)), "\"\xDF\xBF\""},
        {QString(QChar(0x800)), "\"\xE0\xA0\x80\""},
        {QString(QChar(0xFFFF)), "\"\xEF\xBF\xBF\""},
        {QString::fromUcs4(U"\U00010000"), "\"\xF0\x90\x80\x80\""},
        {QString::fromUcs4(U"\U0010FFFF"), "\"\xF4\x8F\xBF\xBF\""},
        {u""_s, "\"\""},
    };
    for (const auto& [value, json] : cases) {
        // Text already in the buffer shows that the call appends and does not overwrite.
        std::string out = "x";
        JsonLine::appendQuoted(out, value);
        EXPECT_EQ(out, "x" + json) << value.toStdString();
        // The same inside runs of plain text of every length around the width plain text is copied in.
        const std::string inner = json.substr(1, json.size() - 2);
        // From 0 to 17 letters ahead put the value at every offset within two blocks of eight and
        // a little past them; the lengths after it lie on both sides of 8 as well.
        for (int before = 0; before < 18; ++before) {
            for (int after : {0, 1, 7, 8, 9, 17}) {
                std::string padded = "x";
                JsonLine::appendQuoted(padded, QString(QString(before, u'a') + value + QString(after, u'b')));
                EXPECT_EQ(padded,
                          "x\"" + std::string(size_t(before), 'a') + inner + std::string(size_t(after), 'b') + "\"")
                    << value.toStdString() << " after " << before << " and before " << after;
            }
        }
    }
}

TEST(JsonLine, ObjectsKeepKeyOrder) {
    JsonLine inner;
    inner.add("title", u"CHYBA"_s).add("buttons", u"No čo už ..."_s);
    JsonLine line;
    // The keys are not in alphabetical order, so sorted output would fail. An empty optional is
    // written as null and its key is kept.
    line.add("n", 3).add("bold", true).add("color", std::optional<int>()).add("level", std::optional<int>(11));
    // The inner object goes in as an object, without quotes around it or a second escaping.
    line.add("message", inner);
    EXPECT_EQ(line.text(), "{\"n\":3,\"bold\":true,\"color\":null,\"level\":11,"
                           "\"message\":{\"title\":\"CHYBA\",\"buttons\":\"No \xC4\x8Do u\xC5\xBE ...\"}}");
}
