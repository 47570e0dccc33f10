#pragma once

namespace di3::playback {

// libmpv's "volume" for a volume in hundredths of a decibel (0 = full volume). libmpv's volume is a
// percentage whose amplitude gain is (volume / 100)^3, so a gain of g dB needs 100 * 10^(g / 60).
// Values above 0 are taken as 0: the component never amplifies.
double mpvVolume(int hundredthsOfDecibel);

} // namespace di3::playback
