#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace scenes {

// The battle's unit templates, built from content/Units and animated by content/Animations:
//   "Player"         the player's figure (tag "Player"), placed where the player stands in battle;
//   each enemy       under its own name from content/Units/enemies.json (tag "Enemy"), placed at the
//                    origin of the object it is put under;
//   "Floating Text"  the figures' damage numbers and battle messages, shown under the screen root;
//   "Slash FX"       the player's slash over the enemy, tagged "Slash FX" for the rhythm stage's pool.
// Content is read each time a figure is made; a broken file is reported and yields a figure with an
// empty record.
//
// Figures: the root carries the unit, its Animator and (player) the loadout; child "Figure" holds the
// body parts that the animations move, then come "Shield" (the shield visual) and "Hit FX".
namespace UnitTemplates {

constexpr std::string_view player = "Player";
constexpr std::string_view floatingText = "Floating Text";
constexpr std::string_view slashFX = "Slash FX";

void registerAll(engine::Engine& engine);

} // namespace UnitTemplates

} // namespace scenes
