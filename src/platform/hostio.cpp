#include "platform/hostio.h"

#include "platform/tempfiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace di3::platform::hostio {

Fd::~Fd() {
    if (fd >= 0)
        ::close(fd);
}

const struct dirent64* FolderReader::next() {
    if (pos_ >= size_) {
        ssize_t n;
        do
            n = ::getdents64(fd_, buffer_, sizeof buffer_);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            error_ = n < 0 ? errno : 0;
            return nullptr;
        }
        size_ = long(n);
        pos_ = 0;
    }
    const auto* e = reinterpret_cast<const struct dirent64*>(buffer_ + pos_);
    pos_ += e->d_reclen;
    return e;
}

mode_t newFileMode() {
    // Reading the umask through umask() would briefly change it for every thread; the kernel reports it.
    static const mode_t mode = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const int mask = line.mid(6).trimmed().toInt(&ok, 8);
                    if (ok)
                        return mode_t(0666 & ~mask);
                }
            }
        }
        return mode_t(0644);
    }();
    return mode;
}

QByteArray folderOf(const QByteArray& host) {
    const qsizetype slash = host.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : host.left(slash);
}

int writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

namespace {

// Small enough for a stop request to be seen within milliseconds, large enough to cost nothing.
constexpr qint64 chunk = qint64(8) << 20;

int pwriteAll(int fd, const char* data, qsizetype size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
        at += n;
    }
    return 0;
}

// Copies byte ranges at the same offsets in both files, with copy_file_range where the pair of file
// systems allows it, else through a buffer.
class RangeCopy {
public:
    RangeCopy(int from, int to, const std::function<bool(qint64)>& copied)
        : from_(from)
        , to_(to)
        , copied_(copied) {}

    // Copies from `pos` to `end`, or to the end of the file for end < 0; pos ends where the copy ended,
    // short of `end` when the file ends first. 0 or an errno.
    int run(qint64& pos, qint64 end) {
        while (end < 0 || pos < end) {
            const qint64 want = end < 0 ? chunk : qMin(chunk, end - pos);
            ssize_t n;
            if (useRange_) {
                loff_t in = pos, out = pos;
                n = ::copy_file_range(from_, &in, to_, &out, size_t(want), 0);
                if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                              errno == EPERM)) {
                    useRange_ = false; // this pair of file systems needs a plain copy
                    continue;
                }
            } else {
                char buffer[1 << 16];
                n = ::pread(from_, buffer, size_t(qMin<qint64>(want, sizeof buffer)), off_t(pos));
                if (n > 0)
                    if (const int err = pwriteAll(to_, buffer, n, off_t(pos)))
                        return err;
            }
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return 0;
            pos += n;
            if (!report(pos))
                return ECANCELED;
        }
        return 0;
    }

    bool report(qint64 pos) {
        if (!copied_ || pos - reported_ < chunk)
            return true;
        reported_ = pos;
        return copied_(pos);
    }

private:
    int from_;
    int to_;
    const std::function<bool(qint64)>& copied_;
    bool useRange_ = true;
    qint64 reported_ = 0;
};

} // namespace

int copyContents(int from, int to, const std::function<bool(qint64 copied)>& copied, qint64& length) {
    length = 0;
    struct stat st;
    if (::fstat(from, &st) != 0)
        return errno;
    RangeCopy copy(from, to, copied);
    qint64 pos = 0;
    // As cp does: a file with fewer blocks than its length needs has holes, found with SEEK_DATA.
    bool sparse = qint64(st.st_blocks) * 512 < qint64(st.st_size);
    while (sparse) {
        const off_t data = ::lseek(from, off_t(pos), SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) // nothing but a hole up to the end
                break;
            if (errno != EINVAL && errno != EOPNOTSUPP)
                return errno;
            sparse = false; // a file system that cannot tell: every byte is copied
            break;
        }
        const off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0)
            return errno;
        pos = qint64(data);
        if (const int err = copy.run(pos, qint64(hole)))
            return err;
        if (pos < qint64(hole)) // the file ended early
            break;
    }
    if (!sparse) {
        if (const int err = copy.run(pos, -1))
            return err;
    } else {
        // A hole at the end is the copy's length.
        if (::fstat(from, &st) != 0)
            return errno;
        if (qint64(st.st_size) > pos) {
            if (::ftruncate(to, st.st_size) != 0)
                return errno;
            pos = qint64(st.st_size);
        }
    }
    length = pos;
    return 0;
}

namespace {

// Opens an unnamed file in folder (O_TMPFILE): a save killed before it is named leaves nothing behind. -1
// with errno set; EOPNOTSUPP, EISDIR or EINVAL when the file system (or kernel) has no unnamed files.
int openUnnamed(const QByteArray& folder) {
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// Gives the unnamed file fd the name temp (a template ending in "XXXXXX.tmp"), its X's drawn at random and
// drawn again while the name is taken (linkat never replaces a file); 0 or an errno.
int nameUnnamed(int fd, QByteArray& temp) {
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray pattern = temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = pattern;
        char* xs = temp.data() + temp.size() - 10;
        static constexpr char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int i = 0; i < 6; ++i)
            xs[i] = chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))];
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno == ENOENT) // no /proc: a privileged process may still link by descriptor
            if (::linkat(fd, "", AT_FDCWD, temp.constData(), AT_EMPTY_PATH) == 0)
                return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Flushes a folder's entries (a rename in it) to the disk. File systems that cannot (EINVAL) keep them
// as they do.
void syncFolder(const QByteArray& folder) {
    const Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        (void)::fsync(dir.fd);
}

} // namespace

FsError replaceAtomically(const QByteArray& dest, mode_t mode, const std::function<int(int fd)>& fill,
                          const struct timespec* mtime, bool flush) {
    const QByteArray folder = folderOf(dest);
    tempfiles::removeDeadLeftovers(folder);
    QByteArray temp = tempfiles::nameTemplate(folder);
    bool named = false; // the temporary file has a name that must be removed on failure
    int fd = openUnnamed(folder);
    if (fd < 0) {
        if (!noUnnamedFiles(errno))
            return FsError::fromErrno(errno);
        fd = ::mkostemps(temp.data(), 4, O_CLOEXEC);
        if (fd < 0)
            return FsError::fromErrno(errno);
        named = true;
    }
    int err = fill(fd);
    if (!err && ::fchmod(fd, mode) != 0)
        err = errno;
    if (!err && mtime) {
        const struct timespec times[2] = {{0, UTIME_NOW}, *mtime};
        if (::futimens(fd, times) != 0)
            err = errno;
    }
    // The data is on the disk before any name can point to it: a power cut leaves the old or the new file.
    if (!err && flush && ::fsync(fd) != 0)
        err = errno;
    if (!err && !named) {
        err = nameUnnamed(fd, temp);
        named = err == 0;
    }
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(temp.constData(), dest.constData()) != 0)
        err = errno;
    if (err) {
        if (named)
            ::unlink(temp.constData());
        return FsError::fromErrno(err);
    }
    if (flush)
        syncFolder(folder);
    return {};
}

FsError readTail(int fd, qint64 size, qint64 count, QByteArray& out) {
    const qint64 want = qBound<qint64>(0, count, size);
    out.resize(qsizetype(want));
    qint64 done = 0;
    while (done < want) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(want - done), off_t(size - want + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : 0;
            out.truncate(qsizetype(done));
            return err ? FsError::fromErrno(err) : FsError{};
        }
        done += n;
    }
    return {};
}

} // namespace di3::platform::hostio
