#pragma once

namespace game {

class RhythmObjectPooling;

// The pool every user of the battle scene asks.
struct RhythmObjectPoolingValues {
    // The last pool created; cleared when it goes with its scene.
    RhythmObjectPooling* script = nullptr;
};

} // namespace game
