/*
 * Scales its object from 0.85 up to full size over a set time, starting again whenever it is
 * enabled.
 */
#include "battle/PopIn.h"

#include "engine/Engine.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kStartScale = 0.85f;
}

void PopIn::onEnable() {
    elapsed = 0.0f;
    gameObject().setLocalScale({kStartScale, kStartScale});
}

void PopIn::onUpdate() {
    if (elapsed >= seconds)
        return;
    elapsed += engine().time().deltaTime();
    const float t = std::min(elapsed / seconds, 1.0f);
    // Ease out: quick at first, settling gently.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, t is 0.5, eased is 0.75 and the scale is 0.9625.
    const float scale = kStartScale + (1.0f - kStartScale) * eased;
    gameObject().setLocalScale({scale, scale});
}

} // namespace game
