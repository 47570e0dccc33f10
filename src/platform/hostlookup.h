#pragma once

#include "platform/hostpaths.h"
#include "platform/pathlookup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

namespace di3::platform {

// PathLookup over a drive table: resolves exactly as HostPaths::resolve does, while remembering, for the
// length of one operation, how each folder as written resolved and each listed folder's names in a hash
// (keyed as sameNameIgnoringCase compares them). An exact hit costs one stat and no listing; a name whose
// folder was listed before costs no listing, and a missing one nothing more than its exact stat.
// What it has seen is taken as the state of the disk until it is dropped. It must not outlive `paths`.
class HostLookup final : public PathLookup {
public:
    explicit HostLookup(const HostPaths& paths) : paths_(paths) {}

    bool fileExists(const QString& path) override;
    std::optional<QString> hostPath(const QString& path) override;

    // HostPaths::resolve with this context's memory.
    bool resolve(QStringView path, HostPath& out);

    // The key under which names that sameNameIgnoringCase holds equal fall together: each code point
    // case-folded as the toolkit's case-insensitive comparison folds it.
    static QByteArray foldedName(QByteArrayView name);

private:
    // Where a walk from the drive's folder got to: `found` while every component so far was found on the
    // disk; a walk that lost its way keeps the rest of the path as written.
    struct Reached {
        QByteArray host;
        bool found = false;
    };
    // The first name of a key in the folder's order, and whether other names share the key.
    struct Match {
        QByteArray name;
        bool several = false;
    };
    struct Listing {
        bool listed = false; // false when the folder could not be listed
        QHash<QByteArray, Match> names;
    };

    void matchCase(HostPath& out);
    Reached folder(const QByteArray& written, int rootSize);
    // The component `name` in the found folder `at`; knownMissing when `at/name` was already stat'd in vain.
    Reached step(const QByteArray& at, QByteArrayView name, bool knownMissing, struct stat& st);
    const Listing& listing(const QByteArray& folder);

    const HostPaths& paths_;
    QHash<QByteArray, Reached> folders_;  // by host folder as written
    QHash<QByteArray, Listing> listings_; // by host folder as found
};

} // namespace di3::platform
