#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The battle's named effects: the children of the effect holder, the fourth child of "Game Managers".
// Several children may share a name; each of them is shown.
namespace game::BattleEffects {

// Shows the effects of that name where they are.
void show(engine::Engine& engine, std::string_view name);
// Shows them over a figure: at its x, each keeping its own height.
void showAt(engine::Engine& engine, std::string_view name, const engine::GameObject& figure);
// Shows them at a place in the world.
void showAt(engine::Engine& engine, std::string_view name, engine::Vec2 worldPosition);

} // namespace game::BattleEffects
