#pragma once

#include <cstdint>

namespace engine {

// Turns the platform's millisecond event stamps into seconds on the game clock. Events read at the start
// of a frame happened since the previous frame's events were read, which is when the previous frame's
// game time began: they are placed after it by the real time that passed, never later than one frame's
// longest step.
class EventClock {
public:
    // At the start of every frame, before its events are read.
    void startFrame(uint32_t nowMs, double previousFrameTime);
    double toGameTime(uint32_t eventMs) const;

private:
    bool started_ = false;
    uint32_t lastMs_ = 0;  // when this frame's events were read
    uint32_t pending_ = 0; // when the previous frame's were: this frame's events came after it
    double span_ = 0.0;    // seconds from then to now, capped
    double base_ = 0.0;    // game time of the previous frame
};

} // namespace engine
