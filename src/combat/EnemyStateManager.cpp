#include "combat/EnemyStateManager.h"

#include "combat/StatCalculator.h"
#include "engine/Engine.h"

namespace game {

void EnemyStateManager::onStart() {
    if (engine::GameObject* battle = engine().find("BattleStateManager"))
        statCalculator = battle->getComponent<StatCalculator>();
}

} // namespace game
