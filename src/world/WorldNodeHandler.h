#pragma once

#include "combat/EnemyStatModifier.h"
#include "engine/Component.h"
#include "world/ProcessState.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class LevelManager;
class MusicManagerScript;
struct CutsceneSequence;

// One node of a level's map: its encounter, its story and its look. Tapping it opens the node panel;
// confirming starts the node transition, which hands the encounter to the battle and loads it (or the
// cutscene before it).
class WorldNodeHandler : public engine::Component {
public:
    static constexpr const char* kBossMark = " <color=#ffa500ff><b>(Boss Battle)</b></color>";
    // Plays from entering a battle until its first move.
    static constexpr int kPreludeSong = 0;

    int battleSongId = 1;
    // Fought in order; the last one is shown on the panel. At least one.
    std::vector<EnemyStatModifier> enemyEncounteredList;
    // The battle song starts during the transition instead of the prelude.
    bool playSongInstantly = false;
    // Overwritten from the run's progress whenever the map is shown.
    bool unlocked = false;
    bool bossBattle = false;
    bool startCutscene = false;
    std::shared_ptr<const CutsceneSequence> cutsceneToLoad;
    bool loadCutsceneAfter = false;
    std::shared_ptr<const CutsceneSequence> postBattleCutscene;
    std::string cutsceneBG;
    std::string lockedNodeSprite;
    std::string backgroundImage;
    battleLightingColours lightingColours;

    // Wired by the scene: the map's level manager, the node's picture, and what it shows only while open.
    LevelManager* levelManager = nullptr;
    engine::Sprite* picture = nullptr;
    engine::GameObject* openMark = nullptr;

    // Tapping the node: fills and opens the node panel.
    void HandleNodeSelect();
    // Starts the node transition when the node is open and no other transition runs.
    void HandleNodeClick();

    // The panel's level line for a node: "Lv. 12", with the boss mark for a boss.
    static std::string levelLine(int enemyLevel, bool bossBattle);

protected:
    void onStart() override;

private:
    engine::Routine NodeTransition();
    void switchSong(int song);
    void prefetchBattleSongs();

    MusicManagerScript* songManager = nullptr;
};

} // namespace game
