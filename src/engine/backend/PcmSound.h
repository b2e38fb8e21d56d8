#pragma once

#include "engine/backend/SampleSource.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A short sound decoded whole: interleaved stereo frames at the mixer's rate.
struct PcmSound {
    std::vector<float> samples;
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// Plays a sound held in memory.
class PcmSource : public SampleSource {
public:
    explicit PcmSource(std::shared_ptr<const PcmSound> sound) : sound_(std::move(sound)) {}
    int read(float* out, int frames) override {
        const int64_t n = std::min<int64_t>(frames, sound_->frames() - cursor_);
        std::copy_n(sound_->samples.begin() + cursor_ * 2, n * 2, out);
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
