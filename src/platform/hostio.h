#pragma once

#include "platform/fserror.h"

#include <QByteArray>

#include <functional>

#include <sys/stat.h>

// Low-level host file operations shared by the file system's calls. Paths are host paths (UTF-8).
namespace di3::platform::hostio {

// The mode a new file gets: 0666 without the process's umask.
mode_t newFileMode();

// Replaces (or creates) `dest` so that it is never lost or half-written: a temporary file is created beside
// it, `fill` writes it (returning 0 or an errno), it is given `mode` and, when `mtime` is set, that
// modification time, flushed, and renamed over dest. On any failure the temporary file is removed and dest
// is as it was.
FsError replaceAtomically(const QByteArray& dest, mode_t mode, const std::function<int(int fd)>& fill,
                          const struct timespec* mtime = nullptr);

// Copies all bytes from the file `from` (at its current offset) to `to`; 0 or an errno.
int copyContents(int from, int to);
// Writes all of data; 0 or an errno.
int writeAll(int fd, const char* data, qsizetype size);

// Read-only in Windows terms: the owner may not write.
inline bool readOnly(mode_t mode) { return (mode & S_IWUSR) == 0; }
inline bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder part of a host path ("/" for "/x").
QByteArray folderOf(const QByteArray& host);

// Closes a file descriptor at the end of a scope.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
};

} // namespace di3::platform::hostio
