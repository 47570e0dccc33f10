#pragma once

#include "platform/filesystem.h"

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace di3::explorer {

// Window-free rules of the folder tree and the drive list.

// True when the folder at path has at least one subfolder; stops at the first one it finds.
bool ma_podzlozky(const platform::FileSystem& fs, const QString& path);
// ma_podzlozky of each folder, in order. When the first answer waited as long as a round trip to a share,
// the rest are asked on up to `threads` threads at once. Once `stop` is requested no more are asked: the
// answers are then incomplete and meant for nobody.
QList<bool> maju_podzlozky(const platform::FileSystem& fs, const QStringList& folders, int threads,
                           std::stop_token stop = {});

// The key of the child node for subfolder `name` of the folder node `key`: key + name + a backslash.
QString kluc_podzlozky(const QString& key, const QString& name);

// The placeholder that gives an unread folder its expand button, and the test that recognises it: a key
// ending in "_", "*", "." or "?", which no folder key does (folder keys end with a backslash).
QString kluc_zastupcu(const QString& folderKey);
inline constexpr QStringView text_zastupcu = u"podzložky";
bool je_zastupca(const QString& key);

// How the tree and the list order texts: as a Slovak reader expects, letter case aside.
QCollator porovnanie_textov();

// The drive named by a drive-list text ("e: [hudba]"): its characters up to and including the first ":".
QString disk_z_textu(const QString& driveText);
// The root key of that drive: the first two characters and a backslash, upper-cased ("E:\").
QString kluc_korena(const QString& driveText);
// True when both texts (drive texts, keys or paths) name the same drive letter.
bool rovnaky_disk(const QString& a, const QString& b);

// The image-list key of a drive's icon by its type ("disk", "cdrom", "disketa", "siet", "ramdisk", "neviem").
QString ikona_disku(platform::DriveType typ);

// The text of the message for a drive that is not ready, with the hint its type calls for.
QString text_nepripraveneho_disku(const QString& driveText, platform::DriveType typ);

} // namespace di3::explorer
