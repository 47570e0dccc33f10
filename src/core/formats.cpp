/*
 * Turns playing times, counts, byte sizes and dates into display text. The functions keep no
 * state, so they can be called in any order. sizeText() builds on the others: it scales the bytes
 * to hundredths of a unit, has hundredthsText() print them, and adds the exact count from
 * formatCount().
 */
#include "core/formats.h"

#include <QLocale>

#include <cmath>

namespace di3::core {

namespace {

// hundredths / 100 as a plain number without trailing zeros.
QString hundredthsText(qint64 hundredths, QChar separator) {
    QString out = QString::number(hundredths / 100);
    const qint64 frac = hundredths % 100;
    if (frac == 0)
        return out;
    out += separator;
    // A fraction of 50 prints as "5", while 5 needs the padding to print as "05" and not read as
    // five tenths.
    out += frac % 10 == 0 ? QString::number(frac / 10) : QString::number(frac).rightJustified(2, u'0');
    return out;
}

} // namespace

// Each unit is taken off before the next is worked out: 3725 seconds give 1 hour, the remaining
// 125 give 2 minutes and 5 seconds, so "1 h 2:05 min".
QString formatuj_cas(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return QStringLiteral("0:00 min");
    double rest = seconds;
    const double hours = std::floor(rest / 3600);
    if (hours > 0)
        rest -= hours * 3600;
    const double minutes = std::floor(rest / 60);
    if (minutes > 0)
        rest -= minutes * 60;
    const double secs = std::floor(rest);
    QString out;
    if (hours > 0)
        out = QString::number(hours, 'f', 0) + u" h ";
    out += QString::number(minutes, 'f', 0) + u':' + QString::number(secs, 'f', 0).rightJustified(2, u'0') +
           u" min";
    return out;
}

QString formatCount(qint64 n) {
    static constexpr QStringView picture = u"### ### ###";
    const bool negative = n < 0;
    // Negating as unsigned keeps the lowest qint64 value from overflowing.
    QString digits = QString::number(negative ? quint64(0) - quint64(n) : quint64(n));
    if (n == 0)
        digits.clear(); // a "#" place prints nothing for a zero value
    QString out;
    qsizetype d = digits.size();
    for (qsizetype p = picture.size() - 1; p >= 0; --p) {
        if (picture[p] == u'#') {
            if (d > 0)
                out.prepend(digits[--d]);
        } else {
            out.prepend(picture[p]);
        }
    }
    // d digits found no place: 1234567890 leaves "1", giving "1234 567 890".
    out.prepend(QStringView(digits).left(d));
    if (negative)
        out.prepend(u'-');
    return out;
}

QString sizeText(qint64 bytes, QChar decimalSeparator) {
    const qint64 size = qMax<qint64>(bytes, 0);
    // size * 100 / unit without forming size * 100, which passes qint64 from about 92 PB.
    const auto hundredths = [size](qint64 unit) { return size / unit * 100 + size % unit * 100 / unit; };
    QString out;
    // Exactly 1048576 bytes still read "1024 kB".
    if (size <= qint64(1024) * 1024)
        out = hundredthsText(hundredths(1024), decimalSeparator) + u" kB";
    else
        out = hundredthsText(hundredths(qint64(1024) * 1024), decimalSeparator) + u" MB";
    // The picture prints nothing for zero; an empty file reads "0 kB (0 bajtov)", not "(   bajtov)".
    return out + u" (" + (size == 0 ? QStringLiteral("0") : formatCount(size)) + u" bajtov)";
}

QString sizeText(qint64 bytes) { return sizeText(bytes, QLocale::system().decimalPoint().at(0)); }

QString dateText(const QDateTime& when) {
    // The conversion comes first because the local day can differ from the stored one.
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("d.M.yyyy")) : QString();
}

} // namespace di3::core
