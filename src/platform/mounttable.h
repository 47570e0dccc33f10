#pragma once

#include "platform/filesystem.h"

#include <QList>
#include <QString>

namespace di3::platform {

// One line of the kernel's mount table.
struct Mount {
    QString device;
    QString mountPoint;
    QString fsType;
};

// The mounts of this process (/proc/self/mounts), in mount order.
QList<Mount> readMounts();
// The mount that holds hostPath: the one with the longest mount point that is a prefix of it, mounted last.
const Mount* mountOf(const QList<Mount>& mounts, const QString& hostPath);
// The Windows drive type of a mount, from its file-system type and its device.
DriveType driveTypeOf(const Mount& mount);
// proc, sysfs, devtmpfs and the other kernel file systems that a walk must not enter.
bool isPseudoFileSystem(const QString& fsType);
// The volume label of a mount's device (/dev/disk/by-label), or the share for a network mount; "" if none.
QString volumeLabel(const Mount& mount);
// True when `path` equals `prefix` or lies below it (both cleaned absolute host paths).
bool isUnder(const QString& path, const QString& prefix);

} // namespace di3::platform
