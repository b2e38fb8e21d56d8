#pragma once

#include "engine/Input.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// One pointer event as the platform reports it, already in screen pixels (origin bottom left) and on
// the game clock.
struct PointerEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp };
    Kind kind = Kind::MouseDown;
    int64_t device = 0; // touch device
    int64_t finger = 0; // the platform's finger id, unique while the finger is down
    // A mouse event the platform made up from a finger: the finger itself is already reported.
    bool fromTouch = false;
    bool primaryButton = true;
    Vec2 position;
    double timestamp = 0.0;
};

// Collects a frame's pointer events into the engine's input snapshot: every finger as a touch with a
// small id of its own (the lowest free one, as phones number them), held fingers as stationary, a press
// for each finger that comes down and for each primary mouse click. Mouse events made up from fingers
// are dropped, so one tap is never judged twice.
class PointerTranslator {
public:
    void add(const PointerEvent& event);
    // Ends every finger still down (the window lost focus): their touches are cancelled.
    void cancelAll(double timestamp);
    // Writes this frame's touches, presses and pointer into the snapshot and starts the next frame.
    void finishFrame(InputSnapshot& snapshot);

private:
    struct Finger {
        int id = 0;
        Vec2 position;
        double timestamp = 0.0; // of its latest event
        bool reported = false;  // has a touch in this frame already
    };
    int freeId() const;
    void fingerDown(const PointerEvent& event);
    void fingerMove(const PointerEvent& event);
    void fingerUp(const PointerEvent& event);

    std::map<std::pair<int64_t, int64_t>, Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Press> presses_;
    Vec2 pointer_;
    bool mouseHeld_ = false;
};

} // namespace engine
