#pragma once

#include <QByteArray>

// An MP3 file of silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, mono) lasting about `seconds`. With a
// non-empty artist or title it ends in an ID3v1 tag holding them byte for byte (cut to 30 bytes).
QByteArray mp3File(double seconds, const QByteArray& artist = {}, const QByteArray& title = {});
