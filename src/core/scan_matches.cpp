#include "core/scan_matches.h"

#include "platform/hostpaths.h"

namespace di3::core {

QByteArrayView ScanMatches::fileNameBytes(qsizetype i) const {
    const quint32 at = entries_[size_t(i)].name;
    const char* p = blocks_[at >> blockBits].constData() + (at & ((1u << blockBits) - 1));
    return {p + 2, qsizetype(quint8(p[0]) | quint8(p[1]) << 8)};
}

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
    // The host's own bytes: a name that is not valid UTF-8 comes back as the same text.
    const QByteArray bytes = platform::hostBytes(name);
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
    entries_.push_back(
        {quint32(folders_.size() - 1), quint32(blocks_.size() - 1) << blockBits | offset, quint32(file)});
}

void ScanMatches::keepFirstFiles(qsizetype count) {
    while (!entries_.empty() && entries_.back().file >= quint64(count))
        entries_.pop_back();
}

} // namespace di3::core
