/*
 * Builds and searches a compact hash table of one folder's names. Builder::add works out whether a
 * name's key can be derived from the name and queues its record, hash and bytes. take sizes a
 * single block from the totals, copies the records and text into it and has place fill the slots.
 * A lookup runs from find into findIn at the slot width take chose, then through slotOf, the same
 * probe place uses, so a key must come with the same hash on both sides.
 */
#include "platform/name_table.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>

namespace di3::platform {

namespace {

// Scratch room above this is given back after its folder rather than kept for the next one.
constexpr std::size_t keptScratchBytes = std::size_t(1) << 20;

// Changes ASCII letters only ('A', 65, becomes 'a', 97); bytes of multi-byte UTF-8 characters pass
// unchanged. isLowered uses it to decide that a key can be dropped and place uses it to rebuild
// that key, so both must keep the same rule.
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Whether `key` is `name` with its ASCII letters made small: then the key need not be stored.
bool isLowered(QByteArrayView name, QByteArrayView key) {
    if (name.size() != key.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (lowered(name[i]) != key[i])
            return false;
    return true;
}

template <typename T> std::size_t capacityBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

std::uint32_t NameTable::hashOf(QByteArrayView key) {
    const std::size_t h = qHash(key, QHashSeed::globalSeed());
    // Folds the upper half into the lower. Widening to 64 bits first keeps the shift by 32 defined
    // where size_t has only 32 bits.
    return std::uint32_t(h ^ (std::uint64_t(h) >> 32));
}

QByteArrayView NameTable::name(const Record& r) const {
    if (r.flags & Wide)
        return wides_[r.at].name;
    return QByteArrayView(text() + r.at, r.size);
}

bool NameTable::hasKey(const Record& r, QByteArrayView key) const {
    // Wide is tested first: such a record can carry KeyStored as well, and its `at` is an index
    // into wides_, not a place in the text.
    if (r.flags & Wide)
        return wides_[r.at].key == key;
    if (r.flags & KeyStored)
        return QByteArrayView(text() + r.at + r.size, r.keySize) == key;
    return isLowered(QByteArrayView(text() + r.at, r.size), key);
}

// Probes linearly from the hash's low bits, wrapping with a mask that needs a power-of-two slot
// count. The loop ends for an absent key only because take leaves empty slots. Slot must be the
// type whose size is slotBytes_.
template <typename Slot> std::size_t NameTable::slotOf(QByteArrayView key, std::uint32_t hash) const {
    constexpr Slot empty = std::numeric_limits<Slot>::max();
    const Slot* s = slots<Slot>();
    const Record* rs = records();
    const unsigned char tag = tagOf(hash);
    const std::size_t mask = slotCount_ - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (s[i] == empty)
            return i;
        const Record& r = rs[s[i]];
        if ((r.flags & tagBits) == tag && hasKey(r, key))
            return i;
    }
}

template <typename Slot>
std::optional<NameTable::Match> NameTable::findIn(QByteArrayView key, std::uint32_t hash) const {
    const Slot at = slots<Slot>()[slotOf<Slot>(key, hash)];
    if (at == std::numeric_limits<Slot>::max())
        return std::nullopt;
    const Record& r = records()[at];
    return Match{name(r), r.type, (r.flags & Several) != 0};
}

// A moved-from table keeps its counts but loses its block, so the block is what tells whether
// there is anything to search.
std::optional<NameTable::Match> NameTable::find(QByteArrayView key, std::uint32_t hash) const {
    if (!block_)
        return std::nullopt; // no names, or moved from
    switch (slotBytes_) {
    case 1:
        return findIn<std::uint8_t>(key, hash);
    case 2:
        return findIn<std::uint16_t>(key, hash);
    default:
        return findIn<std::uint32_t>(key, hash);
    }
}

template <typename Slot> void NameTable::place(const std::vector<std::uint32_t>& hashes, QByteArray& keyRoom) {
    Slot* s = slots<Slot>();
    Record* rs = records();
    std::fill_n(s, slotCount_, std::numeric_limits<Slot>::max());
    for (std::uint32_t i = 0; i < recordCount_; ++i) {
        const Record& r = rs[i];
        QByteArrayView key;
        if (r.flags & Wide) {
            key = wides_[r.at].key;
        } else if (r.flags & KeyStored) {
            key = QByteArrayView(text() + r.at + r.size, r.keySize);
        } else {
            keyRoom.resize(r.size);
            std::transform(text() + r.at, text() + r.at + r.size, keyRoom.data(), lowered);
            key = keyRoom;
        }
        // The table is searched while it fills: a key already placed leads to its first record's
        // slot, and that record keeps its own name and type.
        const std::size_t slot = slotOf<Slot>(key, hashes[i]);
        if (s[slot] == std::numeric_limits<Slot>::max())
            s[slot] = Slot(i);
        else
            rs[s[slot]].flags |= Several;
    }
}

bool NameTable::Builder::add(QByteArrayView name, QByteArrayView key, std::uint32_t hash, unsigned char type) {
    // Keeps the highest index at UINT32_MAX - 1, so even a four-byte slot cannot mistake an index
    // for the empty mark.
    if (records_.size() >= noRecord)
        return false;
    // "Readme" with key "readme" adds 6 bytes of text; a two-byte "É" with key "é" adds 4, since
    // its key must be stored too.
    const bool keyStored = !isLowered(name, key);
    const std::size_t keySize = keyStored ? std::size_t(key.size()) : 0;
    Record r{0, 0, 0, type, static_cast<unsigned char>((keyStored ? KeyStored : 0) | tagOf(hash))};
    if (std::size_t(name.size()) <= UINT8_MAX && keySize <= UINT8_MAX &&
        text_.size() + std::size_t(name.size()) + keySize <= UINT32_MAX) {
        r.at = std::uint32_t(text_.size());
        r.size = static_cast<unsigned char>(name.size());
        r.keySize = static_cast<unsigned char>(keySize);
        text_.insert(text_.end(), name.begin(), name.end());
        if (keyStored)
            text_.insert(text_.end(), key.begin(), key.end());
    } else {
        r.at = std::uint32_t(wides_.size());
        r.flags |= Wide;
        wides_.push_back({name.toByteArray(), key.toByteArray()});
    }
    records_.push_back(r);
    hashes_.push_back(hash);
    return true;
}

NameTable NameTable::Builder::take() {
    NameTable t;
    if (const std::size_t n = records_.size(); n > 0) {
        t.slotCount_ = 2;
        // For example, 5 names stop at 8 slots (50 against 56), while 6 names go on to 16 (60
        // against 56).
        while (n * 10 > t.slotCount_ * 7) // load at most 0.7
            t.slotCount_ *= 2;
        t.recordCount_ = std::uint32_t(n);
        // An index below the largest value of its slot: that value marks an empty slot.
        t.slotBytes_ = n < UINT8_MAX ? 1 : n < UINT16_MAX ? 2 : 4;
        // The accessors compute their offsets from the counts and slot width, so those are set
        // before this. The storage starts uninitialized: the two copies and the fill in place
        // write all of it. Records come before slots so that both stay aligned.
        t.block_ = std::make_unique_for_overwrite<std::byte[]>(n * sizeof(Record) + t.slotCount_ * t.slotBytes_ +
                                                               text_.size());
        std::copy(records_.begin(), records_.end(), t.records());
        std::copy(text_.begin(), text_.end(), t.text());
        // Must precede place, which reads the wide keys from the table.
        t.wides_ = std::move(wides_);
        if (t.slotBytes_ == 1)
            t.place<std::uint8_t>(hashes_, key_);
        else if (t.slotBytes_ == 2)
            t.place<std::uint16_t>(hashes_, key_);
        else
            t.place<std::uint32_t>(hashes_, key_);
    }
    // Measures capacity, not size, because the clears below empty the vectors but keep their room.
    if (capacityBytes(records_) + capacityBytes(hashes_) + capacityBytes(text_) > keptScratchBytes)
        *this = Builder();
    records_.clear();
    hashes_.clear();
    text_.clear();
    wides_.clear();
    return t;
}

} // namespace di3::platform
