#pragma once

#include "combat/BattleItemInv.h"
#include "combat/EnemyStats.h"
#include "combat/PlayerStats.h"
#include "combat/enemyMoves.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct MoveTemplate;

// One part of a figure, placed under the figure's "Figure" object (world units, the origin between the
// feet, y up) and drawn by the art sprite "<art>.<part>".
struct FigurePart {
    std::string part;
    float width = 1.0f;
    float height = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// How a figure looks: its parts, back to front, and the size it is shown at.
struct FigureLook {
    std::string art;
    float scale = 1.0f;
    std::vector<FigurePart> parts;
    engine::Color shield;

    std::string spriteOf(const FigurePart& p) const { return art + "." + p.part; }
    // The round face the battle screen and the map show for the figure.
    std::string portrait() const { return art + ".Portrait"; }
    // The height of the tallest part's top.
    float height() const;
    // The widest reach either side of the centre line.
    float halfWidth() const;
};

// The player template as authored in content/Units/Player.json:
//   "player":    every PlayerStats field;
//   "inventory": "attackList", "shieldList", "spellList" (move names, "" for an empty slot; the first
//                three are carried, the rest the reserve) and "itemList" ({"item", "quantity"}, the first
//                four carried);
//   "figure":    "art", "scale", "parts" (each {"part", "width", "height", "x", "y"}; among them "Head"
//                and "CrimsonHead", the normal and the crimson head) and the "shield" colour "#rrggbbaa".
struct PlayerContent {
    PlayerStats player;
    std::vector<const MoveTemplate*> attackList;
    std::vector<const MoveTemplate*> shieldList;
    std::vector<const MoveTemplate*> spellList;
    std::vector<BattleItemInv> itemList;
    FigureLook figure;
};

// An enemy template as authored in content/Units/Enemies/<name>.json; its template is registered under
// <name>:
//   "enemy":  every EnemyStats field;
//   "moves":  "enemyAttackList", "enemyShieldList", "enemySpellList", lists of {"move" (a name in the
//             matching move folder), "moveCooldown", "startingCooldown", "warnPlayerAttack"};
//   "figure": as the player's, without the heads.
struct EnemyContent {
    EnemyStats enemy;
    std::vector<enemyMoves> enemyAttackList;
    std::vector<enemyMoves> enemyShieldList;
    std::vector<enemyMoves> enemySpellList;
    FigureLook figure;
};

// Reads the unit templates. A broken file is reported (file and field) in the diagnostic log and yields
// nothing.
namespace UnitContent {

constexpr std::string_view playerPath = "Units/Player";
constexpr std::string_view enemyFolder = "Units/Enemies/";
// The list of enemy names ("Ember Imp" is Units/Enemies/Ember Imp.json).
constexpr std::string_view enemyIndex = "Units/enemies";

// The resource path of the enemy of that name: "Units/Enemies/Ember Imp".
std::string enemyPath(std::string_view enemyName);

std::optional<PlayerContent> loadPlayer(engine::Engine& engine, std::string_view path = playerPath);
std::optional<EnemyContent> loadEnemy(engine::Engine& engine, std::string_view enemyName);
// The names of every enemy in the index, which are also their template names.
std::vector<std::string> enemyNames(engine::Engine& engine);

} // namespace UnitContent

} // namespace game
