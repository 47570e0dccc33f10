#include "flacwriter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int sampleRate = 8000;
constexpr int blockSize = 4096;

void putBigEndian(QByteArray& out, quint64 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i) & 0xff));
}

quint8 crc8(const QByteArray& bytes) {
    quint8 crc = 0;
    for (const char b : bytes) {
        crc ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            crc = quint8(crc & 0x80 ? crc << 1 ^ 0x07 : crc << 1);
    }
    return crc;
}

quint16 crc16(const QByteArray& bytes) {
    quint16 crc = 0;
    for (const char b : bytes) {
        crc ^= quint16(quint8(b) << 8);
        for (int k = 0; k < 8; ++k)
            crc = quint16(crc & 0x8000 ? crc << 1 ^ 0x8005 : crc << 1);
    }
    return crc;
}

// One frame of `count` samples from `first` on; frame numbers below 128 take one byte.
QByteArray frame(int number, qint64 first, int count) {
    QByteArray out("\xFF\xF8", 2); // sync code, fixed block size
    // Block size 4096 (code 12), or a 16-bit size after the header (code 7); sample rate 8 kHz (code 4).
    out.append(char((count == blockSize ? 0xC0 : 0x70) | 0x04));
    out.append(char(0x08)); // mono, 16 bits per sample
    out.append(char(number));
    if (count != blockSize)
        putBigEndian(out, quint64(count - 1), 2);
    out.append(char(crc8(out)));
    out.append(char(0x02)); // a verbatim subframe
    for (qint64 i = first; i < first + count; ++i)
        putBigEndian(out, quint16(qint16(2000 * std::sin(2 * std::numbers::pi * 440 * double(i) / sampleRate))), 2);
    putBigEndian(out, crc16(out), 2);
    return out;
}

} // namespace

QByteArray flacFile(double seconds) {
    const qint64 total = std::llround(seconds * sampleRate);
    QByteArray out("fLaC");
    out.append(char(0x80)); // the last metadata block: STREAMINFO, 34 bytes
    putBigEndian(out, 34, 3);
    putBigEndian(out, blockSize, 2);
    putBigEndian(out, blockSize, 2);
    putBigEndian(out, 0, 3); // frame sizes unknown
    putBigEndian(out, 0, 3);
    putBigEndian(out, quint64(sampleRate) << 44 | quint64(0) << 41 | quint64(15) << 36 | quint64(total), 8);
    out.append(QByteArray(16, '\0')); // no MD5 signature
    for (qint64 first = 0, n = 0; first < total; first += blockSize, ++n)
        out += frame(int(n), first, int(std::min<qint64>(blockSize, total - first)));
    return out;
}
