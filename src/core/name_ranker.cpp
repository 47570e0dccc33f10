#include "core/name_ranker.h"

#include "platform/hostpaths.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace di3::core {

QString caseFolded(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *o++ = u < 0x80 ? QChar(u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u) : c.toCaseFolded(); // ASCII inline
    }
    return out;
}

namespace {

// A unit of a folded text: an ASCII byte folded here, a unit of a stored text as it is.
char16_t unit(char c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c | 0x20) : char16_t(c);
}
char16_t unit(char16_t u) {
    return u;
}

// Unit by unit, then by length, as QStringView::compare orders the folded texts.
template <typename A, typename B>
int compareUnits(const A* a, qsizetype na, const B* b, qsizetype nb) {
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = unit(a[i]);
        const char16_t y = unit(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return na < nb ? -1 : na > nb ? 1 : 0;
}

// Eight ASCII bytes from p (fewer at the end, padded with zeros, which no name holds), A to Z folded.
quint64 foldedWord(const char* p, qsizetype left) {
    quint64 w = 0;
    if (left >= 8)
        std::memcpy(&w, p, 8);
    else
        for (qsizetype i = 0; i < left; ++i)
            w |= quint64(quint8(p[i])) << (8 * i);
    if (left >= 8)
        w = qFromLittleEndian(w); // the first byte lowest
    constexpr quint64 ones = 0x0101010101010101;
    const quint64 fromA = w + ones * (0x80 - 'A'); // the high bit of each byte: at least 'A' (no carry: < 0x80)
    const quint64 pastZ = w + ones * (0x80 - 'Z' - 1);
    return w | ((fromA & ~pastZ & ones * 0x80) >> 2); // + 0x20
}

// Two ASCII names as compareUnits orders them, eight bytes at a time.
int compareAscii(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; i += 8) {
        const quint64 x = i < a.size() ? foldedWord(a.data() + i, a.size() - i) : 0;
        const quint64 y = i < b.size() ? foldedWord(b.data() + i, b.size() - i) : 0;
        if (x != y) {
            const int shift = std::countr_zero(x ^ y) & ~7; // the first byte that differs, in memory order
            return quint8(x >> shift) < quint8(y >> shift) ? -1 : 1;
        }
    }
    return 0;
}

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
}

} // namespace

int NameRanker::compare(const ScanMatches& matches, quint32 a, quint32 b) const {
    a &= ~same;
    b &= ~same;
    const quint32 ta = textOf(a);
    const quint32 tb = textOf(b);
    if (ta == ascii) {
        const QByteArrayView x = matches.nameBytes(a);
        if (tb == ascii) {
            return compareAscii(x, matches.nameBytes(b));
        }
        return compareUnits(x.data(), x.size(), texts_.data() + tb + 1, texts_[tb]);
    }
    if (tb == ascii) {
        const QByteArrayView y = matches.nameBytes(b);
        return compareUnits(texts_.data() + ta + 1, texts_[ta], y.data(), y.size());
    }
    return compareUnits(texts_.data() + ta + 1, texts_[ta], texts_.data() + tb + 1, texts_[tb]);
}

void NameRanker::take(const ScanMatches& matches) {
    const qsizetype waiting = matches.nameCount() - qsizetype(sorted_.size());
    // Batches grow with the names sorted, for fewer merges, up to what sorts in a few milliseconds: the
    // last one is sorted after a stop.
    const qsizetype grown = std::min(qsizetype(sorted_.size() / 8), qsizetype(1) << 17);
    if (waiting >= std::max(batch_, grown))
        sortWaiting(matches);
}

quint64 NameRanker::sortKey(const ScanMatches& matches, quint32 name, qsizetype from) const {
    quint64 key = 0;
    const quint32 t = textOf(name);
    if (t == ascii) {
        const QByteArrayView bytes = matches.nameBytes(name);
        for (qsizetype i = from; i < std::min<qsizetype>(bytes.size(), from + 8); ++i)
            key |= quint64(unit(bytes[i])) << (56 - 8 * (i - from));
        return key;
    }
    for (qsizetype i = from; i < std::min<qsizetype>(texts_[t], from + 8); ++i) {
        const char16_t u = texts_[t + 1 + i];
        if (u >= 0x80)
            return key | quint64(0xFF) << (56 - 8 * (i - from));
        key |= quint64(u) << (56 - 8 * (i - from));
    }
    return key;
}

namespace {

struct Keyed {
    quint64 key;
    quint32 name;
};

// Whether a key holds the mark of a unit past ASCII (0xFF, which no ASCII unit is).
bool marked(quint64 key) {
    for (int shift = 0; shift < 64; shift += 8)
        if (((key >> shift) & 0xFF) == 0xFF)
            return true;
    return false;
}

} // namespace

std::vector<quint32> NameRanker::sortedBatch(const ScanMatches& matches, quint32 from, quint32 to) const {
    // The names are sorted by keys of eight units at a time, side by side in one array, without reaching for
    // the names' texts: a run of equal keys is sorted by the next eight units, until the names end (equal
    // texts) or a unit past ASCII is met, where the run is sorted by the texts themselves.
    std::vector<Keyed> keyed(to - from);
    for (quint32 n = from; n < to; ++n)
        keyed[n - from] = {sortKey(matches, n, 0), n};
    const auto sortRun = [&](auto& self, Keyed* begin, Keyed* end, qsizetype depth) -> void {
        std::sort(begin, end, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        for (Keyed* run = begin; run != end;) {
            Keyed* next = run + 1;
            while (next != end && next->key == run->key)
                ++next;
            if (next - run > 1) {
                if (marked(run->key)) {
                    std::sort(run, next,
                              [&](const Keyed& a, const Keyed& b) { return compare(matches, a.name, b.name) < 0; });
                } else if ((run->key & 0xFF) != 0) { // the names go on past these units
                    for (Keyed* k = run; k != next; ++k)
                        k->key = sortKey(matches, k->name, (depth + 1) * 8);
                    self(self, run, next, depth + 1);
                }
            }
            run = next;
        }
    };
    sortRun(sortRun, keyed.data(), keyed.data() + keyed.size(), 0);
    std::vector<quint32> batch(keyed.size());
    for (size_t j = 0; j < keyed.size(); ++j)
        batch[j] = keyed[j].name;
    return batch;
}

void NameRanker::sortWaiting(const ScanMatches& matches) {
    const auto from = quint32(sorted_.size());
    const auto to = quint32(matches.nameCount());
    if (from == to)
        return;
    const size_t words = (size_t(to) + 63) / 64;
    folded_.resize(words, 0);
    before_.resize(words, 0);
    for (quint32 n = from; n < to; ++n) {
        const QByteArrayView bytes = matches.nameBytes(n);
        if (isAscii(bytes)) // its text, shown or not, is its bytes
            continue;
        const QString text = platform::hostText(bytes);
        const QString f = caseFolded(shown_ ? platform::displayText(text) : text);
        folded_[n >> 6] |= quint64(1) << (n & 63);
        others_.push_back(quint32(texts_.size()));
        texts_.push_back(char16_t(f.size())); // a host's name is far shorter than 65,536 units
        texts_.append(reinterpret_cast<const char16_t*>(f.constData()), size_t(f.size()));
    }
    for (size_t w = std::max<size_t>(from >> 6, 1) - 1; w + 1 < words; ++w)
        before_[w + 1] = before_[w] + quint32(std::popcount(folded_[w]));
    std::vector<quint32> batch = sortedBatch(matches, from, to);
    for (size_t j = 1; j < batch.size(); ++j)
        if (compare(matches, batch[j - 1], batch[j]) == 0)
            batch[j] |= same;
    // Merged from the back into the names sorted before, each batch name after the equal ones there; the
    // place of each is found by galloping from the last one's, as a batch is far smaller than what it joins.
    sorted_.resize(to);
    qsizetype old = from; // sorted_[0, old) not yet passed
    qsizetype end = to;   // sorted_[end, to) placed
    for (size_t j = batch.size(); j-- > 0;) {
        const quint32 x = batch[j];
        qsizetype hi = old; // sorted_[hi, old) all come after x
        qsizetype lo = 0;
        for (qsizetype step = 1;; step *= 2) {
            lo = hi > step ? hi - step : 0;
            if (lo == 0 || compare(matches, sorted_[size_t(lo - 1)], x) <= 0)
                break;
            hi = lo - 1;
        }
        const qsizetype at =
            std::upper_bound(sorted_.begin() + lo, sorted_.begin() + hi, x,
                             [&](quint32 a, quint32 b) { return compare(matches, a, b) < 0; }) -
            sorted_.begin();
        std::move_backward(sorted_.begin() + at, sorted_.begin() + old, sorted_.begin() + end);
        end -= old - at;
        old = at;
        const bool equal = (x & same) || (at > 0 && compare(matches, sorted_[size_t(at - 1)], x) == 0);
        sorted_[size_t(--end)] = equal ? x | same : x & ~same;
    }
}

NameRanks NameRanker::finish(const ScanMatches& matches) {
    sortWaiting(matches);
    std::vector<quint32> sorted = std::move(sorted_);
    *this = NameRanker(shown_, batch_); // the texts go before the ranks are made
    NameRanks out;
    out.rank.resize(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || !(sorted[i] & same))
            ++out.count;
        out.rank[sorted[i] & ~same] = out.count - 1;
    }
    return out;
}

} // namespace di3::core
