#pragma once

#include "platform/pathlookup.h"

#include <QString>

#include <functional>

namespace di3::core {

// An operation that resolves many entries one by one through one look-up: on a share, where every call waits
// for a round trip, the look-up fetches ahead what the next entries will ask, a batch at a time
// (PathLookup::prefetch); on a local disk nothing is done after the first entry's stat tells it is one.
class EntriesAhead {
public:
    // pathAt(i): the drive path entry i names, before its existence check; "" for an entry that names none.
    EntriesAhead(platform::PathLookup& lookup, qsizetype count, std::function<QString(qsizetype)> pathAt);

    // Called before entry i is resolved; the entries are taken in their order.
    void before(qsizetype i);

private:
    platform::PathLookup& lookup_;
    qsizetype count_;
    std::function<QString(qsizetype)> pathAt_;
    qsizetype fetchedTo_ = 0; // the entries below were fetched, or need not be
    bool local_ = false;
};

} // namespace di3::core
