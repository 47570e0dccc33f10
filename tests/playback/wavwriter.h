#pragma once

#include <QByteArray>

// A RIFF WAVE file of 16-bit mono PCM (a quiet 440 Hz tone) lasting `seconds`. Non-empty artist and title go
// into a LIST INFO chunk as IART and INAM, byte for byte, so tests can give them any encoding.
struct WavTags {
    QByteArray artist;
    QByteArray title;
};

QByteArray wavFile(double seconds, const WavTags& tags = {});
