/*
 * Pins the exact texts given for durations, counts, file sizes and dates, down to each padding
 * space. The larger tests walk a table of inputs and expected texts and print the input that
 * failed. Size texts carry the same digit grouping as counts inside their brackets, so a change to
 * the grouping has to suit both tables.
 */
#include "core/formats.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(Formats, FormatujCas) {
    // Fractions are cut, not rounded: 59.7 stays 0:59 and 3599.99 stays 59:59. Negative, NaN and
    // infinite input gives zero.
    const std::pair<double, QString> cases[] = {
        {0, u"0:00 min"_s},       {59.7, u"0:59 min"_s},     {61, u"1:01 min"_s},
        {3725, u"1 h 2:05 min"_s}, {7200, u"2 h 0:00 min"_s}, {0.4, u"0:00 min"_s},
        {600, u"10:00 min"_s},    {3599.99, u"59:59 min"_s}, {36000 + 61, u"10 h 1:01 min"_s},
        {-3, u"0:00 min"_s},      {std::numeric_limits<double>::quiet_NaN(), u"0:00 min"_s},
        {std::numeric_limits<double>::infinity(), u"0:00 min"_s},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatuj_cas(seconds), text) << seconds;
}

TEST(Formats, CountPicture) {
    // Both group spaces stay even with no digits before them, so 0 gives two spaces. From the
    // seventh digit up, everything joins the first group: 1234567890 starts with 1234.
    const std::pair<qint64, QString> cases[] = {
        {0, u"  "_s},           {12, u"  12"_s},          {123, u"  123"_s},         {1234, u" 1 234"_s},
        {123456, u" 123 456"_s}, {1234567, u"1 234 567"_s}, {123456789, u"123 456 789"_s},
        {1234567890, u"1234 567 890"_s}, {32768, u" 32 768"_s}, {1, u"  1"_s},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(formatCount(n), text) << n;
}

TEST(Formats, SizeText) {
    // Megabytes start above 1048576 bytes, not at it. Hundredths are cut and trailing zeros
    // dropped: 1023 / 1024 = 0.999 gives 0,99.
    const std::tuple<qint64, QChar, QString> cases[] = {
        {3620864, u',', u"3,45 MB (3 620 864 bajtov)"_s},
        {1048576, u',', u"1024 kB (1 048 576 bajtov)"_s},
        {1048577, u',', u"1 MB (1 048 577 bajtov)"_s},
        {0, u',', u"0 kB (0 bajtov)"_s},
        {512, u'.', u"0.5 kB (  512 bajtov)"_s},
        {1023, u',', u"0,99 kB ( 1 023 bajtov)"_s},
        {1536, u',', u"1,5 kB ( 1 536 bajtov)"_s},
        {10 * 1024 + 10, u',', u"10 kB ( 10 250 bajtov)"_s},
        // Past the range where the hundredths of a megabyte could be formed as bytes * 100.
        {92233720368547759, u',', u"87960930222,08 MB (92233720368 547 759 bajtov)"_s},
        {std::numeric_limits<qint64>::max(), u',', u"8796093022207,99 MB (9223372036854 775 807 bajtov)"_s},
        {std::numeric_limits<qint64>::min(), u',', u"0 kB (0 bajtov)"_s},
    };
    for (const auto& [bytes, sep, text] : cases)
        EXPECT_EQ(sizeText(bytes, sep), text) << bytes;
}

TEST(Formats, SizeTextUsesSystemSeparator) {
    const QString sep = QLocale::system().decimalPoint();
    EXPECT_EQ(sizeText(3620864), u"3"_s + sep + u"45 MB (3 620 864 bajtov)"_s);
}

TEST(Formats, DateText) {
    EXPECT_EQ(dateText(QDateTime(QDate(2004, 3, 7), QTime(23, 59))), u"7.3.2004"_s);
    EXPECT_EQ(dateText(QDateTime(QDate(1999, 12, 31), QTime(0, 0))), u"31.12.1999"_s);
    EXPECT_EQ(dateText(QDateTime()), QString());
}
