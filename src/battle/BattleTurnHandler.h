#pragma once

#include "combat/EnemyStatModifier.h"
#include "combat/battleLightingColours.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct CutsceneSequence;

// The battle's values that outlive the battle scene: what the world map set up, the turn counters,
// the crimson gauge and the enemy's rage. Read and written by name; nothing is guarded.
struct BattleTurnHandler {
    // Set-up, written by the world map before the battle scene loads.
    std::vector<EnemyStatModifier> activeEnemyList;
    int currentEnemyId = 0;
    // Name of the background sprite; empty for none.
    std::string backgroundImage;
    battleLightingColours lightingColours;
    bool playSongInstantly = false;
    bool playCutsceneAfter = false;
    std::shared_ptr<const CutsceneSequence> postBattleCutscene;
    int battleSongId = 1;
    int currentSongId = 0;
    bool battleSongIsPlaying = false;

    // Turn state. turnCount 0 means the first turn of the battle is still to come.
    int turnCount = 0;
    bool hasUsedItem = false;
    int playerStatusTurnCount = 0;
    int enemyStatusTurnCount = 0;

    // Crimson gauge and enemy rage. currCrimsonGauge may go below zero through misses.
    int currCrimsonGauge = 0;
    int prevTurnCrimsonGauge = 0;
    int enemyCurrRage = 0;
    int enemyMaxRage = 0;
};

} // namespace game
