/*
 * Builds an Ogg Opus stream of silence in memory. The identification and comment headers each get
 * a page of their own, as Ogg Opus requires, and the audio pages follow with rising sequence
 * numbers. Each page is checksummed on its own.
 */
#include "opuswriter.h"

#include <QList>
#include <QtEndian>

#include <cmath>

namespace {

constexpr quint16 preSkip = 312;
constexpr int frameSamples = 960; // 20 ms at 48 kHz
// One second of sound per page; the packet count has to fit the single byte that page() writes.
constexpr int framesPerPage = 50;

template <typename T> void putLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

quint32 oggCrc(const QByteArray& bytes) {
    quint32 crc = 0;
    for (const char b : bytes) {
        crc ^= quint32(quint8(b)) << 24;
        for (int k = 0; k < 8; ++k)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One page holding whole packets (each shorter than 255 bytes).
QByteArray page(const QList<QByteArray>& packets, quint8 flags, quint64 granule, quint32 sequence) {
    QByteArray out("OggS");
    out.append(char(0));
    out.append(char(flags));
    putLittleEndian(out, granule);
    putLittleEndian(out, quint32(0x44693301)); // the stream's serial number
    putLittleEndian(out, sequence);
    putLittleEndian(out, quint32(0)); // the checksum, filled in below
    out.append(char(packets.size()));
    // The segment table: a size below 255 also marks the packet's end, so one byte per packet is
    // enough.
    for (const QByteArray& p : packets)
        out.append(char(p.size()));
    for (const QByteArray& p : packets)
        out += p;
    const quint32 crc = oggCrc(out);
    // The checksum is taken with its own field zero, then stored at offset 4 + 1 + 1 + 8 + 4 + 4 =
    // 22.
    qToLittleEndian(crc, out.data() + 22);
    return out;
}

} // namespace

QByteArray opusFile(double seconds) {
    QByteArray head("OpusHead");
    head.append(char(1)); // version
    head.append(char(1)); // mono
    putLittleEndian(head, preSkip);
    putLittleEndian(head, quint32(48000));
    putLittleEndian(head, qint16(0));
    head.append(char(0)); // mapping family 0
    QByteArray tags("OpusTags");
    putLittleEndian(tags, quint32(3));
    tags += "di3";
    putLittleEndian(tags, quint32(0));

    QByteArray out = page({head}, 0x02, 0, 0) + page({tags}, 0, 0, 1);
    // A CELT-only fullband 20 ms frame whose first symbol says "silence".
    const QByteArray silence("\xF8\xFF\xFE", 3);
    const int frames = int(std::lround(seconds * 48000 / frameSamples));
    quint32 sequence = 2;
    // For 2.5 s there are 125 frames, in pages of 50, 50 and 25, with granule positions 48000,
    // 96000 and 120000. The last page carries the end-of-stream flag 0x04.
    for (int done = 0; done < frames;) {
        const int n = std::min(framesPerPage, frames - done);
        done += n;
        out += page(QList<QByteArray>(n, silence), done == frames ? 0x04 : 0, quint64(done) * frameSamples, sequence++);
    }
    return out;
}
