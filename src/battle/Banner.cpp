/*
 * Animates an object's vertical scale from its age: it opens, holds, folds, and is then destroyed
 * or deactivated. Enabling it restarts the clock, so a deactivated banner can be shown again.
 */
#include "battle/Banner.h"

#include "engine/Engine.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kOpenSeconds = 0.15f;
constexpr float kFoldSeconds = 0.2f;
} // namespace

void Banner::onEnable() {
    elapsed = 0.0f;
    gameObject().setLocalScale({1.0f, 0.0f});
}

void Banner::onUpdate() {
    elapsed += engine().time().deltaTime();
    if (elapsed >= showSeconds) {
        if (whenDone == WhenDone::Remove)
            gameObject().destroy();
        else
            gameObject().setActive(false);
        return;
    }
    // Both ramps are capped at 1 and the lower one sets the height. With showSeconds at 2, an age
    // of 1.9 s gives a folding of 0.5, half height.
    const float opening = std::min(elapsed / kOpenSeconds, 1.0f);
    const float folding = std::min((showSeconds - elapsed) / kFoldSeconds, 1.0f);
    const float height = std::min(opening, folding);
    // Opens slightly past full height and settles, as a ribbon snapping taut.
    const float overshoot = opening < 1.0f ? 1.0f + 0.12f * opening : 1.0f;
    gameObject().setLocalScale({1.0f, height * overshoot});
}

} // namespace game
