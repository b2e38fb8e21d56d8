#pragma once

#include "engine/Math.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// The battle's named effects, as the scene made them (the children of the effect holder "Effects" under
// "Game Managers"). The battle object keeps the scene's set; each figure is handed it when the battle
// places it. Several effects may share a name; each of them is shown.
struct BattleEffectSet {
    std::vector<engine::GameObject*> objects;
};

// Each shows nothing without a set (a figure outside a battle) and nothing for a name the set lacks.
namespace BattleEffects {

// Shows the effects of that name where they are.
void show(const BattleEffectSet* set, std::string_view name);
// Shows them over a figure: at its x, each keeping its own height.
void showAt(const BattleEffectSet* set, std::string_view name, const engine::GameObject& figure);
// Shows them at a place in the world.
void showAt(const BattleEffectSet* set, std::string_view name, engine::Vec2 worldPosition);

} // namespace BattleEffects

} // namespace game
