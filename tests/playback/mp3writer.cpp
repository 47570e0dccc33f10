#include "mp3writer.h"

#include <cmath>

namespace {

// Frame header: sync, MPEG-1, Layer III, no CRC, 128 kbit/s, 44.1 kHz, no padding, mono. All-zero side
// information and main data decode as silence.
constexpr unsigned char frameHeader[] = {0xFF, 0xFB, 0x90, 0xC4};
constexpr int frameBytes = 144 * 128000 / 44100;
constexpr double frameSeconds = 1152.0 / 44100.0;

QByteArray field(const QByteArray& text, int size) {
    QByteArray bytes = text.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

QByteArray mp3File(double seconds, const QByteArray& artist, const QByteArray& title) {
    QByteArray frame(reinterpret_cast<const char*>(frameHeader), sizeof frameHeader);
    frame.append(QByteArray(frameBytes - frame.size(), '\0'));
    QByteArray file = frame.repeated(int(std::ceil(seconds / frameSeconds)));
    if (!artist.isEmpty() || !title.isEmpty()) {
        const QByteArray none;
        file += "TAG";
        file += field(title, 30);
        file += field(artist, 30);
        file += field(none, 30); // album
        file += "2001";
        file += field(none, 30); // comment
        file += '\xFF';         // no genre
    }
    return file;
}
