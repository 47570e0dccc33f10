#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace di3::platform {

enum class DriveType { Unknown, Removable, Fixed, Network, CdRom, RamDisk };

struct DriveInfo {
    QChar letter;     // upper case
    QString hostRoot; // host folder the drive maps to
    QString label;    // volume label, may be empty
    DriveType type = DriveType::Fixed;
};

struct DirEntry {
    QString name;      // long name as stored
    QString shortName; // 8.3 name; the long name on file systems without short names
    bool folder = false;
    bool hidden = false;
    bool system = false;
    bool symlink = false;  // a symbolic link; walks never enter a linked folder
    bool pseudoFs = false; // a folder on a pseudo file system (proc, sys, dev) that walks skip
};

struct FileInfo {
    qint64 size = 0;
    QDateTime created;
    QDateTime modified;
    QDateTime accessed;
    bool folder = false;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
};

// Return false to stop an enumeration early.
using DirVisitor = std::function<bool(const DirEntry&)>;

// The file system in Windows terms: every path is a drive path such as "E:\Rock\a.mp3".
// Calls never throw; failures come back as FsError or as an empty optional.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Drives
    virtual QList<DriveInfo> drives() const = 0;
    virtual std::optional<DriveInfo> drive(QChar letter) const = 0;
    // "c: [label]", or "c:" without a label: the text of the drive list.
    virtual QString driveText(QChar letter) const = 0;
    // drive is a path whose first two characters are "X:".
    virtual bool isDriveReady(const QString& drive) const = 0;
    // The folder of the running program as a drive path with a trailing backslash ("C:\usr\bin\").
    virtual QString programFolder() const = 0;

    // Path translation. hostPath resolves `.`, `..` and letter case; nullopt for an unmapped drive or a
    // path that cannot be expressed. For a missing file the existing prefix is matched and the rest kept.
    virtual std::optional<QString> hostPath(const QString& path) const = 0;
    // Longest matching drive folder; nullopt when no drive holds the host path.
    virtual std::optional<QString> drivePath(const QString& hostPath) const = 0;

    // Queries
    virtual bool fileExists(const QString& path) const = 0;       // a file, not a folder
    virtual bool normalFileExists(const QString& path) const = 0; // a file that is neither hidden nor system
    virtual bool folderExists(const QString& path) const = 0;
    virtual std::optional<FileInfo> info(const QString& path) const = 0;
    // True as soon as a first subfolder is found, without listing the rest.
    virtual bool hasSubfolders(const QString& folder) const = 0;
    // Entries of folder in the file system's order, "." and ".." excluded.
    virtual FsError listFolder(const QString& folder, const DirVisitor& visit) const = 0;

    // Contents
    virtual FsError readFile(const QString& path, QByteArray& out) const = 0;
    // The last `count` bytes (fewer when the file is shorter).
    virtual FsError readTail(const QString& path, qint64 count, QByteArray& out) const = 0;
    // Writes through a temporary file beside path and renames it into place.
    virtual FsError writeFile(const QString& path, const QByteArray& data) = 0;

    // Changes
    virtual FsError clearReadOnly(const QString& path) = 0;
    virtual FsError copyFile(const QString& from, const QString& to) = 0; // overwrites
    virtual FsError moveFile(const QString& from, const QString& to) = 0; // overwrites
    virtual FsError renameFile(const QString& from, const QString& to) = 0;
    virtual FsError deleteFile(const QString& path) = 0;
    virtual FsError createFolder(const QString& path) = 0;
};

} // namespace di3::platform
