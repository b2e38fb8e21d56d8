/*
 * Moves its object along y by creditSpeed times the frame time, so frame rate doesn't matter.
 */
#include "world/Credit.h"

#include "engine/Engine.h"

namespace game {

void Credit::onUpdate() {
    engine::GameObject& credits = gameObject();
    const engine::Vec2 at = credits.localPosition();
    credits.setLocalPosition({at.x, at.y + creditSpeed * engine().time().deltaTime()});
}

} // namespace game
