/*
 * Answers questions about files named by drive-letter paths, and reads, lists and writes them
 * through POSIX calls. A path is first turned into a HostPath by paths_: resolve also finds out
 * whether something is there and its stat, while the open routines try translate alone first and
 * look further after a miss. existingFile, destination, openFolder and openExistingRegular build
 * on this and turn failures into fserr codes for the public methods. The drive map, labels and
 * pseudo mounts are set up in the constructor; drive details read the mount table afresh at each
 * call.
 */
#include "platform/posixfilesystem.h"

#include "platform/hostio.h"
#include "platform/hostlookup.h"
#include "platform/mounttable.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <limits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

namespace {

struct DirCloser {
    DIR* d;
    ~DirCloser() {
        if (d)
            closedir(d);
    }
};

// Matches just the two entries for the folder itself and its parent: ".a" and "..." are ordinary
// names. Each test stops at the closing NUL, so nothing behind it is read.
bool isDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// The last part of the path alone decides: with a root of "/mnt/a" (size 6), "/mnt/a/.x" is
// hidden, but "/mnt/a/.x/b" is not.
bool hiddenName(const QByteArray& host, int rootSize) {
    if (host.size() <= rootSize)
        return false; // a drive's own folder is never hidden
    const qsizetype slash = host.lastIndexOf('/');
    return slash + 1 < host.size() && host.at(slash + 1) == '.';
}

// 1 s and 500000000 ns give 1500 ms; what is finer than a millisecond is cut off.
QDateTime toDateTime(qint64 sec, quint32 nsec) { return QDateTime::fromMSecsSinceEpoch(sec * 1000 + nsec / 1000000); }


} // namespace

// The pseudo mounts are gathered once, so listFolder does not know of one that is mounted later.
PosixFileSystem::PosixFileSystem(const Settings& settings) : paths_(settings.drives), labels_(settings.labels) {
    for (const Mount& m : readMounts())
        if (isPseudoFileSystem(m.fsType))
            pseudoMounts_.insert(m.mountPoint.toUtf8());
}

// ---- Drives ----

DriveInfo PosixFileSystem::describe(QChar letter, const QList<Mount>& mounts) const {
    DriveInfo d{letter, paths_.root(letter), labels_.value(letter), DriveType::Fixed};
    if (const Mount* m = mountOf(mounts, d.hostRoot)) {
        d.type = driveTypeOf(*m);
        if (d.type == DriveType::Unknown)
            d.type = DriveType::Fixed;
        // The volume's own label serves when the settings give none and the drive is the mount
        // point itself; a drive on a folder further down would otherwise carry the label of the
        // whole volume.
        if (d.label.isEmpty() && m->mountPoint == d.hostRoot && d.hostRoot != u"/")
            d.label = volumeLabel(*m);
    }
    return d;
}

std::optional<DriveInfo> PosixFileSystem::drive(QChar letter) const {
    letter = letter.toUpper();
    if (!paths_.hasDrive(letter))
        return std::nullopt;
    return describe(letter, readMounts());
}

QList<DriveInfo> PosixFileSystem::drives() const {
    // Read once for the whole list rather than once a drive.
    const QList<Mount> mounts = readMounts();
    QList<DriveInfo> list;
    for (auto it = paths_.drives().cbegin(); it != paths_.drives().cend(); ++it)
        list.append(describe(it.key(), mounts));
    return list;
}

QString PosixFileSystem::driveText(QChar letter) const {
    const auto d = drive(letter);
    if (!d)
        return {};
    // Drive D with the label Music gives "d: [music]": the label is lowered along with the letter.
    QString text = QString(d->letter) + u':';
    if (!d->label.isEmpty())
        text += u" ["_s + d->label + u']';
    return text.toLower();
}

bool PosixFileSystem::isDriveReady(const QString& drive) const {
    if (drive.size() < 2 || drive.at(1) != u':' || !paths_.hasDrive(drive.at(0)))
        return false;
    // Ready means that the drive's folder can be opened for listing, so a folder that exists but
    // denies reading is not ready. Just the first two characters of the argument count, which lets
    // callers pass a whole path.
    DirCloser dir{::opendir(hostBytes(paths_.root(drive.at(0).toUpper())).constData())};
    return dir.d != nullptr;
}

QString PosixFileSystem::programFolder() const {
    char buffer[PATH_MAX];
    // readlink adds no closing NUL, so the length it returns goes along with the buffer.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        const QString exe = QString::fromUtf8(buffer, n);
        if (const auto path = drivePath(QFileInfo(exe).absolutePath()))
            return winpath::withBackslash(*path);
    }
    // No drive holds the program: the first ready drive stands in for its folder.
    for (auto it = paths_.drives().cbegin(); it != paths_.drives().cend(); ++it)
        if (isDriveReady(QString(it.key()) + u':'))
            return QString(it.key()) + u":\\"_s;
    if (!paths_.drives().isEmpty())
        return QString(paths_.drives().firstKey()) + u":\\"_s;
    return u"C:\\"_s;
}

// ---- Paths ----

std::optional<QString> PosixFileSystem::hostPath(const QString& path) const {
    // Whether the file exists is not asked: a path that resolves gets its host path even when
    // nothing is there yet.
    HostPath r;
    if (!paths_.resolve(path, r))
        return std::nullopt;
    return hostText(r.host);
}

std::optional<QString> PosixFileSystem::drivePath(const QString& hostPath) const { return paths_.drivePath(hostPath); }

std::unique_ptr<PathLookup> PosixFileSystem::lookup() const { return std::make_unique<HostLookup>(paths_); }

// Picks the error for a path that led to nothing. A path that cannot be mapped is PathNotFound;
// with its folder present, just the file is missing, so FileNotFound; otherwise a drive whose root
// cannot be opened gives DiskNotReady, and a missing folder on a ready drive PathNotFound.
FsError PosixFileSystem::missing(const QString& path, const HostPath& resolved, bool resolvedOk) const {
    if (!resolvedOk)
        return FsError::make(fserr::PathNotFound);
    struct stat st;
    const QByteArray folder = hostio::folderOf(resolved.host);
    if (::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return FsError::make(fserr::FileNotFound);
    if (!isDriveReady(path))
        return FsError::make(fserr::DiskNotReady);
    return FsError::make(fserr::PathNotFound);
}

// Success means something other than a folder, which may still be a FIFO or a device: a caller
// that goes on to open it has to test for a regular file itself.
FsError PosixFileSystem::existingFile(const QString& path, HostPath& out) const {
    const bool ok = paths_.resolve(path, out);
    if (!ok || !out.exists)
        return missing(path, out, ok);
    if (S_ISDIR(out.st.st_mode))
        return FsError::make(fserr::FileNotFound); // a folder is not the file asked for
    return {};
}

// Finds where a file is to be written and whether one is there already. On success out.host is the
// path to replace or create, with a link at its end followed. out stays filled in after a failure
// too, and createFolder relies on that to tell that a folder is already there.
FsError PosixFileSystem::destination(const QString& path, const QString& name, HostPath& out) const {
    // "D:\Music\" with the name "a.mp3" becomes "D:\Music\a.mp3". Without the closing separator
    // the path is taken as it stands, so one that names an existing folder fails below with
    // AccessDenied.
    const QString target = path.endsWith(u'\\') || path.endsWith(u'/') ? path + name : path;
    if (!paths_.resolve(target, out))
        return FsError::make(fserr::PathNotFound);
    struct stat st;
    const QByteArray folder = hostio::folderOf(out.host);
    if (out.host.size() <= out.rootSize) // the drive's own folder cannot be a file
        return FsError::make(fserr::PathFileAccess);
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return isDriveReady(target) ? FsError::make(fserr::PathNotFound) : FsError::make(fserr::DiskNotReady);
    if (out.exists) {
        // Replace the file a link points to rather than the link, where the link may be followed.
        if (const FsError e = followedLink(out.host); !e.ok())
            return e;
        if (S_ISDIR(out.st.st_mode))
            return FsError::make(fserr::AccessDenied);
        if (!S_ISREG(out.st.st_mode))
            return FsError::make(fserr::PathFileAccess); // replacing a device or a FIFO would break the system
    }
    return {};
}

// Walks the chain link by link to check owners, then has realpath give the final path, which also
// resolves links among the folders on the way. host is changed on success alone, and a path that
// does not end in a link is left as it is.
FsError PosixFileSystem::followedLink(QByteArray& host) const {
    // Each link of a chain passes the kernel's rule for protected links (fs.protected_symlinks): it belongs to
    // the user who follows it or to the owner of its folder, so that no other user's link in a shared
    // folder chooses what this process replaces.
    QByteArray at = host;
    bool linked = false;
    for (int hops = 0;; ++hops) {
        struct stat lst;
        if (::lstat(at.constData(), &lst) != 0)
            return FsError::fromErrno(errno);
        if (!S_ISLNK(lst.st_mode))
            break;
        struct stat folder;
        const QByteArray holder = hostio::folderOf(at);
        // Forty links are followed and the next is refused, so that two links naming each other
        // cannot keep the loop going.
        if (hops >= 40 || ::stat(holder.constData(), &folder) != 0 ||
            (lst.st_uid != ::geteuid() && lst.st_uid != folder.st_uid))
            return FsError::make(fserr::AccessDenied);
        char named[PATH_MAX];
        const ssize_t n = ::readlink(at.constData(), named, sizeof named);
        // A buffer filled to the brim may hold a cut-off name, so it is refused rather than
        // followed.
        if (n <= 0 || size_t(n) >= sizeof named)
            return FsError::make(fserr::AccessDenied);
        const QByteArray link(named, n);
        // A relative link counts from the folder that holds it: "../b" in "/mnt/a" becomes
        // "/mnt/a/../b". The root is set apart to avoid a doubled slash.
        at = link.startsWith('/') ? link : (holder == "/" ? QByteArray("/") : holder + '/') + link;
        linked = true;
    }
    if (!linked)
        return {};
    // What the chain names must lie on a mapped drive, where a path given straight would have to be.
    char real[PATH_MAX];
    if (!::realpath(host.constData(), real) || !paths_.drivePath(hostText(QByteArray(real))))
        return FsError::make(fserr::AccessDenied);
    host = QByteArray(real);
    return {};
}

// ---- Queries ----

// A FIFO, a socket or a device is no file a playlist, a player or a tag reader can use.
bool PosixFileSystem::fileExists(const QString& path) const {
    HostPath r;
    return paths_.resolve(path, r) && r.exists && S_ISREG(r.st.st_mode);
}

bool PosixFileSystem::normalFileExists(const QString& path) const {
    HostPath r;
    return paths_.resolve(path, r) && r.exists && S_ISREG(r.st.st_mode) && !hiddenName(r.host, r.rootSize);
}

bool PosixFileSystem::folderExists(const QString& path) const {
    HostPath r;
    return paths_.resolve(path, r) && r.exists && S_ISDIR(r.st.st_mode);
}

// Compares device and inode rather than names, so two hard links to one file are the same file. If
// either path is missing the answer is false.
bool PosixFileSystem::sameFile(const QString& a, const QString& b) const {
    HostPath x, y;
    return paths_.resolve(a, x) && x.exists && paths_.resolve(b, y) && y.exists && hostio::sameInode(x.st, y.st);
}

std::optional<FileId> PosixFileSystem::fileId(const QString& path) const {
    HostPath r;
    if (!paths_.resolve(path, r) || !r.exists)
        return std::nullopt;
    return FileId{quint64(r.st.st_dev), quint64(r.st.st_ino)};
}

std::optional<FileInfo> PosixFileSystem::info(const QString& path) const {
    HostPath r;
    if (!paths_.resolve(path, r) || !r.exists)
        return std::nullopt;
    // A second query after the resolution, because stat does not report the time of creation.
    struct statx sx;
    if (::statx(AT_FDCWD, r.host.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return std::nullopt;
    FileInfo fi;
    fi.folder = S_ISDIR(sx.stx_mode);
    fi.size = fi.folder ? 0 : qint64(sx.stx_size);
    // Not each file system records a birth time; the mask tells whether the field was filled, and
    // the time of the last status change stands in where it was not.
    fi.created = (sx.stx_mask & STATX_BTIME) ? toDateTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec)
                                              : toDateTime(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
    fi.modified = toDateTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    fi.accessed = toDateTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    fi.readOnly = hostio::readOnly(sx.stx_mode);
    fi.hidden = hiddenName(r.host, r.rootSize);
    fi.system = false;
    return fi;
}

bool PosixFileSystem::isPseudoFolder(const QByteArray& host) const {
    // The slash test keeps to whole names: a mount at "/proc" covers "/proc" and "/proc/1" but not
    // "/process".
    for (const QByteArray& m : pseudoMounts_)
        if (host == m || (host.startsWith(m) && host.size() > m.size() && host.at(m.size()) == '/'))
            return true;
    return false;
}

// The exact spelling is opened straight away, which spares the stat a resolution makes first; the
// letter-case match runs only when it misses.
FsError PosixFileSystem::openFolder(const QString& folder, HostPath& r, hostio::Fd& fd) const {
    if (!paths_.translate(folder, r))
        return FsError::make(fserr::PathNotFound);
    fd.fd = ::open(r.host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd.fd >= 0)
        return {};
    // A spelling in other letter case shows up as one of these two errors. Any other, such as a
    // denied permission, would not be cured by a search and is returned at once.
    if (errno != ENOENT && errno != ENOTDIR)
        return FsError::fromErrno(errno);
    // Carries on from what translate put in r and brings its host, exists and st up to date, so
    // that callers find in r.host the path that was opened.
    paths_.matchCase(r);
    if (!r.exists)
        return isDriveReady(folder) ? FsError::make(fserr::PathNotFound) : FsError::make(fserr::DiskNotReady);
    if (!S_ISDIR(r.st.st_mode))
        return FsError::make(fserr::PathNotFound);
    fd.fd = ::open(r.host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd.fd >= 0 ? FsError{} : FsError::fromErrno(errno);
}

// Stops at the first subfolder it meets. A folder that cannot be opened counts as having none.
bool PosixFileSystem::hasSubfolders(const QString& folder) const {
    HostPath r;
    hostio::Fd fd;
    if (!openFolder(folder, r, fd).ok())
        return false;
    hostio::FolderReader reader(fd.fd);
    while (const struct dirent64* e = reader.next()) {
        // A backslash separates folders in a drive path, so a name that contains one could not be
        // asked for again; listFolder leaves such names out too.
        if (isDot(e->d_name) || std::strchr(e->d_name, '\\'))
            continue;
        if (e->d_type == DT_DIR)
            return true;
        // The entry's type spares a stat for the rest. These two need one, and it follows links,
        // so a link to a folder counts as a subfolder.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(fd.fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
                return true;
        }
    }
    return false;
}

FsError PosixFileSystem::listFolder(const QString& folder, const DirVisitor& visit) const {
    HostPath r;
    hostio::Fd fd;
    if (const FsError e = openFolder(folder, r, fd); !e.ok())
        return e;

    const bool insidePseudo = isPseudoFolder(r.host);
    // One buffer serves for the full path of each subfolder: for "/mnt/a" it holds "/mnt/a/", and
    // is cut back to those 7 bytes before the next name is added.
    QByteArray child = r.host == "/" ? QByteArray("/") : r.host + '/';
    const qsizetype childBase = child.size();
    // The same entry is refilled for each name, so a new field has to be set in every round or it
    // keeps the value of the name before.
    DirEntry entry;
    hostio::FolderReader reader(fd.fd);
    while (const struct dirent64* e = reader.next()) {
        if (isDot(e->d_name) || std::strchr(e->d_name, '\\'))
            continue;
        entry.name = hostText(e->d_name);
        entry.shortName = entry.name;
        entry.hidden = e->d_name[0] == '.';
        entry.system = false;
        entry.symlink = e->d_type == DT_LNK;
        entry.folder = e->d_type == DT_DIR;
        entry.special = e->d_type != DT_REG && e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN;
        // Some file systems give no type. This must come before the link test below, as it may be
        // what finds out that the entry is a link. If the stat fails, all three flags stay false.
        if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(fd.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.symlink = S_ISLNK(st.st_mode);
                entry.folder = S_ISDIR(st.st_mode);
                entry.special = !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
            }
        }
        if (entry.symlink) {
            struct stat st;
            // Here the link is followed, so folder and special describe its target. A link that
            // leads nowhere is neither, and is still shown to the visitor.
            const bool found = ::fstatat(fd.fd, e->d_name, &st, 0) == 0;
            entry.folder = found && S_ISDIR(st.st_mode);
            entry.special = found && !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
        }
        entry.pseudoFs = false;
        if (entry.folder && !pseudoMounts_.isEmpty()) {
            child.truncate(childBase);
            child.append(e->d_name);
            // Beneath a pseudo mount all folders are pseudo; elsewhere the folder must be a mount
            // point itself, so an exact match is enough.
            entry.pseudoFs = insidePseudo || pseudoMounts_.contains(child);
        }
        // A visitor that returns false ends the listing early, which is a success.
        if (!visit(entry))
            return {};
    }
    // next() returns null at the end and after a failed read alike; the reader's error tells them
    // apart.
    return reader.error() ? FsError::fromErrno(reader.error()) : FsError{};
}

// ---- Contents ----

// A FIFO or a device behind a file name would block the reader or never end, so anything else than a
// regular file is refused; O_NONBLOCK keeps the open itself from waiting on a FIFO.
FsError PosixFileSystem::openExistingRegular(const QString& path, hostio::Fd& fd, struct stat& st) const {
    HostPath r;
    // Spelt as on the disk, the file is opened without the stat that finds it: on a share each is a round
    // trip. Anything else is found as any file is.
    if (paths_.translate(path, r)) {
        fd.fd = ::open(r.host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd.fd >= 0 && ::fstat(fd.fd, &st) == 0 && S_ISREG(st.st_mode))
            return {};
        if (fd.fd >= 0)
            ::close(fd.fd);
        // Without the reset the Fd would still hold a closed number, which may by then belong to
        // another file. The search that follows matches letter case and finds the fitting error.
        fd.fd = -1;
    }
    if (const FsError e = existingFile(path, r); !e.ok())
        return e;
    fd.fd = ::open(r.host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd.fd < 0)
        return FsError::fromErrno(errno);
    // Asked of the open file, since another may have taken the name after the resolution; st then
    // describes what will be read.
    if (::fstat(fd.fd, &st) != 0)
        return FsError::fromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FsError::make(fserr::PathFileAccess);
    return {};
}

FsError PosixFileSystem::readFile(const QString& path, QByteArray& out, qint64 limit) const {
    out.clear();
    struct stat st;
    hostio::Fd fd;
    if (const FsError e = openExistingRegular(path, fd, st); !e.ok())
        return e;
    // One past the limit, so that a file of just the allowed size passes: a limit of 10 gives 11,
    // which a 10-byte file stays below and an 11-byte one reaches.
    const qint64 most = limit < 0 ? qint64(std::numeric_limits<qsizetype>::max() / 2) : limit + 1;
    if (qint64(st.st_size) >= most)
        return FsError::make(fserr::OutOfMemory);
    // Read straight into out, one byte more than the size stat gave so that the end is seen at once; a file
    // that grows meanwhile is followed in doubling steps, but never past `most` bytes.
    qint64 done = 0;
    out.resize(qsizetype(qMin(qint64(st.st_size) + 1, most)));
    for (;;) {
        if (done == out.size()) {
            if (done >= most)
                break;
            // A file whose stat says 0, as many under /proc do, starts with one byte of room; once
            // that is filled, the next size is 1 * 2 + 4096 = 4098.
            out.resize(qsizetype(qMin(done * 2 + 4096, most)));
        }
        const ssize_t n = ::read(fd.fd, out.data() + done, size_t(out.size() - done));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Kept before out is emptied, as freeing memory may change errno.
            const int err = errno;
            out = QByteArray();
            return FsError::fromErrno(err);
        }
        done += n;
    }
    if (done >= most) {
        out = QByteArray();
        return FsError::make(fserr::OutOfMemory);
    }
    out.truncate(qsizetype(done));
    return {};
}

FsError PosixFileSystem::readPieces(const QString& path, qint64 limit, const PieceTaker& take) const {
    struct stat st;
    hostio::Fd fd;
    if (const FsError e = openExistingRegular(path, fd, st); !e.ok())
        return e;
    const qint64 most = limit < 0 ? std::numeric_limits<qint64>::max() : limit + 1;
    if (qint64(st.st_size) >= most)
        return FsError::make(fserr::OutOfMemory);
    // A quarter of a megabyte a piece: few reads, and little held beside what the taker keeps.
    QByteArray buffer(qsizetype(256 * 1024), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const size_t want = size_t(qMin(qint64(buffer.size()), most - done));
        const ssize_t n = ::read(fd.fd, buffer.data(), want);
        if (n == 0)
            return {};
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FsError::fromErrno(errno);
        }
        done += n;
        // The piece that reaches past the limit is not handed on, but those before it were: after
        // an error the taker may hold the start of a file and must drop it.
        if (done >= most)
            return FsError::make(fserr::OutOfMemory);
        // The view points into the buffer that the next read overwrites, so the taker copies what
        // it wants to keep. Returning false stops the reading without an error.
        if (!take(QByteArrayView(buffer.constData(), n)))
            return {};
    }
}

FsError PosixFileSystem::readTail(const QString& path, qint64 count, QByteArray& out) const {
    out.clear();
    struct stat st;
    hostio::Fd fd;
    if (const FsError e = openExistingRegular(path, fd, st); !e.ok())
        return e;
    return hostio::readTail(fd.fd, qint64(st.st_size), count, out);
}

FsError PosixFileSystem::writeFile(const QString& path, const QByteArray& data, ReadOnly readOnly) {
    return writePieces(path, {data}, readOnly);
}

FsError PosixFileSystem::writePieces(const QString& path, const QList<QByteArray>& pieces, ReadOnly readOnly) {
    HostPath r;
    if (const FsError e = destination(path, {}, r); !e.ok())
        return e;
    // Tested before anything is written; with another choice than Refuse, a file of mode 0444 is
    // replaced by one of mode 0644.
    if (r.exists && hostio::readOnly(r.st.st_mode) && readOnly == ReadOnly::Refuse)
        return FsError::make(fserr::AccessDenied);
    // The old file's mode changes only with the rename, so a write that fails leaves it as it was.
    const mode_t mode = r.exists ? ((r.st.st_mode & 07777) | S_IWUSR) : hostio::newFileMode();
    // The pieces go out one after another, without being joined in memory first. The first errno
    // returned ends the writing and is handed to replaceAtomically as the failure.
    return hostio::replaceAtomically(r.host, mode, [&](int fd) {
        for (const QByteArray& p : pieces)
            if (const int e = hostio::writeAll(fd, p.constData(), p.size()); e != 0)
                return e;
        return 0;
    });
}

} // namespace di3::platform
