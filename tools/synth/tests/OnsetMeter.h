#pragma once

#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace synth {

// How much louder the sound gets at `seconds`: the energy in the 25 ms after the moment over the
// 25 ms just before it, taken both for the whole signal (a kick's thump) and for its changes (the
// bright edge of a snare, a hat or a plucked note), whichever rises more. A beat that falls on a
// struck note reads well above 1; one that falls between notes reads about 1.
inline double onsetStrength(const StereoBuffer& sound, double seconds) {
    const long at = std::lround(seconds * kSampleRate);
    const long window = kSampleRate / 40;
    auto energy = [&](long from, long to, bool changes) {
        double sum = 1e-12;
        for (long n = std::max(1L, from); n < std::min<long>(to, static_cast<long>(sound.frames())); ++n) {
            const double l = changes ? sound.left[n] - sound.left[n - 1] : sound.left[n];
            const double r = changes ? sound.right[n] - sound.right[n - 1] : sound.right[n];
            sum += l * l + r * r;
        }
        return sum;
    };
    return std::max(energy(at, at + window, false) / energy(at - window, at, false),
                    energy(at, at + window, true) / energy(at - window, at, true));
}

} // namespace synth
