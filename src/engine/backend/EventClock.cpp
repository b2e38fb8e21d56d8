#include "engine/backend/EventClock.h"

#include "engine/Time.h"

#include <algorithm>

namespace engine {

void EventClock::startFrame(uint32_t nowMs, double previousFrameTime) {
    if (!started_) {
        started_ = true;
        lastMs_ = nowMs;
    }
    // Differences, not raw stamps, so the 49-day wrap of a 32-bit millisecond clock does no harm.
    const auto elapsed = static_cast<int32_t>(nowMs - lastMs_);
    span_ = std::clamp(elapsed / 1000.0, 0.0, static_cast<double>(Time::kMaximumDeltaTime));
    pending_ = lastMs_;
    lastMs_ = nowMs;
    base_ = previousFrameTime;
}

double EventClock::toGameTime(uint32_t eventMs) const {
    const auto since = static_cast<int32_t>(eventMs - pending_);
    return base_ + std::clamp(since / 1000.0, 0.0, span_);
}

} // namespace engine
