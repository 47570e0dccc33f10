#include "platform/posixfilesystem.h"

#include "platform/hostio.h"
#include "platform/winpath.h"

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

// The calls of PosixFileSystem that change the disk.
namespace di3::platform {

namespace {

QString letterOf(const QString& path) { return winpath::drive(path).toUpper(); }

// The name of a resolved file as the file system stores it.
QString storedName(const HostPath& p) { return hostText(QByteArrayView(p.host).sliced(p.host.lastIndexOf('/') + 1)); }

} // namespace

FsError PosixFileSystem::clearReadOnly(const QString& path) {
    HostPath r;
    const bool ok = paths_.resolve(path, r);
    if (!ok || !r.exists)
        return missing(path, r, ok);
    if (!hostio::readOnly(r.st.st_mode))
        return {};
    if (::chmod(r.host.constData(), (r.st.st_mode & 07777) | S_IWUSR) != 0)
        return FsError::fromErrno(errno);
    return {};
}

FsError PosixFileSystem::replaceWithCopy(const HostPath& from, const HostPath& to, const CopyProgress& progress,
                                         bool durable, struct stat& st) const {
    // Without waiting: a FIFO put in the source's place since it was looked at must not block the open. A
    // file another program holds a lease on (a file server) opens once it lets go; meanwhile a stop is seen.
    hostio::Fd in;
    for (;;) {
        in.fd = ::open(from.host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (in.fd >= 0)
            break;
        if (errno != EWOULDBLOCK)
            return FsError::fromErrno(errno);
        if (progress && !progress(0, from.st.st_size))
            return FsError::make(fserr::Interrupted);
        ::usleep(20'000);
    }
    if (::fstat(in.fd, &st) != 0)
        return FsError::fromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FsError::make(fserr::PathFileAccess);
    const qint64 total = st.st_size;
    const auto copied = [&](qint64 done) { return !progress || progress(done, total); };
    bool changed = false;
    const FsError e = hostio::replaceAtomically(
        to.host, st.st_mode & 07777,
        [&](int out) {
            qint64 length = 0;
            if (const int err = hostio::copyContents(in.fd, out, copied, length))
                return err;
            // A source cut short, written to or replaced meanwhile would leave a copy of no version of it.
            struct stat now, named;
            if (length != total || ::fstat(in.fd, &now) != 0 || !hostio::sameVersion(now, st) ||
                ::stat(from.host.constData(), &named) != 0 || !hostio::sameVersion(named, st)) {
                changed = true;
                return ESTALE;
            }
            // The last word of a stop asked for: the destination stays as it was.
            return copied(length) ? 0 : ECANCELED;
        },
        &st.st_mtim, durable);
    return changed ? FsError::sourceChanged() : e;
}

FsError PosixFileSystem::transferEnds(const QString& from, const QString& to, ReadOnly readOnly, HostPath& src,
                                      HostPath& dst, bool& sameFile) const {
    sameFile = false;
    if (const FsError e = existingFile(from, src); !e.ok())
        return e;
    // A FIFO would block the copy and a device never end (or fill the disk): refused before anything opens.
    if (!S_ISREG(src.st.st_mode))
        return FsError::make(fserr::PathFileAccess);
    if (const FsError e = destination(to, storedName(src), dst); !e.ok())
        return e;
    if (dst.exists) {
        sameFile = hostio::sameInode(src.st, dst.st);
        if (!sameFile && hostio::readOnly(dst.st.st_mode) && readOnly == ReadOnly::Refuse)
            return FsError::make(fserr::AccessDenied);
    }
    return {};
}

// A read-only destination keeps its mode until the rename puts the copy in its place.
FsError PosixFileSystem::copyFile(const QString& from, const QString& to, const CopyProgress& progress,
                                  ReadOnly readOnly) {
    HostPath src, dst;
    bool sameFile;
    if (const FsError e = transferEnds(from, to, readOnly, src, dst, sameFile); !e.ok())
        return e;
    if (sameFile)
        return {};
    // A file that is replaced must never be lost to a crash half-way: the copy is flushed before the rename.
    struct stat copied;
    return replaceWithCopy(src, dst, progress, dst.exists, copied);
}

FsError PosixFileSystem::moveFile(const QString& from, const QString& to, const CopyProgress& progress,
                                  ReadOnly readOnly) {
    HostPath src, dst;
    bool sameFile;
    if (const FsError e = transferEnds(from, to, readOnly, src, dst, sameFile); !e.ok())
        return e;
    if (sameFile)
        return {};
    if (::rename(src.host.constData(), dst.host.constData()) == 0)
        return {};
    if (errno != EXDEV)
        return FsError::fromErrno(errno);
    // Another file system: the source goes only once its copy is complete and in place.
    struct stat copied;
    if (const FsError e = replaceWithCopy(src, dst, progress, true, copied); !e.ok())
        return e;
    hostio::Fd folder(::open(hostio::folderOf(dst.host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 || ::fsync(folder.fd) != 0)
        return FsError::fromErrno(errno);
    // A file that took the source's name meanwhile was not copied: it stays.
    struct stat now;
    if (::stat(src.host.constData(), &now) != 0)
        return FsError::fromErrno(errno);
    if (!hostio::sameVersion(now, copied))
        return FsError::sourceChanged();
    if (::unlink(src.host.constData()) != 0)
        return FsError::fromErrno(errno);
    return {};
}

FsError PosixFileSystem::renameFile(const QString& from, const QString& to) {
    HostPath src;
    const bool ok = paths_.resolve(from, src);
    if (!ok || !src.exists)
        return missing(from, src, ok);
    if (src.host.size() <= src.rootSize)
        return FsError::make(fserr::PathFileAccess);
    const QString fromPath = winpath::normalized(from);
    QString target = winpath::drive(to).isEmpty() ? winpath::withBackslash(winpath::parentFolder(fromPath)) + to : to;
    if (target.endsWith(u'\\') || target.endsWith(u'/'))
        return FsError::make(fserr::BadFileName);
    target = winpath::normalized(target);
    if (letterOf(target) != letterOf(fromPath))
        return FsError::make(fserr::DifferentDrive);

    HostPath dst;
    if (!paths_.resolve(target, dst))
        return FsError::make(fserr::PathNotFound);
    // The new name as written, in the folder it resolves to.
    const QByteArray folder = hostio::folderOf(dst.host);
    struct stat st;
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FsError::make(fserr::PathNotFound);
    const QByteArray name = hostBytes(winpath::fileName(target));
    const QByteArray newHost = (folder == "/" ? QByteArray() : folder) + '/' + name;
    if (dst.exists && !hostio::sameInode(src.st, dst.st))
        return FsError::make(fserr::FileExists);
    if (newHost == src.host)
        return {};
    if (::renameat2(AT_FDCWD, src.host.constData(), AT_FDCWD, newHost.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EINVAL || errno == ENOSYS) { // a file system without the no-replace flag
        if (::lstat(newHost.constData(), &st) == 0)
            return FsError::make(fserr::FileExists);
        if (::rename(src.host.constData(), newHost.constData()) == 0)
            return {};
    }
    if (errno == EXDEV)
        return FsError::make(fserr::DifferentDrive);
    return FsError::fromErrno(errno);
}

// Deleting needs no write permission on the file itself: a read-only file's mode is never touched.
FsError PosixFileSystem::deleteFile(const QString& path, ReadOnly readOnly) {
    HostPath r;
    if (const FsError e = existingFile(path, r); !e.ok())
        return e;
    if (hostio::readOnly(r.st.st_mode) && readOnly == ReadOnly::Refuse)
        return FsError::make(fserr::AccessDenied);
    if (::unlink(r.host.constData()) != 0)
        return FsError::fromErrno(errno);
    return {};
}

FsError PosixFileSystem::createFolder(const QString& path) {
    HostPath r;
    if (const FsError e = destination(path, {}, r); !e.ok() && !(r.exists && S_ISDIR(r.st.st_mode)))
        return e;
    if (r.exists)
        return FsError::make(fserr::PathFileAccess);
    if (::mkdir(r.host.constData(), 0777) != 0)
        return FsError::fromErrno(errno);
    return {};
}

} // namespace di3::platform
