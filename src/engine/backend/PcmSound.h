#pragma once

#include "engine/backend/SampleSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A short sound decoded whole: interleaved stereo frames at the mixer's rate, in 16 bits. A sound effect
// stays in memory once it has played, and floats would take twice the room for nothing the ear hears.
struct PcmSound {
    static constexpr float kFullScale = 32768.0f;
    std::vector<int16_t> samples;

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
    // Rounded to 16 bits; beyond full scale is held at it.
    static int16_t toSample(float value) {
        return static_cast<int16_t>(
            std::lround(std::clamp(value * kFullScale, -kFullScale, kFullScale - 1.0f)));
    }
    static float toFloat(int16_t sample) { return static_cast<float>(sample) / kFullScale; }
    void append(const float* stereo, int64_t frameCount) {
        for (int64_t i = 0; i < frameCount * 2; ++i)
            samples.push_back(toSample(stereo[i]));
    }
};

// Plays a sound held in memory.
class PcmSource : public SampleSource {
public:
    explicit PcmSource(std::shared_ptr<const PcmSound> sound) : sound_(std::move(sound)) {}
    int read(float* out, int frames) override {
        const int64_t n = std::min<int64_t>(frames, sound_->frames() - cursor_);
        std::transform(sound_->samples.begin() + cursor_ * 2, sound_->samples.begin() + (cursor_ + n) * 2,
                       out, PcmSound::toFloat);
        cursor_ += n;
        return static_cast<int>(n);
    }
    bool seek(int64_t frame) override {
        cursor_ = std::clamp<int64_t>(frame, 0, sound_->frames());
        return true;
    }
    int64_t lengthFrames() const override { return sound_->frames(); }

private:
    std::shared_ptr<const PcmSound> sound_;
    int64_t cursor_ = 0;
};

} // namespace engine
