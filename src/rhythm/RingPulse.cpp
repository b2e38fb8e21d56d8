#include "rhythm/RingPulse.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace game {

void RingPulse::onCreate() {
    if (auto* w = getComponent<engine::Widget>())
        startAlpha = w->color.a;
}

void RingPulse::onEnable() {
    age = 0.0f;
    gameObject().setLocalScale({fromScale, fromScale});
}

void RingPulse::onUpdate() {
    age += engine().time().deltaTime();
    const float t = std::clamp(age / seconds, 0.0f, 1.0f);
    // Fast at first, settling: it reads as a pop rather than a slow swell.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float s = fromScale + (toScale - fromScale) * eased;
    gameObject().setLocalScale({s, s});
    if (auto* w = getComponent<engine::Widget>())
        w->color.a = startAlpha * (1.0f - t);
}

} // namespace game
