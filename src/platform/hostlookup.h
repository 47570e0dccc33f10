#pragma once

#include "platform/folder_handles.h"
#include "platform/hostpaths.h"
#include "platform/name_table.h"
#include "platform/pathlookup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <sys/stat.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace di3::platform {

// PathLookup over a drive table: finds what HostPaths::resolve finds, byte for byte, while remembering for
// the length of one operation how each folder as written resolved and each listed folder's names in a
// hash (keyed as sameNameIgnoringCase compares them). An exact hit costs one stat and no listing until a
// few names of its folder have been stat'd: the folder is then listed and answers the others; a name whose
// folder was listed before costs no listing, and a missing one nothing more than its exact stat.
// What it has seen is taken as the state of the disk until it is dropped. It must not outlive `paths`.
class HostLookup final : public PathLookup {
public:
    explicit HostLookup(const HostPaths& paths)
        : paths_(paths) {}

    bool fileExists(const QString& path) override;
    std::optional<QString> hostPath(const QString& path) override;
    std::optional<QByteArray> writtenHostPath(const QString& path) override;
    // When a stat takes long (a share), resolves the paths in rounds that stop at the first call not made
    // yet, and makes each round's calls on several threads; the answers afterwards come from what they got.
    void prefetch(const QStringList& paths) override;
    bool slow(const QString& path) override;

    // The key under which names that sameNameIgnoringCase holds equal fall together: each code point
    // case-folded as the toolkit's case-insensitive comparison folds it.
    static QByteArray foldedName(QByteArrayView name);

    // The system calls made so far: tests tell from them how an operation's cost grows with its paths.
    struct Calls {
        qint64 listings = 0; // folders opened and read
        qint64 stats = 0;
    };
    const Calls& calls() const { return calls_; }

private:
    // What a stat of the path would find; Other: a FIFO, a socket or a device, which is no file.
    enum class Kind : unsigned char { None, File, Folder, Other };
    static Kind kindOfMode(mode_t mode) {
        return S_ISREG(mode) ? Kind::File : S_ISDIR(mode) ? Kind::Folder : Kind::Other;
    }

    // Where a walk from the drive's folder got to: found (kind not None) while every component so far is
    // on the disk; a walk that lost its way keeps the rest of the path as written. missingAsWritten: the
    // folder's own spelling failed its stat for want of a file (not for want of permission).
    struct Listing;
    struct Reached {
        QByteArray host;
        Kind kind = Kind::None;
        bool missingAsWritten = false;
        bool asWritten = false;     // a remembered folder found as written: its names were stat'd as written
        Listing* listing = nullptr; // a found folder's listing, once made: no search for it by name
    };
    struct Listing {
        bool listed = false;     // false when the folder could not be listed
        bool searchable = false; // a stat inside it succeeded: its entries can be stat'd
        bool probed = false;     // a stat inside it is wanted in this round of prefetch
        // By foldedName: the first name of a key in the folder's order, and whether others share the key.
        NameTable names;
    };

    // Without needHost, the answer's host is left empty where making it takes work: only its kind is wanted.
    Reached resolve(QStringView path, bool& onDrive, bool needHost);
    // The last name of the host path `written`, whose exact spelling failed its stat or is known to, in its
    // folder's place: `folder` is what folder() remembers for the folder of `written`.
    Reached matchName(QByteArrayView written, qsizetype slash, Reached& folder, bool needHost);
    // The remembered walk to a folder as written.
    Reached& folder(QByteArrayView written, int rootSize);
    // Whether the folder above `written` is known to be missing as written: a stat under it would fail as its
    // own did, for want of a file.
    bool missingAbove(QByteArrayView written, int rootSize) const;
    // Whether names are looked up in listings of the local disk rather than stat'd one by one (on a share,
    // prefetch's rounds decide what is fetched).
    bool listsOnDisk() const;
    // The component `name` in the found folder `at`; knownMissing when `at/name` was already stat'd in vain.
    // `known` is where the folder's listing is remembered.
    Reached step(const QByteArray& at, QByteArrayView name, bool knownMissing, Listing*& known, bool needHost);
    Listing& listing(const QByteArray& folder);
    // The first round of prefetch: the folders of the paths as written.
    void fetchFolders(const QStringList& paths);
    // Fills a listing from next(), which gives each entry or nullptr at the end.
    template <typename Next> void fill(Listing& list, Next next);
    // foldedName in a buffer reused from call to call.
    const QByteArray& folded(QByteArrayView name);
    static std::optional<Kind> listedKind(const Listing& list, qsizetype hostSize, unsigned char type);
    Kind kindIn(Listing& list, const QByteArray& host, unsigned char type);
    Kind kindOf(const QByteArray& host); // a stat; errno tells why when it finds nothing
    // For prefetch's calls: a folder opened for listing (-1 and its errno in `error` when it fails), and a
    // stat (false with errno set when it fails), each made from the nearest open folder above the path.
    int openFolder(const QByteArray& folder, int& error) const;
    // The folders above the paths to list ahead, from what opening them told (see the definition).
    std::vector<QByteArray> foldersToMatchIn(const std::vector<std::pair<QByteArray, int>>& tried,
                                             const std::vector<QByteArray>& listed) const;
    struct RawListing;
    static void readListing(int fd, RawListing& raw); // the names of the open folder fd
    bool statFrom(const QByteArray& host, struct stat& st) const;

    const HostPaths& paths_;
    struct KeyHash {
        size_t operator()(const QByteArray& key) const { return qHash(key); }
    };
    std::unordered_map<QByteArray, Reached, KeyHash> folders_; // by host folder as written
    // By host folder as found; a map whose entries stay where they are, so that a Reached can point at one.
    std::unordered_map<QByteArray, Listing, KeyHash> listings_;
    QByteArray folded_;
    std::unordered_map<QByteArray, int, KeyHash> statsIn_; // by host folder as written: its names stat'd so far
    HostPath written_;         // the path being resolved, as written: its room kept from one path to the next
    NameTable::Builder names_; // room for filling listings, kept from one to the next
    Calls calls_;

    // What prefetch fetched ahead: stats by host path (with the errno of a failure), listings by folder.
    struct Fetched {
        Kind kind = Kind::None;
        int error = 0;
    };
    struct RawListing {
        bool listed = false;
        bool searchable = false; // a stat inside it found something
        QByteArray names;        // each name followed by a NUL and its entry type
    };
    std::unordered_map<QByteArray, Fetched, KeyHash> fetchedStats_;
    std::unordered_map<QByteArray, RawListing, KeyHash> fetchedListings_;
    // While prefetch probes: a call not fetched yet is recorded and stops the path's resolution.
    bool probing_ = false;
    std::optional<bool> slow_; // what the first call of slow() found
    std::vector<QByteArray> wantedStats_;
    std::vector<QByteArray> wantedListings_;
    std::vector<Listing*> probedListings_;
    FolderHandles handles_; // the folders that prefetch's calls start from
};

} // namespace di3::platform
