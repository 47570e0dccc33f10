#pragma once

#include <QByteArray>

// An Ogg Opus stream of mono digital silence lasting about `seconds`: the OpusHead and OpusTags pages, then
// pages of 20 ms CELT frames in the form an Opus encoder gives silence, each page with its checksum.
QByteArray opusFile(double seconds);
