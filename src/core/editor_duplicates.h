#pragma once

#include <QString>
#include <QStringList>

#include <stop_token>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::core {

// The keys the editor's duplicate removal takes out of a list (keys in list order, items resolved against
// folder): of every group of items whose files resolve to the same existing path, compared exactly, all but
// the one nearest the top. Invalid links are never duplicates. Every item is resolved once and grouped
// through a hash of the resolved paths, so the cost grows with the number of items, not with its square.
// The keys come in the order a scan of every pair collects them: group by group in the order of each
// group's first item, and inside a group in list order. A stop requested meanwhile (looked at before every
// item) ends it with nothing.
QStringList duplicateKeys(const platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                          std::stop_token stop = {});

} // namespace di3::core
