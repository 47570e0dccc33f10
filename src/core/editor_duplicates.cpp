/*
 * Walks the keys once in list order, resolving each through a shared look-up, and uses a hash to
 * send repeats of a path to that path's group. The groups are joined only at the end.
 */
#include "core/editor_duplicates.h"

#include "core/editor_items.h"
#include "core/entries_ahead.h"
#include "platform/filesystem.h"

#include <QHash>
#include <QList>

namespace di3::core {

namespace {

QStringList duplicatesOf(platform::PathLookup& lookup, const QStringList& keys, const QString& folder,
                         std::stop_token stop) {
    QHash<QString, qsizetype> groupOf; // resolved path -> index in groups
    QList<QStringList> groups;         // the later items of each path, groups in order of their first item
    groupOf.reserve(keys.size());
    EntriesAhead ahead(lookup, keys.size(), [&](qsizetype i) { return itemLookupPath(keys[i], folder); });
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (stop.stop_requested())
            return {};
        const QString& key = keys[i];
        // Comes before the resolving below, so that a batch of paths can be prefetched into the
        // same look-up.
        ahead.before(i);
        const QString path = cesta_odkazu(lookup, key, folder);
        if (path.isEmpty())
            continue;
        const auto it = groupOf.constFind(path);
        if (it == groupOf.cend()) {
            // The index is the size before the append; the new group stays empty, which keeps the
            // first item out of the result.
            groupOf.insert(path, groups.size());
            groups.emplaceBack();
        } else {
            groups[*it].append(key);
        }
    }
    QStringList out;
    // Paths A, B, B, A give keys 4, 3.
    for (const QStringList& later : groups)
        out.append(later);
    return out;
}

} // namespace

QStringList duplicateKeys(const platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                          std::stop_token stop) {
    // The temporary look-up lives until the call returns.
    return duplicatesOf(*fs.lookup(), keys, folder, stop);
}

} // namespace di3::core
