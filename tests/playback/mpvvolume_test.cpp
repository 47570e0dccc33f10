/*
 * Checks the conversion of gains to libmpv volumes against fixed values and by converting back,
 * then its cap at 100.
 */
#include "playback/mpvvolume.h"

#include <gtest/gtest.h>

#include <cmath>

using di3::playback::mpvVolume;

// libmpv's amplitude gain is (volume / 100)^3; the gain in decibels must be the hundredths written.
TEST(MpvVolume, GivesTheGainInHundredthsOfADecibel) {
    struct Case {
        int hundredths;
        double volume;
    };
    // For example, -6000 is -60 dB, an amplitude of 0.001, whose cube root 0.1 gives volume 10.
    const Case cases[] = {
        {0, 100.0}, {-40, 98.477}, {-2000, 46.416}, {-3840, 22.909}, {-4000, 21.544}, {-6000, 10.0}, {-10000, 2.154},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredths);
        const double volume = mpvVolume(c.hundredths);
        // Looser than the round trip below because the table is rounded to three decimals.
        EXPECT_NEAR(volume, c.volume, 0.001);
        const double amplitude = std::pow(volume / 100.0, 3);
        EXPECT_NEAR(20.0 * std::log10(amplitude) * 100.0, c.hundredths, 1e-6);
    }
}

TEST(MpvVolume, NeverAmplifies) {
    EXPECT_EQ(mpvVolume(1), 100.0);
    EXPECT_EQ(mpvVolume(600), 100.0);
}
