/*
 * Cuts drive names and root keys out of texts by position alone, without checking that the drive
 * exists.
 */
#include "core/drive_keys.h"

namespace di3::core {

QString driveOfText(const QString& driveText) {
    const qsizetype dvojbodka = driveText.indexOf(u':');
    // "e: [hudba]" gives "e:"; a text without a colon comes back whole.
    return dvojbodka < 0 ? driveText : driveText.left(dvojbodka + 1);
}

QString rootKey(const QString& driveText) { return (driveText.left(2) + u'\\').toUpper(); }

bool sameDrive(const QString& a, const QString& b) {
    // The empty checks come first because at(0) needs a character; two empty texts do not match.
    return !a.isEmpty() && !b.isEmpty() && a.at(0).toUpper() == b.at(0).toUpper();
}

} // namespace di3::core
