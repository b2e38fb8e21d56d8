/*
 * Turns finger and mouse events into the touches and presses of one frame. Events are added as
 * they come, each appending to the frame's lists or updating an entry there; `finishFrame` then
 * adds the fingers that stayed still and hands the lists over. `fingers_` lives on from frame to
 * frame and decides which events count, while `touches_` and `presses_` start empty each time.
 */
#include "engine/backend/PointerTranslator.h"

#include <algorithm>

namespace engine {

// With ids 0 and 2 taken this gives 1. A lifted finger's id is free at once, even within the same
// frame.
int PointerTranslator::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.id == id; }))
            return id;
}

void PointerTranslator::add(const PointerEvent& event) {
    switch (event.kind) {
    case PointerEvent::Kind::FingerDown:
        fingerDown(event);
        break;
    case PointerEvent::Kind::FingerMove:
        fingerMove(event);
        break;
    case PointerEvent::Kind::FingerUp:
        fingerUp(event);
        break;
    case PointerEvent::Kind::MouseDown:
    case PointerEvent::Kind::MouseMove:
    case PointerEvent::Kind::MouseUp:
        if (event.fromTouch)
            return;
        pointer_ = event.position;
        // Moves and other buttons still shift the pointer, but neither press nor release it.
        if (event.kind == PointerEvent::Kind::MouseMove || !event.primaryButton)
            return;
        mouseHeld_ = event.kind == PointerEvent::Kind::MouseDown;
        // Finger id -1 marks a press by the mouse, which gets no touch.
        if (mouseHeld_)
            presses_.push_back(Press{event.position, event.timestamp, -1, {}, {}, nullptr});
        break;
    }
}

void PointerTranslator::fingerDown(const PointerEvent& event) {
    const auto key = std::make_pair(event.device, event.finger);
    if (fingers_.count(key))
        return; // already down: the platform repeated itself
    const int id = freeId();
    // Counted as reported from the start, or `finishFrame` would add a stationary touch beside the
    // beginning.
    fingers_[key] = Finger{id, event.position, event.timestamp, true};
    touches_.push_back(Touch{id, TouchPhase::Began, event.position, event.timestamp});
    presses_.push_back(Press{event.position, event.timestamp, id, {}, {}, nullptr});
    pointer_ = event.position;
}

void PointerTranslator::fingerMove(const PointerEvent& event) {
    const auto it = fingers_.find({event.device, event.finger});
    if (it == fingers_.end())
        return;
    Finger& finger = it->second;
    // Updated even when the touch below stays as it is, so the next frame's stationary touch shows
    // the latest position.
    finger.position = event.position;
    pointer_ = event.position;
    finger.timestamp = event.timestamp;
    // One entry per finger and frame: a move right after it came down stays its beginning.
    const auto last = std::find_if(touches_.rbegin(), touches_.rend(),
                                   [&](const Touch& t) { return t.fingerId == finger.id; });
    // The search runs from the back because an id given up and taken again within a frame has
    // several touches, and the newest is this finger's.
    if (last != touches_.rend() && last->phase == TouchPhase::Began)
        return;
    if (last != touches_.rend() && last->phase == TouchPhase::Moved) {
        last->position = event.position;
        last->timestamp = event.timestamp;
        return;
    }
    touches_.push_back(Touch{finger.id, TouchPhase::Moved, event.position, event.timestamp});
    finger.reported = true;
}

void PointerTranslator::fingerUp(const PointerEvent& event) {
    const auto it = fingers_.find({event.device, event.finger});
    if (it == fingers_.end())
        return;
    // Added whatever the frame already holds, so a quick tap leaves both a beginning and an end.
    touches_.push_back(Touch{it->second.id, TouchPhase::Ended, event.position, event.timestamp});
    pointer_ = event.position;
    fingers_.erase(it);
}

void PointerTranslator::cancelAll(double timestamp) {
    for (const auto& [key, finger] : fingers_)
        touches_.push_back(Touch{finger.id, TouchPhase::Canceled, finger.position, timestamp});
    // Later moves and lifts of these fingers find no entry and are ignored.
    fingers_.clear();
    mouseHeld_ = false;
}

void PointerTranslator::finishFrame(InputSnapshot& snapshot) {
    for (auto& [key, finger] : fingers_) {
        if (!finger.reported)
            touches_.push_back(Touch{finger.id, TouchPhase::Stationary, finger.position, finger.timestamp});
        finger.reported = false;
    }
    snapshot.touches = std::move(touches_);
    snapshot.presses = std::move(presses_);
    snapshot.pointerPosition = pointer_;
    // Tells the state at the frame's end: a tap that began and ended within it leaves a press, yet
    // nothing held.
    snapshot.pointerHeld = mouseHeld_ || !fingers_.empty();
    // A moved-from vector has no promised contents, so both are emptied explicitly.
    touches_.clear();
    presses_.clear();
}

} // namespace engine
