#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace game {

class CombatStateMachine;
class StatCalculator;

// How a battle ends and what it leaves behind: the next enemy of an encounter, the victory with its
// experience, level-ups and stat points, the defeat, quitting and restarting, the heal, the save and the
// way back to the world map. Lives on the battle's central object; the win and lose states start its
// sequences and the result windows' controls call the rest. Works on the battle object's current player
// and enemy.
class PostBattleManager : public engine::Component {
public:
    // Set in the scene: the battle object it lives on, the owner of the current units.
    CombatStateMachine* combatFSM = nullptr;
    StatCalculator* statCalculator = nullptr;

    // One second after an enemy fell with more of the encounter to come.
    void HandleNewEnemySpawn();
    engine::Routine HandleWinState();
    // Continue on the victory and level-up windows: the next level-up, or the end of the battle.
    void HandleCompleteBattle();
    // A stat button of the level-up window: "str", "def", "mag" or "res".
    void BoostStat(const std::string& stat);
    void HealPlayer();
    // The battle's item counts go back into the carried item slots.
    void SavePlayerData();
    engine::Routine OverworldTransition();
    engine::Routine HandleLoseState();
    void QuitBattle();
    void RestartBattle();

private:
    // Shows the level-up window's continue control once no point is left that a stat could take.
    void offerContinue();
    void hideShields();
    // The turn counters and the enemy's rest counters, as at the start of a battle.
    void resetBattleCounters();

    // The battle is over and on its way out: further presses change nothing.
    bool leaving = false;
};

} // namespace game
