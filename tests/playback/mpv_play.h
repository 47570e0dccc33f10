#pragma once

#include <QString>

// What libmpv did with a playlist file it played through to its end, with no audio output: on its own, as
// any program built on it reads a playlist, with no part of this program in between.
struct MpvOpened {
    int loaded = 0;     // entries the player opened
    int failed = 0;     // entries it could not open
    bool ended = false; // it went idle after the last entry, within a minute
};

MpvOpened playWithMpv(const QString& hostPath);
