#include "core/entries_ahead.h"

#include <QStringList>

#include <algorithm>

namespace di3::core {

namespace {

// Entries fetched at once: enough to overlap the round trips of many folders, few enough that a batch made on
// the window's thread ends in a few dozen round trips.
constexpr qsizetype batch = 1024;
// Fewer entries than this are not worth the threads.
constexpr qsizetype fewest = 8;

} // namespace

EntriesAhead::EntriesAhead(platform::PathLookup& lookup, qsizetype count, std::function<QString(qsizetype)> pathAt)
    : lookup_(lookup)
    , count_(count)
    , pathAt_(std::move(pathAt)) {}

void EntriesAhead::before(qsizetype i) {
    if (local_ || i < fetchedTo_ || i >= count_)
        return;
    const qsizetype end = std::min(count_, i + batch);
    QStringList paths;
    paths.reserve(end - i);
    for (qsizetype j = i; j < end; ++j) {
        QString path = pathAt_(j);
        if (path.isEmpty())
            continue;
        if (paths.isEmpty() && !lookup_.slow(path)) {
            local_ = true;
            return;
        }
        paths.append(std::move(path));
    }
    fetchedTo_ = end;
    if (paths.size() >= fewest)
        lookup_.prefetch(paths);
}

} // namespace di3::core
