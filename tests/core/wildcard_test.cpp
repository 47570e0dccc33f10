/*
 * Calls matches(text, pattern) and compares its answer with an expected one. A table of short
 * pairs covers the pattern syntax row by row. Two more tests cover a text of ten million
 * characters and texts with a NUL inside. Each expectation is for the whole text, so a pattern
 * that does not end in "*" must also account for the last character.
 */
#include "core/wildcard.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Qt::StringLiterals;
using di3::core::matches;

namespace {

struct Case {
    const char16_t* text;
    const char16_t* pattern;
    bool expected;
};

// A set stands for exactly one character, so "x[0-9].mp3" takes "x1.mp3" but not "x10.mp3". The
// row of many "a"s against "*a*a*a*a*a*a*c" is very costly for a matcher that retries every split
// of the text between the stars before it answers false.
const Case cases[] = {
    {u"song.mp3", u"*.mp3", true},
    {u"C:\\A.MP3", u"*.mp3", false}, // case-sensitive
    {u"mp3", u"*.mp3", false},
    {u".mp3", u"*.mp3", true},
    {u"", u"*", true},
    {u"", u"", true},
    {u"a", u"", false},
    {u"", u"?", false},
    {u"?", u"?", true}, // "?" is an ordinary character
    {u"x", u"?", false},
    {u"C:\\music\\a.mp3", u"*:\\*", true},
    {u"rock\\a.mp3", u"*:\\*", false},
    {u"file12=c:\\x.mp3", u"file*=*", true},
    {u"File12=c:\\x.mp3", u"file*=*", false},
    {u"<ref href = \"c:\\a.mp3\" />", u"<*ref*href*=*>", true},
    {u" <ref href=\"a.mp3\"/>", u"<*ref*href*=*>", false}, // indented: must start with "<"
    {u"<ref href=\"a.mp3\"/> ", u"<*ref*href*=*>", false}, // must end with ">"
    {u"nový playlist", u"nový playlist*", true},
    {u"nový playlist 2", u"nový playlist*", true},
    {u"položka:3súbor=a.mp3", u"*súbor=*", true},
    {u"abcabcabd", u"*abd", true},
    {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*c", false},
    {u"b", u"[abc]", true},
    {u"d", u"[abc]", false},
    {u"m", u"[a-z]", true},
    {u"M", u"[a-z]", false},
    {u"M", u"[!a-z]", true},
    {u"m", u"[!a-z]", false},
    {u"-", u"[a-]", true},
    {u"x1.mp3", u"x[0-9].mp3", true},
    {u"x10.mp3", u"x[0-9].mp3", false},
    {u"[", u"[", true}, // an unclosed "[" stands for itself
    {u"[ab", u"[ab", true},
    {u"a", u"[]", false}, // an empty set matches no character
    {u"*", u"[*]", true}, // "*" inside a set is one of its characters
    {u"*", u"[E#**K]", true},
    {u"ab", u"a[*]b", false},
    {u"a*b", u"a[*]b", true},
    {u"vrbalinfrmplejlist12", u"vrbalinfrmplejlist*", true},
};

} // namespace

TEST(Wildcard, Table) {
    for (const Case& c : cases) {
        // Without a length, fromUtf16 stops at the first zero, so a text with a NUL inside cannot
        // be a row of the table.
        const QString text = QString::fromUtf16(c.text);
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(matches(text, pattern), c.expected) << text.toStdString() << " ~ " << pattern.toStdString();
    }
}

TEST(Wildcard, LongTextsStayLinear) {
    // A 10 MB line against the patterns the readers use must finish quickly and correctly.
    const QString line = QString(10'000'000, u'a') + u".mp3"_s;
    EXPECT_TRUE(matches(line, u"*.mp3"));
    EXPECT_FALSE(matches(line, u"<*ref*href*=*>"));
    EXPECT_FALSE(matches(line, u"*:\\*"));
}

TEST(Wildcard, NulCharactersAreOrdinary) {
    const QString text = u"a"_s + QChar(0) + u"b.mp3"_s;
    EXPECT_TRUE(matches(text, u"*.mp3"));
    // The pattern holds the NUL too, and the "*" after it must still count.
    EXPECT_TRUE(matches(text, QString(u"a"_s + QChar(0) + u"*"_s)));
}
