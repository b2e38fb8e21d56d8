#pragma once

namespace game {

// The screen fade's values that outlive every scene.
struct TransitionFadeValues {
    // True while the screen is, or is becoming, visible; false from the moment a scene change begins
    // until the next scene's fade starts.
    bool fadeIn = false;
    // How long a scene change waits for the fade: the length of the fade that started last.
    float transitionWaitTime = 0.0f;
};

} // namespace game
