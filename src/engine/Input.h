#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels, origin at the bottom left, as the platform reports them.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    double timestamp = 0.0; // seconds on the game clock's scale
};

// A primary-pointer press: a mouse button or a finger coming down. fingerId is -1 for the mouse and
// the finger's id for a touch, so a tap already read from the touches is never judged twice.
struct Press {
    Vec2 screenPosition;
    double timestamp = 0.0;
    int fingerId = -1;
    Vec2 worldPosition;           // filled by the engine
    Vec2 canvasPosition;          // filled by the engine
    GameObject* target = nullptr; // filled by the engine: what the press landed on
    bool fromTouch() const { return fingerId >= 0; }
};

struct InputSnapshot {
    std::vector<Touch> touches;
    std::vector<Press> presses;
    Vec2 pointerPosition;
    bool pointerHeld = false;
};

// What the game reads of this frame's input.
class Input {
public:
    const std::vector<Touch>& touches() const { return snapshot_.touches; }
    const std::vector<Press>& presses() const { return snapshot_.presses; }
    Vec2 pointerPosition() const { return snapshot_.pointerPosition; }
    bool pointerHeld() const { return snapshot_.pointerHeld; }

    void setSnapshot(InputSnapshot snapshot) { snapshot_ = std::move(snapshot); }
    InputSnapshot& snapshot() { return snapshot_; }

private:
    InputSnapshot snapshot_;
};

} // namespace engine
