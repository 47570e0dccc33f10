#pragma once

#include "platform/fserror.h"

#include <QByteArray>

#include <functional>

#include <dirent.h>
#include <sys/stat.h>

// Low-level host file operations shared by the file system's calls. Paths are host paths (UTF-8).
namespace di3::platform::hostio {

// The mode a new file gets: 0666 without the process's umask.
mode_t newFileMode();

// Replaces (or creates) `dest` so that it is never lost or half-written: an unnamed file is created in its
// folder (a named hidden one where the file system has no unnamed files), `fill` writes it (returning 0 or
// an errno), it is given `mode` and, when `mtime` is set, that modification time, flushed to the disk
// (unless `flush` is false), named and renamed over dest, and the folder is flushed. On any failure nothing
// is left behind and dest is as it was; a process killed before the rename leaves no file either, but for
// the named fallback and a kill between naming and renaming: that file carries the writer's process (see
// tempfiles.h), and the first replace in the folder by a later process removes it.
FsError replaceAtomically(const QByteArray& dest, mode_t mode, const std::function<int(int fd)>& fill,
                          const struct timespec* mtime = nullptr, bool flush = true);

// Copies the regular file `from` into the empty file `to`, from the start to the end; 0 or an errno. Where
// the source has holes (fewer blocks than its length needs) only its data is copied, at the same offsets,
// so the copy keeps the holes. `copied`, when set, is told how far the copy has come every few megabytes;
// false from it stops the copy with ECANCELED. `length` is set to the length of the copy made.
int copyContents(int from, int to, const std::function<bool(qint64 copied)>& copied, qint64& length);
// Writes all of data; 0 or an errno.
int writeAll(int fd, const char* data, qsizetype size);
// The last `count` bytes (fewer when the file is shorter) of the open file of `size` bytes into out; a
// short read leaves what was read.
FsError readTail(int fd, qint64 size, qint64 count, QByteArray& out);

// Read-only in Windows terms: the owner may not write.
inline bool readOnly(mode_t mode) { return (mode & S_IWUSR) == 0; }
inline bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The same version of one file: its inode, length and modification time.
inline bool sameVersion(const struct stat& a, const struct stat& b) {
    return sameInode(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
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

// Reads a folder's entries straight from an open folder descriptor with getdents64, without the extra
// calls opendir() makes. next() returns nullptr at the end or on an error (then error() is the errno).
class FolderReader {
public:
    explicit FolderReader(int fd) : fd_(fd) {}
    const struct dirent64* next();
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
    long size_ = 0;
    long pos_ = 0;
    alignas(struct dirent64) char buffer_[32 * 1024];
};

} // namespace di3::platform::hostio
