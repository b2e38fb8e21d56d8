#pragma once

#include "combat/EnemyStats.h"
#include "combat/PlayerStats.h"
#include "combat/enemyMoves.h"
#include "engine/Math.h"
#include "world/BattleItemInv.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct MoveTemplate;

// How the player's figure looks.
struct PlayerFigure {
    engine::Color body;
    engine::Color trim;
    engine::Color head;
    engine::Color crimsonHead;
    engine::Color shield;
};

// The player template as authored in content/Units/Player.json:
//   "player":    every PlayerStats field;
//   "inventory": "attackList", "shieldList", "spellList" (move names, "" for an empty slot; the first
//                three are carried, the rest the reserve) and "itemList" ({"item", "quantity"}, the first
//                four carried);
//   "figure":    colours "#rrggbbaa" of "body", "trim", "head", "crimsonHead" and "shield".
struct PlayerContent {
    PlayerStats player;
    std::vector<const MoveTemplate*> attackList;
    std::vector<const MoveTemplate*> shieldList;
    std::vector<const MoveTemplate*> spellList;
    std::vector<BattleItemInv> itemList;
    PlayerFigure figure;
};

// How an enemy's figure looks: a body of a procedural shape and size (world units) with colours.
struct EnemyFigure {
    std::string shape = "circle";
    float width = 1.0f;
    float height = 1.0f;
    engine::Color body;
    engine::Color trim;
    engine::Color eyes;
    engine::Color shield;
};

// An enemy template as authored in content/Units/Enemies/<name>.json; its template is registered under
// <name>:
//   "enemy":  every EnemyStats field;
//   "moves":  "enemyAttackList", "enemyShieldList", "enemySpellList", lists of {"move" (a name in the
//             matching move folder), "moveCooldown", "startingCooldown", "warnPlayerAttack"};
//   "figure": "shape", "width", "height" and colours of "body", "trim", "eyes" and "shield".
struct EnemyContent {
    EnemyStats enemy;
    std::vector<enemyMoves> enemyAttackList;
    std::vector<enemyMoves> enemyShieldList;
    std::vector<enemyMoves> enemySpellList;
    EnemyFigure figure;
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
