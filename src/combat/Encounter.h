#pragma once

#include "combat/EnemyStatModifier.h"
#include "combat/RecordReader.h"
#include "combat/battleLightingColours.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct BattleTurnHandler;

// One encounter as a map node starts it: the enemies in the order they are fought, the battle song and
// the scene dressing. Authored in content/Encounters/<name>.json:
//   "enemies":      a list of EnemyStatModifier objects, every field present; "enemyTemplate" is an
//                   enemy's name ("Ember Imp", from
//                   Units/Enemies/Ember Imp.json); at least one;
//   "battleSongId", "playSongInstantly", "backgroundImage", and "lighting1", "lighting2" ("#rrggbbaa").
struct Encounter {
    static constexpr std::string_view defaultPath = "Encounters/default";

    std::vector<EnemyStatModifier> enemies;
    int battleSongId = 1;
    bool playSongInstantly = false;
    std::string backgroundImage;
    battleLightingColours lightingColours;

    // Nothing, after a diagnostic naming the file and field, when the file is missing or broken.
    static std::optional<Encounter> load(engine::Engine& engine, std::string_view path);

    // Reads an authored list of enemies (every field present, at least one entry) into out.
    static void readEnemies(engine::Engine& engine, RecordReader& r, const RecordReader::Object& parent,
                            std::string_view key, std::vector<EnemyStatModifier>& out);

    // Writes the encounter onto the blackboard as entering a map node does: the first enemy is next,
    // with a fresh copy of the list.
    void applyTo(BattleTurnHandler& blackboard) const;
};

} // namespace game
