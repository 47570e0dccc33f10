/*
 * Reads the end of a file through a look-up's hostPath, and lets a routine borrow a look-up or own
 * a fresh one.
 */
#include "platform/pathlookup.h"

#include "platform/filesystem.h"
#include "platform/hostio.h"
#include "platform/hostpaths.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace di3::platform {

// own_ is declared before lookup_ and so is set first; lookup_ may then point at what it owns.
AnyLookup::AnyLookup(const FileSystem& fs)
    : own_(fs.lookup())
    , lookup_(own_.get()) {}

FsError PathLookup::readTail(const QString& path, qint64 count, QByteArray& out, QString* hostFound) {
    out.clear();
    const std::optional<QString> host = hostPath(path);
    if (hostFound)
        *hostFound = host.value_or(QString());
    if (!host)
        return FsError::make(fserr::FileNotFound);
    // Without blocking on a FIFO or a device, which are no files to read.
    const hostio::Fd fd(::open(hostBytes(*host).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FsError::make(fserr::FileNotFound) : FsError::fromErrno(errno);
    // Type and size come from the open descriptor, so they describe the very file that is read.
    struct stat st;
    if (::fstat(fd.fd, &st) != 0)
        return FsError::fromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FsError::make(fserr::FileNotFound);
    return hostio::readTail(fd.fd, qint64(st.st_size), count, out);
}

} // namespace di3::platform
