#include "core/scan_matches.h"

#include "platform/hostpaths.h"

#include <QHash>

#include <algorithm>

namespace di3::core {

QString ScanMatches::fileName(qsizetype i) const {
    return platform::hostText(fileNameBytes(i));
}

QStringList ScanMatches::paths() const {
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(path(i));
    return list;
}

void ScanMatches::add(const QString& folder, QStringView name, qsizetype file) {
    if (folders_.isEmpty() || !folders_.constLast().isSharedWith(folder))
        folders_.append(folder);
    // The host's own bytes: a name that is not valid UTF-8 comes back as the same text. An ASCII name's
    // bytes are its units, made here without a string of their own.
    char ascii[256];
    qsizetype n = 0;
    for (; n < name.size() && n < qsizetype(sizeof ascii) && name[n].unicode() < 0x80; ++n)
        ascii[n] = char(name[n].unicode());
    const quint32 number =
        n == name.size() ? addName(QByteArrayView(ascii, n)) : addName(platform::hostBytes(name));
    entries_.push_back({quint32(folders_.size() - 1), number, quint32(file)});
}

quint32 ScanMatches::addName(QByteArrayView bytes) {
    // A slot holds the name's number + 1 in the bits of its place (the number is below half the slots) and
    // the high bits of the name's hash above them, so that a probe reads another name's bytes only when
    // those bits agree.
    const auto tagOf = [](size_t hash, size_t mask) { return quint32(quint64(hash) >> 32) & ~quint32(mask); };
    if (slots_.size() < 2 * names_.size() + 2) { // at most half full
        size_t size = std::max<size_t>(64, 2 * slots_.size());
        while (size < 2 * names_.size() + 2) // after doneAdding()
            size *= 2;
        std::vector<quint32> grown(size, 0);
        const size_t mask = grown.size() - 1;
        // The slots are reached in no order: each name's is asked for from memory a few names ahead, so that
        // the waits overlap.
        constexpr quint32 ahead = 16;
        const auto names = quint32(names_.size());
        size_t hashes[ahead] = {};
        for (quint32 n = 0; n < std::min(ahead, names); ++n) {
            hashes[n] = qHash(nameBytes(n));
            __builtin_prefetch(&grown[hashes[n] & mask], 1);
        }
        for (quint32 n = 0; n < names; ++n) {
            const size_t hash = hashes[n % ahead];
            if (n + ahead < names) {
                hashes[n % ahead] = qHash(nameBytes(n + ahead));
                __builtin_prefetch(&grown[hashes[n % ahead] & mask], 1);
            }
            size_t at = hash & mask;
            while (grown[at] != 0)
                at = (at + 1) & mask;
            grown[at] = tagOf(hash, mask) | (n + 1);
        }
        slots_.swap(grown);
    }
    const size_t mask = slots_.size() - 1;
    const size_t hash = qHash(bytes);
    const quint32 tag = tagOf(hash, mask);
    size_t at = hash & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const quint32 slot = slots_[at];
        if ((slot & ~quint32(mask)) == tag && nameBytes((slot & quint32(mask)) - 1) == bytes)
            return (slot & quint32(mask)) - 1;
    }
    const qsizetype most = bytes.size() + 2;
    if (blocks_.empty() || blocks_.back().size() + most > (qsizetype(1) << blockBits)) {
        blocks_.emplace_back();
        blocks_.back().reserve(qsizetype(1) << blockBits); // a name is far shorter than a block
    }
    QByteArray& block = blocks_.back();
    const auto offset = quint32(block.size());
    const qsizetype size = bytes.size();
    block.append(char(size & 0xff));
    block.append(char(size >> 8));
    block.append(bytes);
    names_.push_back(quint32(blocks_.size() - 1) << blockBits | offset);
    slots_[at] = tag | quint32(names_.size());
    return quint32(names_.size() - 1);
}

void ScanMatches::keepFirstFiles(qsizetype count) {
    while (!entries_.empty() && entries_.back().file >= quint64(count))
        entries_.pop_back();
}

} // namespace di3::core
