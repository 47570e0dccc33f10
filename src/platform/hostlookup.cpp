#include "platform/hostlookup.h"

#include "platform/hostio.h"
#include "platform/parallel_calls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fcntl.h>

namespace di3::platform {

namespace {

// Calls of one round of prefetch made at once: a share answers many requests in parallel.
constexpr int fetchThreads = 16;
// A stat slower than this is taken for a round trip to a share; a local one takes microseconds.
constexpr std::chrono::microseconds slowStat{200};
// Fewer paths than this are not worth the threads.
constexpr qsizetype fetchMinimum = 8;
// Names stat'd as written in one folder before the folder is listed instead.
constexpr int statsBeforeListing = 2;

// Thrown while probing at the first call not fetched yet.
struct NotFetched {};

QByteArray joined(const QByteArray& folder, QByteArrayView name) {
    QByteArray path;
    path.reserve(folder.size() + name.size() + 1);
    path.append(folder).append('/').append(name);
    return path;
}

// The number of names in a host path.
int depthOf(const QByteArray& path) {
    int depth = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] != '/' && (i == 0 || path[i - 1] == '/'))
            ++depth;
    return depth;
}

QByteArray parentOf(const QByteArray& path) {
    return path.left(std::max<qsizetype>(path.lastIndexOf('/'), 0));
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

HostLookup::Reached HostLookup::resolve(QStringView path, bool& onDrive, bool needHost) {
    HostPath& out = written_;
    onDrive = paths_.translate(path, out);
    if (!onDrive)
        return {};
    // In a folder already known to be missing as written, the exact stat would fail as that of the folder did.
    const qsizetype slash = out.host.lastIndexOf('/');
    if (slash > out.rootSize) {
        const QByteArrayView folderWritten = QByteArrayView(out.host).first(slash);
        const QByteArray key = QByteArray::fromRawData(folderWritten.data(), folderWritten.size());
        const auto it = folders_.find(key);
        if (it != folders_.end() ? it->second.missingAsWritten : missingAbove(folderWritten, out.rootSize))
            return matchName(out.host, slash, it != folders_.end() ? it->second : folder(folderWritten, out.rootSize),
                             needHost);
        // A folder that many names are asked in is listed once rather than each name stat'd; the listing then
        // answers as the stats would (a name it lacks would fail its stat for want of a file).
        if (listsOnDisk()) {
            Reached* listed = it != folders_.end() ? &it->second : nullptr;
            if (!listed) {
                const auto counted = statsIn_.find(key);
                int& stats = counted != statsIn_.end() ? counted->second : statsIn_[QByteArray(key.constData(), key.size())];
                if (++stats > statsBeforeListing)
                    listed = &folder(folderWritten, out.rootSize);
            }
            if (listed && listed->asWritten && listed->kind == Kind::Folder)
                return step(listed->host, QByteArrayView(out.host).sliced(slash + 1), false, listed->listing,
                            needHost);
        }
    }
    const Kind kind = kindOf(out.host);
    if (kind == Kind::None && (errno == ENOENT || errno == ENOTDIR) && out.host.size() > out.rootSize)
        return matchName(out.host, slash, folder(QByteArrayView(out.host).first(slash), out.rootSize), needHost);
    return {needHost ? out.host : QByteArray(), kind};
}

bool HostLookup::fileExists(const QString& path) {
    bool onDrive = false;
    return resolve(path, onDrive, false).kind == Kind::File;
}

std::optional<QString> HostLookup::hostPath(const QString& path) {
    bool onDrive = false;
    const Reached r = resolve(path, onDrive, true);
    if (!onDrive)
        return std::nullopt;
    return hostText(r.host);
}

std::optional<QByteArray> HostLookup::writtenHostPath(const QString& path) {
    HostPath out;
    if (!paths_.translate(path, out))
        return std::nullopt;
    // In a folder known to be missing as written, nothing is there as written: the look-up finds it elsewhere.
    const qsizetype slash = out.host.lastIndexOf('/');
    if (slash > out.rootSize) {
        const QByteArrayView folderWritten = QByteArrayView(out.host).first(slash);
        const auto it = folders_.find(QByteArray::fromRawData(folderWritten.data(), folderWritten.size()));
        if (it != folders_.end() ? it->second.missingAsWritten : missingAbove(folderWritten, out.rootSize))
            return std::nullopt;
    }
    return std::move(out.host);
}

HostLookup::Reached HostLookup::matchName(QByteArrayView written, qsizetype slash, Reached& folder, bool needHost) {
    const QByteArrayView name = written.sliced(slash + 1);
    if (folder.kind == Kind::None)
        return {needHost ? joined(folder.host, name) : QByteArray()};
    return step(folder.host, name, folder.asWritten, folder.listing, needHost);
}

// As HostPaths::matchCase walks: a folder that exists as written is taken as it is; otherwise its parent
// is reached first and the folder's name matched in it.
HostLookup::Reached& HostLookup::folder(QByteArrayView written, int rootSize) {
    if (const auto it = folders_.find(QByteArray::fromRawData(written.data(), written.size())); it != folders_.end())
        return it->second;
    Reached r{written.toByteArray(), Kind::Folder};
    const qsizetype slash = written.lastIndexOf('/');
    bool missing = false;
    if (written.size() > rootSize) {
        if (missingAbove(written, rootSize)) {
            r.kind = Kind::None;
            missing = true;
        } else {
            r.kind = kindOf(r.host);
            missing = r.kind == Kind::None && (errno == ENOENT || errno == ENOTDIR);
        }
    }
    if (r.kind == Kind::None) {
        r = matchName(written, slash, folder(written.first(slash), rootSize), true);
        r.missingAsWritten = missing;
    }
    r.asWritten = r.host == written;
    return folders_.insert_or_assign(written.toByteArray(), std::move(r)).first->second;
}

bool HostLookup::listsOnDisk() const {
    return !probing_ && !slow_.value_or(false) && fetchedStats_.empty();
}

bool HostLookup::missingAbove(QByteArrayView written, int rootSize) const {
    const qsizetype slash = written.lastIndexOf('/');
    if (slash <= rootSize)
        return false;
    const auto it = folders_.find(QByteArray::fromRawData(written.data(), slash));
    return it != folders_.end() && it->second.missingAsWritten;
}

HostLookup::Reached HostLookup::step(const QByteArray& at, QByteArrayView name, bool knownMissing, Listing*& known,
                                     bool needHost) {
    if (!known)
        known = &listing(at);
    Listing& list = *known;
    std::optional<NameTable::Match> match;
    if (list.listed) {
        const QByteArray& key = folded(name);
        match = list.names.find(key, NameTable::hashOf(key));
    }
    // The listing tells whether the exact spelling can be there: as the first name of its key or among
    // several. Without a listing only the stat can tell.
    const bool asWritten = match && match->name == name;
    if (!knownMissing && (!list.listed || (match && (match->several || asWritten)))) {
        // Where the listing tells the kind, the path is made only when it is wanted.
        const std::optional<Kind> listed =
            asWritten ? listedKind(list, at.size() + 1 + name.size(), match->type) : std::nullopt;
        if (listed && !needHost)
            return {QByteArray(), *listed};
        Reached exact{joined(at, name)};
        exact.kind = listed ? *listed : asWritten ? kindIn(list, exact.host, match->type) : kindOf(exact.host);
        if (exact.kind != Kind::None)
            return exact;
    }
    if (!match)
        return {needHost ? joined(at, name) : QByteArray()};
    // The first name equal ignoring case, as one listing finds it.
    if (const std::optional<Kind> listed = listedKind(list, at.size() + 1 + match->name.size(), match->type);
        listed && !needHost)
        return {QByteArray(), *listed};
    Reached other{joined(at, match->name)};
    other.kind = kindIn(list, other.host, match->type);
    return other;
}

// The kind of an entry of the listed folder as its type in the listing tells it, where a stat could only agree:
// a plain file or folder, in a folder whose entries have been stat'd before, under the length limit.
std::optional<HostLookup::Kind> HostLookup::listedKind(const Listing& list, qsizetype hostSize, unsigned char type) {
    if (list.searchable && hostSize < PATH_MAX && (type == DT_REG || type == DT_DIR))
        return type == DT_DIR ? Kind::Folder : Kind::File;
    return std::nullopt;
}

// A stat of an entry of the listed folder, or listedKind where it tells.
HostLookup::Kind HostLookup::kindIn(Listing& list, const QByteArray& host, unsigned char type) {
    if (const std::optional<Kind> listed = listedKind(list, host.size(), type))
        return *listed;
    if (probing_ && fetchedStats_.count(host) == 0) {
        // One stat in the folder a round: when it finds something, the others are answered by the listing.
        if (list.probed)
            throw NotFetched{};
        list.probed = true;
        probedListings_.push_back(&list);
    }
    const Kind kind = kindOf(host);
    list.searchable = list.searchable || kind != Kind::None;
    return kind;
}

HostLookup::Kind HostLookup::kindOf(const QByteArray& host) {
    if (!fetchedStats_.empty()) {
        if (const auto it = fetchedStats_.find(host); it != fetchedStats_.end()) {
            errno = it->second.error;
            return it->second.kind;
        }
    }
    if (probing_) {
        wantedStats_.push_back(host);
        throw NotFetched{};
    }
    ++calls_.stats;
    struct stat st;
    if (::stat(host.constData(), &st) != 0)
        return Kind::None;
    return kindOfMode(st.st_mode);
}

HostLookup::Listing& HostLookup::listing(const QByteArray& folder) {
    if (const auto it = listings_.find(folder); it != listings_.end())
        return it->second;
    Listing list;
    if (const auto it = fetchedListings_.find(folder); it != fetchedListings_.end()) {
        list.listed = it->second.listed;
        list.searchable = it->second.searchable;
        const QByteArray& raw = it->second.names;
        qsizetype at = 0;
        std::pair<QByteArrayView, unsigned char> entry;
        fill(list, [&]() -> const std::pair<QByteArrayView, unsigned char>* {
            if (at >= raw.size())
                return nullptr;
            const qsizetype end = raw.indexOf('\0', at);
            entry = {QByteArrayView(raw).sliced(at, end - at), static_cast<unsigned char>(raw[end + 1])};
            at = end + 2;
            return &entry;
        });
        fetchedListings_.erase(it);
        return listings_.emplace(folder, std::move(list)).first->second;
    }
    if (probing_) {
        wantedListings_.push_back(folder);
        throw NotFetched{};
    }
    ++calls_.listings;
    const hostio::Fd fd(::open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd >= 0) {
        list.listed = true;
        hostio::FolderReader reader(fd.fd);
        std::pair<QByteArrayView, unsigned char> entry;
        fill(list, [&]() -> const std::pair<QByteArrayView, unsigned char>* {
            const struct dirent64* e = reader.next();
            if (!e)
                return nullptr;
            entry = {QByteArrayView(e->d_name, qsizetype(std::strlen(e->d_name))), e->d_type};
            return &entry;
        });
    }
    return listings_.emplace(folder, std::move(list)).first->second;
}

template <typename Next> void HostLookup::fill(Listing& list, Next next) {
    while (const auto* e = next()) {
        const QByteArrayView name = e->first;
        if (name.contains('\\'))
            continue; // cannot be written in a drive path
        const QByteArray& key = folded(name);
        if (!names_.add(name, key, NameTable::hashOf(key), e->second)) {
            list.listed = false; // a part of a listing tells nothing of the names not in it
            break;
        }
    }
    NameTable names = names_.take();
    if (list.listed)
        list.names = std::move(names);
}

// Most paths of an operation share a few folders: each distinct folder as written is listed and one of its
// paths stat'd, all at once, and the other paths' stats answered from the listing where the stat could
// only agree: the folder is searchable (that stat found something), the name is listed exactly as written
// as a plain file or folder, or not listed at all (the stat would miss for want of a file).
void HostLookup::fetchFolders(const QStringList& paths) {
    struct Folder {
        QByteArray host;
        QByteArray probe; // the first of its paths, stat'd
        std::vector<QByteArray> others;
        RawListing raw;
        Fetched probed;
        int openError = 0;
        int fd = -1;
    };
    std::vector<Folder> folders;
    std::unordered_map<QByteArray, size_t, KeyHash> byHost;
    for (const QString& p : paths) {
        HostPath out;
        if (!paths_.translate(p, out) || out.host.size() >= PATH_MAX)
            continue;
        const qsizetype slash = out.host.lastIndexOf('/');
        if (slash <= out.rootSize || fetchedStats_.count(out.host) != 0)
            continue;
        const QByteArray folder = out.host.left(slash);
        const auto [it, added] = byHost.emplace(folder, folders.size());
        if (added)
            folders.push_back({folder, out.host, {}, {}, {}});
        else if (folders[it->second].probe != out.host)
            folders[it->second].others.push_back(out.host);
    }
    std::vector<QByteArray> hosts;
    hosts.reserve(folders.size());
    for (const Folder& f : folders)
        hosts.push_back(f.host);
    const std::vector<std::pair<QByteArray, int>> tried = handles_.openAbove(hosts, fetchThreads);
    // What opening the folders above told is what a stat of them would tell.
    for (const auto& [folder, error] : tried) {
        if (error == 0)
            fetchedStats_[folder] = {Kind::Folder, 0};
        else if (error == ENOENT)
            fetchedStats_[folder] = {Kind::None, ENOENT};
    }
    const std::vector<QByteArray> above = foldersToMatchIn(tried, hosts);
    std::vector<RawListing> aboveRaw(above.size());
    const qsizetype count = qsizetype(folders.size());
    inParallel(count + qsizetype(above.size()), fetchThreads, [&](qsizetype i) {
        if (i >= count) {
            int error = 0;
            const hostio::Fd fd(openFolder(above[size_t(i - count)], error));
            if (fd.fd >= 0)
                readListing(fd.fd, aboveRaw[size_t(i - count)]);
            return;
        }
        Folder& f = folders[size_t(i)];
        f.fd = openFolder(f.host, f.openError);
        // In no folder, or in a file, the probe's stat would miss as the open did.
        if (f.openError == ENOENT || f.openError == ENOTDIR) {
            f.probed.error = f.openError;
            return;
        }
        const QByteArray name = f.probe.mid(f.host.size() + 1);
        struct stat st;
        const bool found =
            f.fd >= 0 && !name.isEmpty() ? ::fstatat(f.fd, name.constData(), &st, 0) == 0 : statFrom(f.probe, st);
        if (found)
            f.probed.kind = kindOfMode(st.st_mode);
        else
            f.probed.error = errno;
        if (f.fd >= 0)
            readListing(f.fd, f.raw);
    });
    // A folder is searchable when a name in it could be opened.
    std::unordered_set<QByteArray, KeyHash> searchable;
    for (const auto& [folder, error] : tried)
        if (error == 0)
            searchable.insert(parentOf(folder));
    for (Folder& f : folders) {
        if (f.fd < 0)
            continue;
        searchable.insert(parentOf(f.host));
        handles_.keep(f.host, f.fd);
    }
    calls_.listings += qsizetype(above.size());
    for (size_t i = 0; i < above.size(); ++i) {
        aboveRaw[i].searchable = searchable.count(above[i]) != 0;
        fetchedListings_[above[i]] = std::move(aboveRaw[i]);
    }
    for (Folder& f : folders) {
        ++calls_.stats;
        ++calls_.listings;
        fetchedStats_[f.probe] = f.probed;
        if (f.openError == ENOENT || f.openError == ENOTDIR) {
            // No such folder: the stat of any name in it misses as the open did.
            for (const QByteArray& host : f.others)
                fetchedStats_[host] = {Kind::None, f.openError};
            if (f.openError == ENOENT)
                fetchedStats_[f.host] = {Kind::None, ENOENT};
        }
        if (!f.raw.listed)
            continue;
        if (f.probed.kind != Kind::None) {
            std::unordered_map<std::string_view, unsigned char> types;
            const QByteArray& raw = f.raw.names;
            for (qsizetype at = 0; at < raw.size();) {
                const qsizetype end = raw.indexOf('\0', at);
                types.emplace(std::string_view(raw.constData() + at, size_t(end - at)),
                              static_cast<unsigned char>(raw[end + 1]));
                at = end + 2;
            }
            for (const QByteArray& host : f.others) {
                const auto it = types.find(
                    std::string_view(host.constData() + f.host.size() + 1, size_t(host.size() - f.host.size() - 1)));
                if (it == types.end())
                    fetchedStats_[host] = {Kind::None, ENOENT};
                else if (it->second == DT_REG || it->second == DT_DIR)
                    fetchedStats_[host] = {it->second == DT_DIR ? Kind::Folder : Kind::File, 0};
            }
        }
        fetchedStats_[f.host] = {Kind::Folder, 0};
        f.raw.searchable = f.probed.kind != Kind::None;
        fetchedListings_[f.host] = std::move(f.raw);
    }
}

// A name missing as written is matched in its folder's listing, and the match most often leads to folders
// that other paths reach as written. Rather than list one folder a round down such a path, every folder
// opened from the level of the first missing one down is listed with the paths' own folders; at most as
// many as those, the shallow ones first.
std::vector<QByteArray> HostLookup::foldersToMatchIn(const std::vector<std::pair<QByteArray, int>>& tried,
                                                     const std::vector<QByteArray>& listed) const {
    int from = INT_MAX;
    for (const auto& [folder, error] : tried)
        if (error == ENOENT)
            from = std::min(from, depthOf(folder) - 1);
    std::vector<QByteArray> above;
    if (from == INT_MAX)
        return above;
    const std::unordered_set<QByteArray, KeyHash> own(listed.begin(), listed.end());
    for (const auto& [folder, error] : tried) {
        if (above.size() >= listed.size())
            break;
        if (error == 0 && depthOf(folder) >= from && own.count(folder) == 0 && fetchedListings_.count(folder) == 0 &&
            listings_.count(folder) == 0)
            above.push_back(folder);
    }
    return above;
}

void HostLookup::readListing(int fd, RawListing& raw) {
    raw.listed = true;
    hostio::FolderReader reader(fd);
    while (const struct dirent64* e = reader.next())
        raw.names.append(e->d_name).append('\0').append(char(e->d_type));
    if (reader.error())
        raw.listed = false; // a part of a listing tells nothing of the names not in it
}

int HostLookup::openFolder(const QByteArray& folder, int& error) const {
    // A folder open already is read through a new descriptor of its own, without looking its name up; but
    // "." is a name too, looked up only in a searchable folder.
    if (const int fd = handles_.openOf(folder); fd >= 0) {
        const int read = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (read >= 0 || errno != EACCES) {
            error = read < 0 ? errno : 0;
            return read;
        }
    }
    const FolderHandles::Start s = handles_.startOf(folder);
    if (s.error != 0) {
        error = s.error;
        return -1;
    }
    const int fd = ::openat(s.fd, s.rest.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return fd;
}

bool HostLookup::statFrom(const QByteArray& host, struct stat& st) const {
    const FolderHandles::Start s = handles_.startOf(host);
    if (s.error != 0) {
        errno = s.error;
        return false;
    }
    return ::fstatat(s.fd, s.rest.constData(), &st, 0) == 0;
}

bool HostLookup::slow(const QString& path) {
    if (slow_)
        return *slow_;
    HostPath out;
    if (!paths_.translate(path, out))
        return false; // asked again with the next path
    const auto start = std::chrono::steady_clock::now();
    struct stat st;
    const bool found = ::stat(out.host.constData(), &st) == 0;
    const int error = errno;
    ++calls_.stats;
    slow_ = std::chrono::steady_clock::now() - start >= slowStat;
    if (*slow_)
        fetchedStats_[out.host] = {found ? kindOfMode(st.st_mode) : Kind::None, found ? 0 : error};
    return *slow_;
}

void HostLookup::prefetch(const QStringList& paths) {
    if (paths.size() < fetchMinimum)
        return;
    fetchFolders(paths);
    std::vector<qsizetype> open(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        open[size_t(i)] = i;
    while (!open.empty()) {
        probing_ = true;
        std::vector<qsizetype> still;
        for (const qsizetype i : open) {
            try {
                bool onDrive = false;
                (void)resolve(paths[i], onDrive, false);
            } catch (const NotFetched&) {
                still.push_back(i);
            }
        }
        probing_ = false;
        for (Listing* list : probedListings_)
            list->probed = false;
        probedListings_.clear();
        open = std::move(still);
        for (std::vector<QByteArray>* wanted : {&wantedStats_, &wantedListings_}) {
            std::sort(wanted->begin(), wanted->end());
            wanted->erase(std::unique(wanted->begin(), wanted->end()), wanted->end());
        }
        std::vector<Fetched> stats(wantedStats_.size());
        std::vector<RawListing> lists(wantedListings_.size());
        std::vector<int> listingFds(lists.size(), -1);
        const qsizetype statCount = qsizetype(stats.size());
        inParallel(statCount + qsizetype(lists.size()), fetchThreads, [&](qsizetype i) {
            if (i < statCount) {
                struct stat s;
                if (statFrom(wantedStats_[size_t(i)], s))
                    stats[size_t(i)].kind = kindOfMode(s.st_mode);
                else
                    stats[size_t(i)].error = errno;
                return;
            }
            int error = 0;
            const int fd = openFolder(wantedListings_[size_t(i - statCount)], error);
            listingFds[size_t(i - statCount)] = fd;
            if (fd >= 0)
                readListing(fd, lists[size_t(i - statCount)]);
        });
        for (size_t i = 0; i < lists.size(); ++i)
            if (listingFds[i] >= 0)
                handles_.keep(wantedListings_[i], listingFds[i]);
        calls_.stats += statCount;
        calls_.listings += qsizetype(lists.size());
        for (size_t i = 0; i < stats.size(); ++i)
            fetchedStats_[wantedStats_[i]] = stats[i];
        for (size_t i = 0; i < lists.size(); ++i)
            fetchedListings_[wantedListings_[i]] = std::move(lists[i]);
        wantedStats_.clear();
        wantedListings_.clear();
        if (stats.empty() && lists.empty())
            break; // nothing more to fetch: the rest resolves as it did
    }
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
