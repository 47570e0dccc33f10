#include "platform/tempfiles.h"

#include "platform/hostio.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace di3::platform::tempfiles {

namespace {

constexpr char prefix[] = ".di3-";
constexpr char suffix[] = ".tmp";

QByteArray readSmall(const QByteArray& path) {
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// The start time of a process in clock ticks since the boot (field 22 of its stat), "" when unknown. The
// stat of "self" must name this very process: a /proc of another process-id namespace would not.
QByteArray startOf(const QByteArray& process, pid_t pid) {
    const QByteArray stat = readSmall("/proc/" + process + "/stat");
    const qsizetype name = stat.lastIndexOf(')'); // the command name may hold spaces and parentheses
    if (name < 0 || stat.left(stat.indexOf(' ')) != QByteArray::number(pid))
        return {};
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    constexpr int startField = 22 - 3; // the fields after the name start at the third
    return fields.size() > startField ? fields[startField] : QByteArray();
}

QByteArray startOf(pid_t pid) { return startOf(QByteArray::number(pid), pid); }

// The kernel's boot and this process's id namespace: within one, a process id names one process.
QByteArray systemDigest() {
    const QByteArray boot = readSmall("/proc/sys/kernel/random/boot_id").trimmed();
    char ns[128];
    const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns);
    if (boot.isEmpty() || n <= 0)
        return {};
    const QByteArray id = boot + '\n' + QByteArray(ns, n);
    return QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(12);
}

const QByteArray& thisSystem() {
    static const QByteArray digest = systemDigest();
    return digest;
}

// "<system>-<pid>-<start>" of the calling process, "" when unknown. Read at each call: a forked child is
// another writer.
QByteArray ownerTag() {
    const QByteArray start = startOf("self", ::getpid());
    if (thisSystem().isEmpty() || start.isEmpty())
        return {};
    return thisSystem() + '-' + QByteArray::number(::getpid()) + '-' + start;
}

bool number(const QByteArray& s) {
    if (s.isEmpty() || s.size() > 20)
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A temporary name of this system whose writer is gone.
bool leftOverByDeadWriter(const QByteArray& name, const QByteArray& system) {
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QList<QByteArray> parts = name.split('-');
    if (parts.size() != 5 || parts[1] != system || !number(parts[2]) || !number(parts[3]))
        return false;
    bool ok = false;
    const pid_t pid = pid_t(parts[2].toLongLong(&ok));
    if (!ok || pid <= 0)
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray start = startOf(pid);
    return !start.isEmpty() && start != parts[3]; // the id went to a process started later
}

} // namespace

QByteArray nameTemplate(const QByteArray& folder) {
    QByteArray temp = folder;
    if (!temp.endsWith('/'))
        temp.append('/');
    temp.append(prefix);
    if (const QByteArray tag = ownerTag(); !tag.isEmpty())
        temp.append(tag + '-');
    temp.append("XXXXXX");
    temp.append(suffix);
    return temp;
}

void removeDeadLeftovers(const QByteArray& folder) {
    const QByteArray& system = thisSystem();
    if (ownerTag().isEmpty()) // without a /proc of this process's own, no writer can be told gone
        return;
    const hostio::Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    if (dir.fd < 0 || ::fstat(dir.fd, &st) != 0)
        return;
    {
        static QMutex mutex;
        static QSet<QByteArray> looked;
        const QByteArray key = QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) +
                               ':' + folder;
        const QMutexLocker lock(&mutex);
        if (looked.contains(key))
            return;
        looked.insert(key);
    }
    hostio::FolderReader reader(dir.fd);
    while (const struct dirent64* e = reader.next()) {
        const QByteArray name(e->d_name);
        if (!leftOverByDeadWriter(name, system))
            continue;
        struct stat file;
        if (::fstatat(dir.fd, e->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode))
            (void)::unlinkat(dir.fd, e->d_name, 0);
    }
}

} // namespace di3::platform::tempfiles
