/*
 * Looks up the two battle figures by tag and stores their state managers.
 */
#include "combat/ActiveUnits.h"

#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"

namespace game {

namespace {

// Writes straight into the caller's pointer. A tagged object without the component sets it to
// null, whereas a missing tag leaves it alone.
template <class Unit> void takeTagged(const engine::Engine& engine, const char* tag, Unit*& unit) {
    if (engine::GameObject* object = engine.findWithTag(tag))
        unit = object->getComponent<Unit>();
}

} // namespace

void ActiveUnits::findTagged(const engine::Engine& engine) {
    takeTagged(engine, "Player", activePlayer);
    takeTagged(engine, "Enemy", activeEnemy);
}

} // namespace game
