#include "platform/hostlookup.h"

#include "platform/hostio.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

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
            // code point by code point, each case-folded; bytes that are not UTF-8 stay themselves.
            const QString text = hostText(name);
            QString folded;
            folded.reserve(text.size());
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar u = text[i];
                if (u.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    folded += QChar::fromUcs4(QChar::toCaseFolded(QChar::surrogateToUcs4(u, text[i + 1])));
                    ++i;
                } else {
                    folded += u.toCaseFolded();
                }
            }
            return hostBytes(folded);
        }
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return key;
}

HostLookup::Reached HostLookup::resolve(QStringView path, bool& onDrive) {
    HostPath out;
    onDrive = paths_.translate(path, out);
    if (!onDrive)
        return {};
    // In a folder already known to be missing as written, the exact stat would fail as that of the folder did.
    const qsizetype slash = out.host.lastIndexOf('/');
    if (slash > out.rootSize) {
        const auto it = folders_.find(QByteArray::fromRawData(out.host.constData(), slash));
        if (it != folders_.end() && it->missingAsWritten)
            return matchName(out.host, slash, *it);
    }
    const Kind kind = kindOf(out.host);
    if (kind == Kind::None && (errno == ENOENT || errno == ENOTDIR) && out.host.size() > out.rootSize)
        return matchName(out.host, slash, folder(out.host.left(slash), out.rootSize));
    return {out.host, kind};
}

bool HostLookup::fileExists(const QString& path) {
    bool onDrive = false;
    return resolve(path, onDrive).kind == Kind::File;
}

std::optional<QString> HostLookup::hostPath(const QString& path) {
    bool onDrive = false;
    const Reached r = resolve(path, onDrive);
    if (!onDrive)
        return std::nullopt;
    return hostText(r.host);
}

HostLookup::Reached HostLookup::matchName(const QByteArray& host, qsizetype slash, Reached& folder) {
    const QByteArrayView written(host);
    const QByteArrayView name = written.sliced(slash + 1);
    if (folder.kind == Kind::None)
        return {joined(folder.host, name)};
    return step(folder.host, name, folder.host == written.first(slash), folder.listing);
}

// As HostPaths::matchCase walks: a folder that exists as written is taken as it is; otherwise its parent
// is reached first and the folder's name matched in it.
HostLookup::Reached& HostLookup::folder(const QByteArray& written, int rootSize) {
    if (const auto it = folders_.find(written); it != folders_.end())
        return *it;
    Reached r{written, Kind::Folder};
    if (written.size() > rootSize)
        r.kind = kindOf(written);
    if (r.kind == Kind::None) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        const qsizetype slash = written.lastIndexOf('/');
        r = matchName(written, slash, folder(written.left(slash), rootSize));
        r.missingAsWritten = missing;
    }
    return *folders_.insert(written, r);
}

HostLookup::Reached HostLookup::step(const QByteArray& at, QByteArrayView name, bool knownMissing, Listing*& known) {
    if (!known)
        known = &listing(at);
    Listing& list = *known;
    const auto it = list.listed ? list.names.constFind(folded(name)) : list.names.cend();
    const Match* match = it == list.names.cend() ? nullptr : &*it;
    // The listing tells whether the exact spelling can be there: as the first name of its key or among
    // several. Without a listing only the stat can tell.
    const bool asWritten = match && list.name(*match) == name;
    if (!knownMissing && (!list.listed || (match && (match->several || asWritten)))) {
        Reached exact{joined(at, name)};
        exact.kind = asWritten ? kindIn(list, exact.host, match->type) : kindOf(exact.host);
        if (exact.kind != Kind::None)
            return exact;
    }
    if (!match)
        return {joined(at, name)};
    // The first name equal ignoring case, as one listing finds it.
    Reached other{joined(at, list.name(*match))};
    other.kind = kindIn(list, other.host, match->type);
    return other;
}

// A stat of an entry of the listed folder, or its type from the listing where that stat could only agree:
// a plain file or folder, in a folder whose entries have been stat'd before, under the length limit.
HostLookup::Kind HostLookup::kindIn(Listing& list, const QByteArray& host, unsigned char type) {
    if (list.searchable && host.size() < PATH_MAX && (type == DT_REG || type == DT_DIR))
        return type == DT_DIR ? Kind::Folder : Kind::File;
    const Kind kind = kindOf(host);
    list.searchable = list.searchable || kind != Kind::None;
    return kind;
}

HostLookup::Kind HostLookup::kindOf(const QByteArray& host) {
    ++calls_.stats;
    struct stat st;
    if (::stat(host.constData(), &st) != 0)
        return Kind::None;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
}

HostLookup::Listing& HostLookup::listing(const QByteArray& folder) {
    if (const auto it = listings_.find(folder); it != listings_.end())
        return it->second;
    Listing list;
    ++calls_.listings;
    const hostio::Fd fd(::open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd >= 0) {
        list.listed = true;
        struct Name {
            qsizetype at, size, keyAt, keySize;
            unsigned char type;
        };
        std::vector<Name> names;
        hostio::FolderReader reader(fd.fd);
        while (const struct dirent64* e = reader.next()) {
            const QByteArrayView name(e->d_name, qsizetype(std::strlen(e->d_name)));
            if (name.contains('\\'))
                continue; // cannot be written in a drive path
            const QByteArray& key = folded(name);
            names.push_back({list.text.size(), name.size(), list.text.size() + name.size(), key.size(), e->d_type});
            list.text.append(name).append(key);
        }
        // The keys point into the text once it is complete.
        list.names.reserve(qsizetype(names.size()));
        for (const Name& n : names) {
            Match& m = list.names[QByteArray::fromRawData(list.text.constData() + n.keyAt, n.keySize)];
            if (m.at < 0) {
                m.at = n.at;
                m.size = n.size;
                m.type = n.type;
            } else {
                m.several = true;
            }
        }
    }
    return listings_.emplace(folder, std::move(list)).first->second;
}

const QByteArray& HostLookup::folded(QByteArrayView name) {
    folded_.resize(name.size());
    char* out = folded_.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            folded_ = foldedName(name);
            return folded_;
        }
        out[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return folded_;
}

} // namespace di3::platform
