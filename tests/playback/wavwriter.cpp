/*
 * Builds a complete WAV file in memory: a 440 Hz tone in 16-bit mono, with optional artist and
 * title. A chunk's header holds the size of its body, so the file is put together from the inside
 * out and the RIFF chunk is wrapped around it last.
 */
#include "wavwriter.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

constexpr int sampleRate = 8000;

void putU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A chunk: id, size, body, and the pad byte RIFF requires after an odd-sized body.
QByteArray chunk(const char* id, const QByteArray& body) {
    // Takes exactly four characters, hence the trailing space in "fmt ".
    QByteArray out(id, 4);
    // The size leaves out the pad byte: a 5-byte body is recorded as 5 but makes a 14-byte chunk.
    putU32(out, quint32(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

} // namespace

QByteArray wavFile(double seconds, const WavTags& tags) {
    QByteArray format;
    putU16(format, 1); // PCM
    putU16(format, 1); // mono
    putU32(format, sampleRate);
    // Bytes per second: 8000 samples of 2 bytes, 16000.
    putU32(format, sampleRate * 2);
    putU16(format, 2);
    putU16(format, 16);

    QByteArray samples;
    // 1.5 seconds give 12000 samples.
    const int count = int(std::lround(seconds * sampleRate));
    for (int i = 0; i < count; ++i)
        putU16(samples, quint16(qint16(2000 * std::sin(2 * std::numbers::pi * 440 * i / sampleRate))));

    QByteArray body = "WAVE" + chunk("fmt ", format);
    // Without tags the LIST chunk is left out altogether.
    if (!tags.artist.isEmpty() || !tags.title.isEmpty()) {
        QByteArray info = "INFO";
        if (!tags.artist.isEmpty())
            info += chunk("IART", tags.artist + '\0');
        if (!tags.title.isEmpty())
            info += chunk("INAM", tags.title + '\0');
        body += chunk("LIST", info);
    }
    body += chunk("data", samples);
    return chunk("RIFF", body);
}
