/*
 * Moves an object up and down between two heights drawn at random around its starting height. Each
 * update places it by its progress along the current leg, then advances that progress by a random
 * step.
 */
#include "rhythm/FloatingShards.h"

#include "engine/Engine.h"

#include <algorithm>
#include <utility>

namespace game {

void FloatingShards::onStart() {
    engine::Random& random = engine().random();
    const float y = gameObject().localPosition().y;
    minPos = y - static_cast<float>(random.range(1, 14));
    maxPos = y + static_cast<float>(random.range(1, 14));
    decision = static_cast<float>(random.range(1, 2));
    start = decision == 1.0f ? minPos : maxPos;
    end = decision == 1.0f ? maxPos : minPos;
}

void FloatingShards::onUpdate() {
    engine::GameObject& o = gameObject();
    o.setLocalPosition({o.localPosition().x, start + (end - start) * std::clamp(t, 0.0f, 1.0f)});
    // The factor is drawn anew on each update, which makes the pace uneven even within one leg.
    t += engine().time().fixedDeltaTime() * engine().random().range(0.1f, 1.0f);
    if (t > 1.0f) {
        t = 0.0f;
        // Swapping the ends while progress returns to 0 makes the next leg begin where this one
        // finished, without a jump.
        std::swap(start, end);
    }
}

} // namespace game
