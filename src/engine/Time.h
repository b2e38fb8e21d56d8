#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Game time and the frame clock.
class Time {
public:
    static constexpr float kMaximumDeltaTime = 0.1f; // one long hitch never skips a whole stage
    static constexpr float kFixedDeltaTime = 0.02f;

    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    uint64_t frameCount() const { return frameCount_; }

    void advance(float dt) {
        deltaTime_ = std::clamp(dt, 0.0f, kMaximumDeltaTime);
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    uint64_t frameCount_ = 0;
};

} // namespace engine
