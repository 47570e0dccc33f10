#pragma once

#include "platform/fserror.h"
#include "platform/pathlookup.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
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
    bool special = false;  // a FIFO, a socket or a device (or a link to one): never a music file or a playlist

    // A folder a walk of the tree below may enter: not a link, not a pseudo file system.
    bool walkable() const { return folder && !symlink && !pseudoFs; }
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

// What a file or folder is, whatever name reaches it (another drive, a link, another letter case): its device
// and inode.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId&) const = default;
};

// Return false to stop an enumeration early.
using DirVisitor = std::function<bool(const DirEntry&)>;

// Told the bytes copied so far and the size of the file while a copy runs (every few megabytes); returning
// false stops the copy with error 18, leaving the destination as it was.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

// The file system in Windows terms: every path is a drive path such as "E:\Rock\a.mp3".
// Calls never throw; failures come back as FsError or as an empty optional. The calls keep no state between
// them, so a copy or move may run on a worker thread while another thread asks questions.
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
    // A path as the user writes it on a command line or in the settings: a drive path as it is, a host path
    // ("/...") as the drive path that holds it (nullopt when no drive does).
    std::optional<QString> userPath(const QString& text) const {
        if (!text.startsWith(u'/'))
            return text;
        return drivePath(text);
    }
    // A look-up context for the many paths of one operation (see PathLookup).
    virtual std::unique_ptr<PathLookup> lookup() const = 0;

    // Queries
    // A regular file (or a link to one): not a folder, and not a FIFO, a socket or a device, which no
    // playlist, player or tag reader can take for a file.
    virtual bool fileExists(const QString& path) const = 0;
    virtual bool normalFileExists(const QString& path) const = 0; // such a file, neither hidden nor system
    virtual bool folderExists(const QString& path) const = 0;
    virtual std::optional<FileInfo> info(const QString& path) const = 0;
    // What the file or folder path names is (a link followed); nullopt when nothing is there.
    virtual std::optional<FileId> fileId(const QString& path) const = 0;
    // True as soon as a first subfolder is found, without listing the rest. Keeps no state between calls, so
    // several threads may ask at once (the folder tree asks off the GUI thread).
    virtual bool hasSubfolders(const QString& folder) const = 0;
    // Entries of folder in the file system's order, "." and ".." excluded.
    virtual FsError listFolder(const QString& folder, const DirVisitor& visit) const = 0;

    // Contents
    // The whole file; with a limit (>= 0) a file of more bytes is refused (7, out of memory) and never read
    // past limit + 1 bytes, also when it grows while it is read.
    virtual FsError readFile(const QString& path, QByteArray& out, qint64 limit = -1) const = 0;
    // The file a piece at a time to take (false stops the read, without an error), so that a reader need
    // not hold the whole file; the limit as readFile's: a file above it is refused with 7, also when it
    // grows past it after some pieces were taken. This one hands readFile's bytes over in one piece.
    using PieceTaker = std::function<bool(QByteArrayView piece)>;
    virtual FsError readPieces(const QString& path, qint64 limit, const PieceTaker& take) const {
        QByteArray bytes;
        const FsError error = readFile(path, bytes, limit);
        if (error.ok())
            take(bytes);
        return error;
    }
    // The last `count` bytes (fewer when the file is shorter).
    virtual FsError readTail(const QString& path, qint64 count, QByteArray& out) const = 0;
    // Writes through a temporary file beside path and renames it into place. A read-only file is refused
    // (70) unless readOnly is Replace: then the new file is no longer read-only, and a write that fails
    // leaves the old one as it was, its attributes included. A target that is (or links to) a device or a
    // FIFO is refused (75). A link to a file is written through only where every link of its chain belongs to
    // the user or to the owner of the link's folder (the kernel's rule for protected links) and the file lies
    // on a mapped drive; any other link is refused (70) and nothing changes. The destinations of copyFile and
    // moveFile follow the same rule.
    enum class ReadOnly { Refuse, Replace };
    virtual FsError writeFile(const QString& path, const QByteArray& data, ReadOnly readOnly = ReadOnly::Refuse) = 0;
    // writeFile of the pieces' bytes one after another, so that a long output is never joined in memory.
    // This one joins them for writeFile.
    virtual FsError writePieces(const QString& path, const QList<QByteArray>& pieces,
                                ReadOnly readOnly = ReadOnly::Refuse) {
        QByteArray joined;
        for (const QByteArray& p : pieces)
            joined += p;
        return writeFile(path, joined, readOnly);
    }

    // Changes. copyFile and moveFile replace an existing destination atomically (a temporary file beside it
    // is renamed into place), so a failure leaves the old destination intact: callers need not, and should
    // not, delete the destination first. A destination ending in a backslash is a folder that receives the
    // file under its own name. A destination that is the source itself is left alone (success, nothing
    // changes). A read-only destination is refused with 70 unless readOnly is Replace: then it is replaced,
    // and a failure leaves it as it was, its attributes included. A destination that is a device or a FIFO is
    // refused with 75, and so is a source that is not a regular file (a FIFO, a device, a link to one), before
    // anything is opened. Holes of a sparse source stay holes in the copy. A source that changes while it is
    // copied (another length or modification time, or its name given to another file) fails the copy (75)
    // and leaves the destination as it was. moveFile across file systems copies, then deletes the source only
    // when the copy is complete and flushed to the disk and the source's name still holds the file copied. A
    // copy onto a name that held no file is not flushed (as cp does): there was nothing to protect.
    // renameFile never replaces another file (58); `to` may be a bare name (renamed in its own folder); a
    // change of letter case only is a rename.
    // deleteFile refuses read-only files (70), as deleting without force does, unless readOnly is Replace;
    // a delete that fails leaves the file's attributes as they were.
    virtual FsError clearReadOnly(const QString& path) = 0;
    virtual FsError copyFile(const QString& from, const QString& to, const CopyProgress& progress = {},
                             ReadOnly readOnly = ReadOnly::Refuse) = 0;
    virtual FsError moveFile(const QString& from, const QString& to, const CopyProgress& progress = {},
                             ReadOnly readOnly = ReadOnly::Refuse) = 0;
    virtual FsError renameFile(const QString& from, const QString& to) = 0;
    virtual FsError deleteFile(const QString& path, ReadOnly readOnly = ReadOnly::Refuse) = 0;
    virtual FsError createFolder(const QString& path) = 0;

    // True when both paths name one existing file (also through another spelling, letter case or a link):
    // copying or moving a file onto itself changes nothing and deletes nothing.
    virtual bool sameFile(const QString& a, const QString& b) const {
        const auto x = hostPath(a);
        return x && fileExists(a) && x == hostPath(b);
    }
};

} // namespace di3::platform
