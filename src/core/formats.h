#pragma once

#include <QDateTime>
#include <QString>

namespace di3::core {

// Playing time as "0:59 min", "1:01 min" or "1 h 2:05 min". Negative, NaN and infinite seconds show
// as "0:00 min".
QString formatuj_cas(double seconds);

// A count in the picture "### ### ###": digits fill the places from the right, unused places print
// nothing and the blanks print as they stand ("  12", " 1 234", "1 234 567", "  " for 0). Digits beyond
// nine go in front of the picture.
QString formatCount(qint64 n);

// The size text of the information window: "3,45 MB (3 620 864 bajtov)" with the system's decimal separator;
// kB up to 1024 kB, MB above, both cut (not rounded) to hundredths without trailing zeros; "0 kB (0 bajtov)"
// for an empty file.
QString sizeText(qint64 bytes);
// The same with an explicit decimal separator.
QString sizeText(qint64 bytes, QChar decimalSeparator);

// A date as "d.m.yyyy": day and month without leading zeros. "" for an invalid date.
QString dateText(const QDateTime& when);

} // namespace di3::core
