/*
 * Turns attenuation into libmpv's percentage: -2000 is -20 dB, so 100 * 10^(-1/3), about 46.4.
 */
#include "playback/mpvvolume.h"

#include <algorithm>
#include <cmath>

namespace di3::playback {

double mpvVolume(int hundredthsOfDecibel) {
    const double decibels = std::min(hundredthsOfDecibel, 0) / 100.0;
    return 100.0 * std::pow(10.0, decibels / 60.0);
}

} // namespace di3::playback
