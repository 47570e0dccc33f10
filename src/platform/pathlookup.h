#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace di3::platform {

// The look-ups of one operation (reading a playlist, listing a folder with its playlists, resolving a drop),
// answered as FileSystem answers them, but with each folder listed at most once: the paths of one playlist
// share a few folders, and a letter-case match or a missing file would list its folder again each time.
// Made by FileSystem::lookup() for one operation and dropped when it ends, so that what changes on disk is
// seen by the next one. One owner; not for use from two threads.
class PathLookup {
public:
    virtual ~PathLookup() = default;

    virtual bool fileExists(const QString& path) = 0;                 // as FileSystem::fileExists
    virtual std::optional<QString> hostPath(const QString& path) = 0; // as FileSystem::hostPath
    // The host path of path as written, nothing looked up: what hostPath finds whenever the file is there as
    // written, so that opening it can stand for the look-up. nullopt off the drives, or where this look-up
    // cannot tell (the default).
    virtual std::optional<QByteArray> writtenHostPath(const QString& path) {
        (void)path;
        return std::nullopt;
    }

    // The last `count` bytes (fewer when the file is shorter) of the regular file that hostPath finds for path,
    // in one look-up: what FileSystem::fileExists and readTail tell together. hostFound, when given, is set to
    // that host path ("" for none). A path without a regular file there fails (53, or the error of the open).
    FsError readTail(const QString& path, qint64 count, QByteArray& out, QString* hostFound = nullptr);

    // Says which paths the operation is about to ask about: on a disk where every call waits for a round
    // trip, what they need may be fetched at once on several threads. The answers stay what they would be.
    virtual void prefetch(const QStringList& paths) { (void)paths; }
    // Whether a stat of `path` waits as long as a round trip to a share, which is what prefetch is for.
    // The first call decides; the answer of its stat is kept.
    virtual bool slow(const QString& path) {
        (void)path;
        return false;
    }
};

class FileSystem;

// What a routine that looks paths up takes: the caller's look-up, shared by the many paths of one
// operation, or a file system, whose fresh look-up serves this one call.
class AnyLookup {
public:
    AnyLookup(PathLookup& lookup)
        : lookup_(&lookup) {}
    AnyLookup(const FileSystem& fs);

    PathLookup& get() const { return *lookup_; }

private:
    std::unique_ptr<PathLookup> own_;
    PathLookup* lookup_;
};

} // namespace di3::platform
