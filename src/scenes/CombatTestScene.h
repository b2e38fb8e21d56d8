#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// The battle scene "CombatTest". Scene objects other components look up by name: "BattleStateManager"
// (the battle object and its helpers), "Canvas" (the screen root), "FrontCanvas" (the fade layer),
// "Game Managers" (child 3 holds the effects), "PlayerUnit" and "EnemyUnit" (parents of the figures).
// Entered without an encounter on the blackboard, it fights the default encounter from content.
void buildCombatTest(engine::Engine& engine);

} // namespace scenes
