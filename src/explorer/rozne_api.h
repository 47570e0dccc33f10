#pragma once

#include "core/drive_keys.h"
#include "core/text_order.h"
#include "platform/filesystem.h"

#include <QString>

namespace di3::explorer {

// Window-free rules of the folder tree and the drive list.

// True when the folder at path has at least one subfolder; stops at the first one it finds.
bool ma_podzlozky(const platform::FileSystem& fs, const QString& path);

// The key of the child node for subfolder `name` of the folder node `key`: key + name + a backslash.
QString kluc_podzlozky(const QString& key, const QString& name);

// The placeholder that gives an unread folder its expand button, and the test that recognises it: a key
// ending in "_", "*", "." or "?", which no folder key does (folder keys end with a backslash).
QString kluc_zastupcu(const QString& folderKey);
inline constexpr QStringView text_zastupcu = u"podzložky";
bool je_zastupca(const QString& key);

// The order of the tree and the list, and the drive texts and root keys: in core, for the windows that do
// not link the explorer.
using core::disk_z_textu;
using core::kluc_korena;
using core::porovnanie_textov;
using core::rovnaky_disk;

// The image-list key of a drive's icon by its type ("disk", "cdrom", "disketa", "siet", "ramdisk", "neviem").
QString ikona_disku(platform::DriveType typ);

// The text of the message for a drive that is not ready, with the hint its type calls for.
QString text_nepripraveneho_disku(const QString& driveText, platform::DriveType typ);

} // namespace di3::explorer
