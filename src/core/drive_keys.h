#pragma once

#include <QString>

namespace di3::core {

// Drive names as the drive lists show them ("e: [hudba]") and the keys of their folder trees' roots.

// The drive named by a drive-list text: its characters up to and including the first ":".
QString driveOfText(const QString& driveText);
// The root key of that drive: the first two characters and a backslash, upper-cased ("E:\").
QString rootKey(const QString& driveText);
// True when both texts (drive texts, keys or paths) name the same drive letter.
bool sameDrive(const QString& a, const QString& b);

} // namespace di3::core
