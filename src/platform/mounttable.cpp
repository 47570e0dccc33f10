/*
 * Turns the kernel's mount table into Mount records and tells which mount holds a host path, what
 * kind of drive it makes and what label it carries. readMounts keeps the table's order, and
 * mountOf relies on that order to settle ties. The pointer mountOf returns leads into the caller's
 * list, so that list must outlive it. driveTypeOf goes by the file-system type first and by device
 * and mount point last; volumeLabel starts from its answer.
 */
#include "platform/mounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

namespace {

// Mount table fields escape blanks, tabs, newlines and backslashes as three octal digits.
QString unescape(const QByteArray& field) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands. With them,
        // `\040` gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field.at(i) == '\\' && i + 3 < field.size() && octal(field.at(i + 1)) && octal(field.at(i + 2)) &&
            octal(field.at(i + 3))) {
            out.append(char((field.at(i + 1) - '0') * 64 + (field.at(i + 2) - '0') * 8 + (field.at(i + 3) - '0')));
            i += 3;
            continue;
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

bool isRemovableDevice(const QString& device) {
    if (!device.startsWith(u"/dev/"))
        return false;
    // /sys/class/block/<partition>/.. is the whole disk, whose "removable" flag says whether it can be taken out.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    // canonicalFilePath is empty for a device node that does not exist, and so is the name taken
    // from it.
    if (name.isEmpty())
        return false;
    const QString base = u"/sys/class/block/"_s + name;
    // A whole disk has the flag in its own folder; a partition has none there and is answered by
    // its disk's. The first flag that opens decides.
    for (const QString& candidate : QStringList{base + u"/removable"_s, base + u"/../removable"_s}) {
        QFile flag(candidate);
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

QList<Mount> readMounts() {
    QList<Mount> mounts;
    QFile file(u"/proc/self/mounts"_s);
    if (!file.open(QIODevice::ReadOnly))
        return mounts;
    const QByteArray all = file.readAll();
    // The empty piece after the last newline has fewer than three fields and is dropped below,
    // like any malformed line.
    for (const QByteArray& line : all.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        mounts.append(Mount{unescape(fields.at(0)), unescape(fields.at(1)), QString::fromUtf8(fields.at(2))});
    }
    return mounts;
}

bool isUnder(const QString& path, const QString& prefix) {
    // The root already ends in the slash that the test below looks for after the prefix.
    if (prefix == u"/")
        return path.startsWith(u'/');
    // The slash test keeps `/mnt/ab` from counting as part of `/mnt/a`.
    return path.startsWith(prefix) && (path.size() == prefix.size() || path.at(prefix.size()) == u'/');
}

const Mount* mountOf(const QList<Mount>& mounts, const QString& hostPath) {
    const Mount* best = nullptr;
    for (const Mount& m : mounts) {
        // With `>=`, of two mounts on the same folder the later one wins, as it covers the
        // earlier. Null is returned when no mount matches.
        if (isUnder(hostPath, m.mountPoint) && (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    }
    return best;
}

bool isPseudoFileSystem(const QString& fsType) {
    static const QSet<QString> pseudo{u"proc"_s,      u"sysfs"_s,      u"devtmpfs"_s,   u"devpts"_s,
                                      u"cgroup"_s,    u"cgroup2"_s,    u"securityfs"_s, u"debugfs"_s,
                                      u"tracefs"_s,   u"pstore"_s,     u"bpf"_s,        u"configfs"_s,
                                      u"fusectl"_s,   u"mqueue"_s,     u"hugetlbfs"_s,  u"binfmt_misc"_s,
                                      u"efivarfs"_s,  u"selinuxfs"_s,  u"autofs"_s,     u"rpc_pipefs"_s,
                                      u"nsfs"_s,      u"sockfs"_s,     u"pipefs"_s};
    return pseudo.contains(fsType);
}

DriveType driveTypeOf(const Mount& mount) {
    static const QSet<QString> network{u"nfs"_s,        u"nfs4"_s,      u"cifs"_s,      u"smb3"_s,
                                       u"smbfs"_s,      u"9p"_s,        u"afs"_s,       u"ncpfs"_s,
                                       u"fuse.sshfs"_s, u"davfs"_s,     u"fuse.davfs"_s, u"ceph"_s,
                                       u"glusterfs"_s,  u"fuse.rclone"_s, u"fuse.gvfsd-fuse"_s};
    const QString& t = mount.fsType;
    if (t == u"iso9660" || t == u"udf")
        return DriveType::CdRom;
    if (network.contains(t))
        return DriveType::Network;
    if (t == u"tmpfs" || t == u"ramfs")
        return DriveType::RamDisk;
    // Unknown is no final answer for a drive: PosixFileSystem::describe turns it into Fixed.
    if (isPseudoFileSystem(t))
        return DriveType::Unknown;
    // The mount point counts as well, since a USB hard disk often reports a removable flag of 0.
    if (isRemovableDevice(mount.device) || mount.mountPoint.startsWith(u"/media/") ||
        mount.mountPoint.startsWith(u"/run/media/"))
        return DriveType::Removable;
    return DriveType::Fixed;
}

QString volumeLabel(const Mount& mount) {
    if (driveTypeOf(mount) == DriveType::Network)
        return mount.device;
    if (!mount.device.startsWith(u"/dev/"))
        return {};
    const QString device = QFileInfo(mount.device).canonicalFilePath();
    QDir byLabel(u"/dev/disk/by-label"_s);
    // QDir lists links to block devices only when QDir::System is given.
    const QStringList labels = byLabel.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& label : labels) {
        // Both sides are resolved to the device node itself, so a mount made through another link
        // still finds its label.
        if (QFileInfo(byLabel.filePath(label)).canonicalFilePath() == device) {
            // udev escapes blanks and slashes in link names as \x20 and \x2f.
            QString text = label;
            text.replace(u"\\x20"_s, u" "_s).replace(u"\\x2f"_s, u"/"_s);
            return text;
        }
    }
    return {};
}

} // namespace di3::platform
