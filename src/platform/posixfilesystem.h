#pragma once

#include "platform/filesystem.h"
#include "platform/hostio.h"
#include "platform/hostpaths.h"
#include "platform/mounttable.h"
#include "platform/settings.h"

#include <QSet>

namespace di3::platform {

// FileSystem over POSIX: drive letters map to host folders (HostPaths), attributes and errors follow Windows.
class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(const Settings& settings);

    QList<DriveInfo> drives() const override;
    std::optional<DriveInfo> drive(QChar letter) const override;
    QString driveText(QChar letter) const override;
    bool isDriveReady(const QString& drive) const override;
    QString programFolder() const override;

    std::optional<QString> hostPath(const QString& path) const override;
    std::optional<QString> drivePath(const QString& hostPath) const override;
    std::unique_ptr<PathLookup> lookup() const override;

    bool fileExists(const QString& path) const override;
    bool normalFileExists(const QString& path) const override;
    bool folderExists(const QString& path) const override;
    std::optional<FileInfo> info(const QString& path) const override;
    std::optional<FileId> fileId(const QString& path) const override;
    bool hasSubfolders(const QString& folder) const override;
    FsError listFolder(const QString& folder, const DirVisitor& visit) const override;

    FsError readFile(const QString& path, QByteArray& out, qint64 limit = -1) const override;
    FsError readPieces(const QString& path, qint64 limit, const PieceTaker& take) const override;
    FsError readTail(const QString& path, qint64 count, QByteArray& out) const override;
    FsError writeFile(const QString& path, const QByteArray& data, ReadOnly readOnly = ReadOnly::Refuse) override;
    FsError writePieces(const QString& path, const QList<QByteArray>& pieces,
                        ReadOnly readOnly = ReadOnly::Refuse) override;

    FsError clearReadOnly(const QString& path) override;
    FsError copyFile(const QString& from, const QString& to, const CopyProgress& progress = {},
                     ReadOnly readOnly = ReadOnly::Refuse) override;
    FsError moveFile(const QString& from, const QString& to, const CopyProgress& progress = {},
                     ReadOnly readOnly = ReadOnly::Refuse) override;
    FsError renameFile(const QString& from, const QString& to) override;
    FsError deleteFile(const QString& path, ReadOnly readOnly = ReadOnly::Refuse) override;
    FsError createFolder(const QString& path) override;
    bool sameFile(const QString& a, const QString& b) const override;

private:
    // The error for a path whose host file is missing: 53 when its folder exists, 76 when not, 71 when the
    // drive's own folder is gone, 76 for a path on no drive.
    FsError missing(const QString& path, const HostPath& resolved, bool resolvedOk) const;
    // Resolves an existing file (not a folder) or says why not.
    FsError existingFile(const QString& path, HostPath& out) const;
    // Resolves a destination: a path ending in a backslash receives `name`; its folder must exist. An
    // existing one must be a regular file (a link to one is followed as followedLink allows): a folder is
    // refused with 70, a device or a FIFO with 75.
    FsError destination(const QString& path, const QString& name, HostPath& out) const;
    // A destination's host path that is a link becomes the file the link names when the link may be followed:
    // each link of its chain belongs to this process's user or to the owner of the link's folder, and the
    // file lies on a mapped drive. Otherwise access is denied (70) and host is left alone.
    FsError followedLink(QByteArray& host) const;
    // Copies through a temporary file; `durable` flushes it to the disk before it takes the name. `copied`
    // is set to the source as it was copied (its device, inode, length and modification time).
    FsError replaceWithCopy(const HostPath& from, const HostPath& to, const CopyProgress& progress, bool durable,
                            struct stat& copied) const;
    // Resolves both ends of a copy or move. sameFile: the destination is the source itself, in any
    // spelling, so there is nothing to do. A source that is not a regular file is refused (75); a read-only
    // destination that is another file is refused (70) unless readOnly is Replace.
    FsError transferEnds(const QString& from, const QString& to, ReadOnly readOnly, HostPath& src, HostPath& dst,
                         bool& sameFile) const;
    // Opens an existing regular file for reading; a FIFO or a device is refused (75).
    FsError openExistingRegular(const QString& path, hostio::Fd& fd, struct stat& st) const;
    bool isPseudoFolder(const QByteArray& host) const;
    // Opens a folder for reading its entries or says why not (76 missing or not a folder, 71 drive gone).
    FsError openFolder(const QString& folder, HostPath& r, hostio::Fd& fd) const;
    // Type and label of a mapped drive from the mount that holds its folder.
    DriveInfo describe(QChar letter, const QList<Mount>& mounts) const;

    HostPaths paths_;
    QMap<QChar, QString> labels_;
    QSet<QByteArray> pseudoMounts_; // mount points of proc, sysfs, devtmpfs, ...
};

} // namespace di3::platform
