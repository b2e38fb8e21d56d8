#pragma once

#include <cstddef>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

// Two channels of float samples at kSampleRate.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoBuffer(size_t frames = 0) : left(frames), right(frames) {}
    size_t frames() const { return left.size(); }
    void resize(size_t frames) {
        left.resize(frames);
        right.resize(frames);
    }
    // Adds `source` times the two gains, starting at frame `at`; whatever runs past the end is dropped.
    void mix(const StereoBuffer& source, size_t at, float gainLeft, float gainRight) {
        for (size_t i = 0; i < source.frames() && at + i < frames(); ++i) {
            left[at + i] += source.left[i] * gainLeft;
            right[at + i] += source.right[i] * gainRight;
        }
    }
};

} // namespace synth
