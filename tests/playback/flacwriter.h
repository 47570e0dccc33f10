#pragma once

#include <QByteArray>

// A FLAC stream of 16-bit mono samples at 8 kHz (a quiet 440 Hz tone) lasting `seconds`: STREAMINFO, then
// frames of 4,096 samples stored verbatim, each with its header and frame checksums, as a decoder checks them.
QByteArray flacFile(double seconds);
