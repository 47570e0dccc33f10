#pragma once

#include <QString>

namespace di3::core {

// Drive names as the drive lists show them ("e: [hudba]") and the keys of their folder trees' roots.

// The drive named by a drive-list text: its characters up to and including the first ":".
QString disk_z_textu(const QString& driveText);
// The root key of that drive: the first two characters and a backslash, upper-cased ("E:\").
QString kluc_korena(const QString& driveText);
// True when both texts (drive texts, keys or paths) name the same drive letter.
bool rovnaky_disk(const QString& a, const QString& b);

} // namespace di3::core
