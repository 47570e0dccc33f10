#include "platform/hostlookup.h"

#include "platform/hostio.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>

namespace di3::platform {

namespace {

QByteArray joined(const QByteArray& folder, QByteArrayView name) {
    QByteArray path;
    path.reserve(folder.size() + name.size() + 1);
    path.append(folder).append('/').append(name);
    return path;
}

} // namespace

QByteArray HostLookup::foldedName(QByteArrayView name) {
    QByteArray key(name.data(), name.size());
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            // sameNameIgnoringCase compares other names as the toolkit's case-insensitive comparison does:
            // code point by code point, each case-folded.
            QList<uint> units = QString::fromUtf8(name).toUcs4();
            for (uint& u : units)
                u = QChar::toCaseFolded(u);
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(units.constData()), units.size()).toUtf8();
        }
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return key;
}

bool HostLookup::resolve(QStringView path, HostPath& out) {
    if (!paths_.translate(path, out))
        return false;
    out.exists = ::stat(out.host.constData(), &out.st) == 0;
    if (!out.exists && (errno == ENOENT || errno == ENOTDIR))
        matchCase(out);
    return true;
}

bool HostLookup::fileExists(const QString& path) {
    HostPath r;
    return resolve(path, r) && r.exists && !S_ISDIR(r.st.st_mode);
}

std::optional<QString> HostLookup::hostPath(const QString& path) {
    HostPath r;
    if (!resolve(path, r))
        return std::nullopt;
    return QString::fromUtf8(r.host);
}

// The path as written has just failed its stat.
void HostLookup::matchCase(HostPath& out) {
    out.exists = false;
    if (out.host.size() <= out.rootSize)
        return; // the drive's own folder is missing
    const qsizetype slash = out.host.lastIndexOf('/');
    const QByteArray written = out.host.left(slash);
    const QByteArray name = out.host.mid(slash + 1);
    const Reached parent = folder(written, out.rootSize);
    const Reached r = parent.found ? step(parent.host, name, parent.host == written, out.st)
                                   : Reached{joined(parent.host, name), false};
    out.host = r.host;
    out.exists = r.found;
}

// As HostPaths::matchCase walks: a folder that exists as written is taken as it is; otherwise its parent
// is reached first and the folder's name matched in it.
HostLookup::Reached HostLookup::folder(const QByteArray& written, int rootSize) {
    if (written.size() <= rootSize)
        return {written, true};
    if (const auto it = folders_.constFind(written); it != folders_.cend())
        return *it;
    Reached r;
    struct stat st;
    if (::stat(written.constData(), &st) == 0) {
        r = {written, true};
    } else {
        const qsizetype slash = written.lastIndexOf('/');
        const QByteArray writtenParent = written.left(slash);
        const QByteArrayView name = QByteArrayView(written).sliced(slash + 1);
        const Reached parent = folder(writtenParent, rootSize);
        r = parent.found ? step(parent.host, name, parent.host == writtenParent, st)
                         : Reached{joined(parent.host, name), false};
    }
    folders_.insert(written, r);
    return r;
}

HostLookup::Reached HostLookup::step(const QByteArray& at, QByteArrayView name, bool knownMissing,
                                     struct stat& st) {
    const QByteArray exact = joined(at, name);
    const Listing& list = listing(at);
    const auto it = list.listed ? list.names.constFind(foldedName(name)) : list.names.cend();
    const Match* match = it == list.names.cend() ? nullptr : &*it;
    // The listing tells whether the exact spelling can be there: as the first name of its key or among
    // several. Without a listing only the stat can tell.
    const bool mayExist = !knownMissing && (!list.listed || (match && (match->several || match->name == name)));
    if (mayExist && ::stat(exact.constData(), &st) == 0)
        return {exact, true};
    if (!match)
        return {exact, false};
    // The first name equal ignoring case, as one listing finds it.
    const QByteArray other = joined(at, match->name);
    return {other, ::stat(other.constData(), &st) == 0};
}

const HostLookup::Listing& HostLookup::listing(const QByteArray& folder) {
    if (const auto it = listings_.constFind(folder); it != listings_.cend())
        return *it;
    Listing list;
    const hostio::Fd fd(::open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd >= 0) {
        list.listed = true;
        hostio::FolderReader reader(fd.fd);
        while (const struct dirent64* e = reader.next()) {
            const QByteArrayView name(e->d_name, qsizetype(std::strlen(e->d_name)));
            if (name.contains('\\'))
                continue; // cannot be written in a drive path
            Match& m = list.names[foldedName(name)];
            if (m.name.isEmpty())
                m.name = name.toByteArray();
            else
                m.several = true;
        }
    }
    return *listings_.insert(folder, std::move(list));
}

} // namespace di3::platform
