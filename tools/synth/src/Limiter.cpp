#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace synth {

namespace {

constexpr long kLookAhead = 96; // about 2 ms
constexpr double kReleaseSeconds = 0.12;

// values[i], with i taken round the loop or clamped to the ends.
float sampleAt(const std::vector<float>& values, long i, bool wraps) {
    const long count = static_cast<long>(values.size());
    return values[static_cast<size_t>(wraps ? (i % count + count) % count
                                            : std::clamp<long>(i, 0, count - 1))];
}

// Minimum of `values` over each window [n - radius, n + radius].
std::vector<float> windowMinimum(const std::vector<float>& values, long radius, bool wraps) {
    const long count = static_cast<long>(values.size());
    std::vector<float> out(values.size());
    std::deque<long> rising; // indices whose values rise from front to back
    for (long j = -radius; j < count + radius; ++j) {
        while (!rising.empty() && sampleAt(values, rising.back(), wraps) >= sampleAt(values, j, wraps))
            rising.pop_back();
        rising.push_back(j);
        const long centre = j - radius;
        if (centre < 0)
            continue;
        while (rising.front() < centre - radius)
            rising.pop_front();
        out[static_cast<size_t>(centre)] = sampleAt(values, rising.front(), wraps);
    }
    return out;
}

} // namespace

void limit(StereoBuffer& buffer, float ceiling, bool wraps) {
    const size_t count = buffer.frames();
    if (count == 0)
        return;
    std::vector<float> wanted(count);
    for (size_t n = 0; n < count; ++n) {
        const float peak = std::max(std::abs(buffer.left[n]), std::abs(buffer.right[n]));
        wanted[n] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // The minimum over a window, then the mean over the same window, never exceeds what any
    // sample in it needs, and ramps smoothly.
    const long r = kLookAhead;
    const std::vector<float> floor = windowMinimum(wanted, r, wraps);
    std::vector<float> gain(count);
    double sum = 0;
    for (long i = -r; i <= r; ++i)
        sum += sampleAt(floor, i, wraps);
    for (size_t n = 0; n < count; ++n) {
        gain[n] = static_cast<float>(sum / (2 * r + 1));
        const long i = static_cast<long>(n);
        sum += sampleAt(floor, i + r + 1, wraps) - sampleAt(floor, i - r, wraps);
    }
    // Let the gain recover slowly; a looping song runs the recovery twice round so the seam agrees.
    const float recovery = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * kSampleRate)));
    float g = 1.0f;
    const size_t passes = wraps ? 2 : 1;
    for (size_t pass = 0; pass < passes; ++pass) {
        for (size_t n = 0; n < count; ++n) {
            g = std::min(gain[n], g + recovery * (1.0f - g));
            if (pass + 1 == passes)
                gain[n] = g;
        }
    }
    for (size_t n = 0; n < count; ++n) {
        buffer.left[n] *= gain[n];
        buffer.right[n] *= gain[n];
    }
}

void normalizeLoudness(StereoBuffer& buffer, double decibels) {
    // Ears are far less sensitive to the lowest notes, so loudness is measured above 200 Hz:
    // a song with a heavy kick is not turned down for it.
    const double pole = std::exp(-2.0 * M_PI * 200.0 / kSampleRate);
    double energy = 0;
    for (const std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        double low = 0;
        for (float v : *channel) {
            low = v + (low - v) * pole;
            energy += (v - low) * (v - low);
        }
    }
    if (energy <= 0)
        return;
    const double rms = std::sqrt(energy / (2.0 * buffer.frames()));
    const float scale = static_cast<float>(std::pow(10.0, -decibels / 20.0) / rms);
    for (size_t n = 0; n < buffer.frames(); ++n) {
        buffer.left[n] *= scale;
        buffer.right[n] *= scale;
    }
}

void normalizePeak(StereoBuffer& buffer, float peak) {
    float highest = 0;
    for (size_t n = 0; n < buffer.frames(); ++n)
        highest = std::max({highest, std::abs(buffer.left[n]), std::abs(buffer.right[n])});
    if (highest <= 0)
        return;
    const float scale = peak / highest;
    for (size_t n = 0; n < buffer.frames(); ++n) {
        buffer.left[n] *= scale;
        buffer.right[n] *= scale;
    }
}

} // namespace synth
