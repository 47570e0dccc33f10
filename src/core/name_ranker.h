#pragma once

#include "core/scan_matches.h"

#include <bit>
#include <string>
#include <vector>

namespace di3::core {

// text case-folded unit by unit, as a case-insensitive comparison folds it; the count of units is kept.
QString caseFolded(QStringView text);

// The places of a scan's distinct names in the order of their case-folded texts: rank[name] for each of
// the matches' names; names whose folded texts are equal share a rank.
struct NameRanks {
    std::vector<quint32> rank;
    quint32 count = 0; // the number of distinct ranks
};

// Ranks the distinct names of a scan while its walk finds them, so that little is left once the walk ends,
// however it ends: the names come in batches, each sorted as it fills and merged into the names sorted
// before. `shown` ranks the texts as displayText shows them (the search window's order), else as the
// host's names decode. An ASCII name is compared on its host bytes, folded as it is compared; only the
// others keep a folded text.
class NameRanker {
public:
    // batch: the fewest names a batch waits for (more once many are sorted).
    explicit NameRanker(bool shown, qsizetype batch = 1 << 14)
        : shown_(shown)
        , batch_(batch) {}

    // Takes the names matches found since the last call, sorting them once enough of them wait.
    void take(const ScanMatches& matches);
    // The ranks of all of matches' names.
    NameRanks finish(const ScanMatches& matches);

private:
    static constexpr quint32 ascii = ~quint32(0);
    static constexpr quint32 same = 1u << 31; // in sorted_: the folded text equals the one before

    int compare(const ScanMatches& matches, quint32 a, quint32 b) const;
    // A name's eight folded units from `from` on as bytes, the first one past ASCII as 0xFF and none after
    // it, zeros past the name's end: of names equal before `from`, those whose keys differ compare as their
    // keys do.
    quint64 sortKey(const ScanMatches& matches, quint32 name, qsizetype from) const;
    // The names from `from` to `to`, sorted.
    std::vector<quint32> sortedBatch(const ScanMatches& matches, quint32 from, quint32 to) const;
    void sortWaiting(const ScanMatches& matches);

    bool shown_;
    qsizetype batch_;
    std::vector<quint32> sorted_; // the names sorted so far, each flagged with `same`
    // Where a name's folded text (after its length) starts in texts_, or ascii. A bit per name tells the
    // names that have one, and their places are listed in the order of their numbers: nothing is held per
    // ASCII name.
    quint32 textOf(quint32 name) const {
        const quint64 word = folded_[name >> 6];
        const quint64 bit = quint64(1) << (name & 63);
        if (!(word & bit))
            return ascii;
        return others_[before_[name >> 6] + quint32(std::popcount(word & (bit - 1)))];
    }

    std::vector<quint64> folded_; // bit n % 64 of word n / 64: name n has a folded text
    std::vector<quint32> before_; // per word: the names with a folded text before its first
    std::vector<quint32> others_; // the places of those texts, by name
    std::u16string texts_;
};

} // namespace di3::core
