#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace di3::platform {

// One listed folder's names by a key of each (its case-folded form), in one block that takes about 10 bytes a
// name beside the name's own: an open-addressing hash of record indices, a record of 8 bytes a name, and the
// names' bytes, each name's key after it only where the key is not the name with its ASCII letters made small. The
// first name of a key in the order they were added is the one found, marked when others shared its key. Keys are
// compared as bytes, so names that are not UTF-8 are held as they are.
class NameTable {
public:
    struct Match {
        QByteArrayView name; // valid as long as the table
        unsigned char type = 0;
        bool several = false;
    };

    // The hash that add and find take: computed by the caller once per name.
    static std::uint32_t hashOf(QByteArrayView key);
    std::optional<Match> find(QByteArrayView key, std::uint32_t hash) const;

    // Collects one folder's names at a time in room kept from folder to folder; each table it makes holds
    // exactly what it needs.
    class Builder;

private:
    enum Flag : unsigned char {
        Several = 1,
        KeyStored = 2, // the key follows the name in the text
        Wide = 4,      // too long for the record's fields, or past 4 GiB of text: held in wides_ at `at`
    };
    static constexpr unsigned char tagBits = 0xF8; // above the flags: the hash's top bits
    static unsigned char tagOf(std::uint32_t hash) { return static_cast<unsigned char>(hash >> 24) & tagBits; }
    // Names of up to 255 bytes (all that the system's folders hold) with keys of as many fit the record.
    struct Record {
        std::uint32_t at; // the name's place in the text, or the WideName's in wides_
        unsigned char size;
        unsigned char keySize;
        unsigned char type;
        unsigned char flags; // and the tag: most other keys are told apart without their text
    };
    static_assert(sizeof(Record) == 8);
    struct WideName {
        QByteArray name;
        QByteArray key;
    };
    static constexpr std::uint32_t noRecord = UINT32_MAX;

    Record* records() const { return reinterpret_cast<Record*>(block_.get()); }
    template <typename Slot> Slot* slots() const { return reinterpret_cast<Slot*>(records() + recordCount_); }
    char* text() const {
        return reinterpret_cast<char*>(block_.get()) + recordCount_ * sizeof(Record) + slotCount_ * slotBytes_;
    }
    QByteArrayView name(const Record& r) const;
    bool hasKey(const Record& r, QByteArrayView key) const;
    // The slot of `key`: the one holding its record, or the empty one (all bits set) where it would go.
    template <typename Slot> std::size_t slotOf(QByteArrayView key, std::uint32_t hash) const;
    template <typename Slot> std::optional<Match> findIn(QByteArrayView key, std::uint32_t hash) const;
    // Puts the records in the slots in their order; a later record of a key only marks the first.
    template <typename Slot> void place(const std::vector<std::uint32_t>& hashes, QByteArray& keyRoom);

    // The records, then the slots (a power of two of them, or none), then the text. A slot holds a record's
    // index in the fewest bytes that hold every index: mostly one, as most folders hold fewer than 255 names.
    std::unique_ptr<std::byte[]> block_;
    std::size_t slotCount_ = 0;
    std::uint32_t recordCount_ = 0;
    unsigned char slotBytes_ = 0;
    std::vector<WideName> wides_;
};

class NameTable::Builder {
public:
    // False when the table cannot take another name (over 4 billion of them): the names are then incomplete.
    bool add(QByteArrayView name, QByteArrayView key, std::uint32_t hash, unsigned char type);
    // The names added since the last take.
    NameTable take();

private:
    std::vector<Record> records_;
    std::vector<std::uint32_t> hashes_;
    std::vector<char> text_;
    std::vector<WideName> wides_;
    QByteArray key_; // a record's key while it is placed
};

} // namespace di3::platform
