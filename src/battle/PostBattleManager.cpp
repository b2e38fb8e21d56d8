/*
 * Runs what follows when a unit falls or the player leaves the fight. Victory adds experience and
 * shows its window; each press of continue then goes through HandleCompleteBattle, which presents
 * one pending level-up or, when none is left, heals, saves and leaves. Quitting and restarting put
 * the experience back to the value last noted in the shared process state. Completing and quitting
 * both end in OverworldTransition, which picks the next scene, while restarting loads the current
 * scene again.
 */
#include "battle/PostBattleManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/DamageFormulas.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/StatCalculator.h"
#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/SoundManagerScript.h"
#include "world/CutsceneSequence.h"
#include "world/DataSaveManager.h"
#include "world/ProcessState.h"

namespace game {

namespace {

constexpr int kVictorySong = 15;
constexpr int kDefeatSong = 14;
constexpr int kWorldMapSong = 4;
constexpr int kNoSong = 0;
constexpr int kManaPerLevel = 5;

void switchSong(engine::Engine& engine, int song) {
    if (MusicManagerScript* music = MusicManagerScript::find(engine, "PostBattleManager"))
        music->SwitchSong(song);
}

bool everyStatAtMaximum(const PlayerStats& p) {
    return p.currStr >= p.maxStr && p.currDef >= p.maxDef && p.currMag >= p.maxMag && p.currRes >= p.maxRes;
}

} // namespace

// Either unit may be missing or have no shield object, so each is tested on its own. Only the
// objects are hidden; the units' shield values are not touched.
void PostBattleManager::hideShields() {
    if (PlayerStateManager* player = combatFSM->activePlayer; player && player->shield)
        player->shield->setActive(false);
    if (EnemyStateManager* enemy = combatFSM->activeEnemy; enemy && enemy->shield)
        enemy->shield->setActive(false);
}

// Leaves currentEnemyId alone: a restart sets it back itself, and the other ways out do not need
// it here.
void PostBattleManager::resetBattleCounters() {
    ProcessState& state = processState(engine());
    state.battleTurnHandler.turnCount = 0;
    state.battleTurnHandler.playerStatusTurnCount = 0;
    state.battleTurnHandler.enemyStatusTurnCount = 0;
    state.enemyMoveHandler.discardCooldowns();
}

void PostBattleManager::HandleNewEnemySpawn() {
    PlayerStateManager* player = combatFSM->activePlayer;
    if (!player || !statCalculator)
        return;
    ProcessState& state = processState(engine());
    EnemyStateManager* defeated = combatFSM->activeEnemy;
    // Worked out while the defeated enemy is still the one on the field.
    const int gained = defeated ? statCalculator->HandleExpGain() : 0;
    state.battleTurnHandler.currentEnemyId += 1;
    if (defeated) {
        if (defeated->shield)
            defeated->shield->setActive(false);
        defeated->enemy.isShielded = false;
        defeated->gameObject().destroy();
    }
    // Cleared before the change below, so the start state cannot reach the destroyed enemy through
    // the machine.
    combatFSM->activeEnemy = nullptr;
    state.enemyMoveHandler.discardCooldowns();
    state.combatManager.newEnemySpawnTurn = true;
    player->player->currentExp += gained;
    combatFSM->ChangeState(*combatFSM->m_startState);
}

engine::Routine PostBattleManager::HandleWinState() {
    co_await engine::wait(1.0);

    ProcessState& state = processState(engine());
    PlayerStateManager* player = combatFSM->activePlayer;
    hideShields();
    // Added before the window is shown and before the total is noted at the end, so both come
    // after this enemy's share.
    if (player && statCalculator)
        player->player->currentExp += statCalculator->HandleExpGain();
    if (combatFSM->gui)
        combatFSM->gui->HandleWinStateGUI();
    if (combatFSM->enemyRageFX)
        combatFSM->enemyRageFX->setActive(false);
    if (player)
        player->perform = true;
    switchSong(engine(), kVictorySong);
    co_await engine::wait(1.0);

    if (player) {
        // Notes the total with this victory included. Until this point the routine leaves the
        // earlier value in place, and that value is what quitting and restarting return to.
        state.combatGUIManager.expGuiValue = player->player->currentExp;
        state.combatManager.currentLevelTracker = player->player->level;
    }
}

void PostBattleManager::HandleCompleteBattle() {
    if (leaving || !combatFSM->activePlayer || !statCalculator)
        return;
    ProcessState& state = processState(engine());
    CombatManagerValues& combat = state.combatManager;
    PlayerStats& p = *combatFSM->activePlayer->player;

    statCalculator->LevelUp();
    SoundManagerScript::PlaySound(engine(), "button1");
    // Handles one level per press and returns without setting leaving, so continue can be pressed
    // again for the next level or for the way out.
    if (combat.levelUpCount > 0) {
        combat.levelUpCount -= 1;
        combat.currentLevelTracker += 1;
        // The gain grows with the level just reached: at level 6 it is 6 / 1.5 = 4 health, on top
        // of the fixed mana gain.
        const int hpGain = DamageFormulas::nearest(static_cast<float>(combat.currentLevelTracker) / 1.5f);
        // Set rather than added to, so each level starts with the same number of points to spend.
        combat.currLevelRaiseStatCount = combatFSM->levelRaiseStatCount;
        p.maxHP += hpGain;
        p.maxMP += kManaPerLevel;
        if (combatFSM->gui)
            combatFSM->gui->HandleLevelUpGUI(hpGain, kManaPerLevel);
        offerContinue();
        return;
    }

    leaving = true;
    resetBattleCounters();
    HealPlayer();
    state.battleTurnHandler.battleSongIsPlaying = false;
    // Has to run before itemQuantities is reset below, since it copies those counts into the
    // carried slots.
    SavePlayerData();
    DataSaveManager::SaveData(engine());
    state.playerMenuManager.itemQuantities.reset();
    // Set before the transition starts, because the transition tests it when deciding whether a
    // cutscene follows.
    state.levelManager.levelWon = true;
    startRoutine(OverworldTransition());
}

// Called after a level-up is prepared and after each stat press, so a level that brings no points,
// or a player already at every maximum, gets the continue control straight away.
void PostBattleManager::offerContinue() {
    CombatManagerValues& combat = processState(engine()).combatManager;
    // Points that no stat can take any more are let go, so the player is never held in the window.
    const PlayerStateManager* player = combatFSM->activePlayer;
    if (combat.currLevelRaiseStatCount > 0 && player && everyStatAtMaximum(*player->player)) {
        combat.currLevelRaiseStatCount = 0;
        if (combatFSM->gui)
            combatFSM->gui->RefreshLevelUpDisplay();
    }
    if (combat.currLevelRaiseStatCount > 0 || !combatFSM->gui)
        return;
    if (engine::GameObject* next = combatFSM->gui->levelUpWindow.continueButton)
        next->setActive(true);
}

void PostBattleManager::BoostStat(const std::string& stat) {
    if (!combatFSM->activePlayer)
        return;
    CombatManagerValues& combat = processState(engine()).combatManager;
    PlayerStats& p = *combatFSM->activePlayer->player;
    if (combat.currLevelRaiseStatCount > 0) {
        // A point is spent only when the stat really rises. With two points left and strength at 9
        // of 10, the first "str" gives 10 and leaves one point; a second changes nothing. An
        // unknown name spends nothing either.
        auto raise = [&](int& curr, int max) {
            if (curr < max) {
                curr += 1;
                combat.currLevelRaiseStatCount -= 1;
            }
        };
        if (stat == "str")
            raise(p.currStr, p.maxStr);
        else if (stat == "def")
            raise(p.currDef, p.maxDef);
        else if (stat == "mag")
            raise(p.currMag, p.maxMag);
        else if (stat == "res")
            raise(p.currRes, p.maxRes);
        if (combatFSM->gui)
            combatFSM->gui->RefreshLevelUpDisplay();
    }
    offerContinue();
}

// Runs when a battle is completed, quit or restarted. Besides filling health and mana it drops the
// shield, status, crimson gauge and stat multipliers, so none of them carries over into the next
// fight.
void PostBattleManager::HealPlayer() {
    if (!combatFSM->activePlayer)
        return;
    PlayerStats& p = *combatFSM->activePlayer->player;
    p.currHP = p.maxHP;
    p.strMod = 1.0f;
    p.defMod = 1.0f;
    p.currMP = p.maxMP;
    p.isShielded = false;
    p.currShield = 0;
    p.inCrimsonState = false;
    p.playerStatus = StatusCondition::NONE;
    processState(engine()).battleTurnHandler.playerStatusTurnCount = 0;
    p.crimsonGauge = 0;
}

void PostBattleManager::SavePlayerData() {
    ProcessState& state = processState(engine());
    const PlayerMenuManager* menu = combatFSM->playerMenu;
    auto& carried = state.tempData.tempBattleItemList;
    if (!menu || !carried)
        return;
    const auto& counts = state.playerMenuManager.itemQuantities;
    // Only the slots the battle carried: the reserve behind them stays as it is.
    for (size_t i = 0; i < menu->playerItemlist.size(); ++i) {
        BattleItemInv slot = menu->playerItemlist[i];
        // A slot with no matching count keeps the quantity it has in the menu's list.
        if (counts && i < counts->size())
            slot.quantity = (*counts)[i];
        // Slots are matched by position. When the battle's list is longer than the carried one,
        // the extra slots are appended in order: with 2 carried and 3 in battle, slots 0 and 1 are
        // replaced and slot 2 is added.
        if (i < carried->size())
            (*carried)[i] = slot;
        else
            carried->push_back(slot);
    }
}

engine::Routine PostBattleManager::OverworldTransition() {
    ProcessState& state = processState(engine());
    state.transitionFade.fadeIn = false;
    if (combatFSM->gui)
        combatFSM->gui->HidePlayerGUI();
    co_await engine::wait(state.transitionFade.transitionWaitTime);

    BattleTurnHandler& turn = state.battleTurnHandler;
    turn.currentSongId = 0;
    // A node whose cutscene could not be read goes back to the map instead.
    const bool cutscene = turn.playCutsceneAfter && state.levelManager.levelWon && turn.postBattleCutscene;
    // Without a cutscene the map's song starts. With one, the song changes only when its first
    // line asks for it; otherwise the current song plays on.
    if (!cutscene) {
        switchSong(engine(), kWorldMapSong);
    } else if (!turn.postBattleCutscene->dialogueList.empty()) {
        // The cutscene's first line does not switch the song itself: its song starts here.
        const CutsceneSequence::CharacterDialogue& first = turn.postBattleCutscene->dialogueList.front();
        if (first.changeSong)
            switchSong(engine(), first.newSongIndex);
    }
    // Leaves time for a song switch to fade before the scene is replaced. The wait is the same
    // when no song was switched.
    co_await engine::wait(MusicManagerScript::kSwitchFadeSeconds);

    // Handed over just before the load, so the cutscene scene finds it when it starts.
    if (cutscene)
        state.cutsceneHandler.currentCutscene = turn.postBattleCutscene;
    engine().loadScene(cutscene ? "Cutscene" : "Overworld");
}

engine::Routine PostBattleManager::HandleLoseState() {
    co_await engine::wait(1.0);

    hideShields();
    if (combatFSM->enemyRageFX)
        combatFSM->enemyRageFX->setActive(false);
    switchSong(engine(), kDefeatSong);
    if (combatFSM->gui)
        combatFSM->gui->HandleLoseStateGUI();
}

void PostBattleManager::QuitBattle() {
    // Completing, quitting and restarting share this flag, so a second press during the
    // transition's waits cannot start another way out.
    if (leaving || !combatFSM->activePlayer)
        return;
    leaving = true;
    ProcessState& state = processState(engine());
    SoundManagerScript::PlaySound(engine(), "button1");
    resetBattleCounters();
    // What this encounter's enemies gave is taken back.
    combatFSM->activePlayer->player->currentExp = state.combatGUIManager.expGuiValue;
    HealPlayer();
    state.battleTurnHandler.battleSongIsPlaying = false;
    // The carried slots still hold their counts from before the battle: the items used come back.
    state.playerMenuManager.itemQuantities.reset();
    startRoutine(OverworldTransition());
}

void PostBattleManager::RestartBattle() {
    if (leaving || !combatFSM->activePlayer)
        return;
    leaving = true;
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;
    resetBattleCounters();
    combatFSM->activePlayer->player->currentExp = state.combatGUIManager.expGuiValue;
    // Back to the first enemy of the encounter, since HandleNewEnemySpawn raises this number by
    // one for each enemy that falls with more to come.
    turn.currentEnemyId = 0;
    HealPlayer();
    // Either the battle song starts again right away, or the music is switched to no song and
    // marked as not playing.
    if (turn.playSongInstantly) {
        turn.currentSongId = turn.battleSongId;
        switchSong(engine(), turn.battleSongId);
    } else {
        turn.currentSongId = kNoSong;
        switchSong(engine(), kNoSong);
        turn.battleSongIsPlaying = false;
    }
    // itemQuantities stays: what was used in the failed attempt stays used.
    if (const auto index = engine().sceneIndex(engine().activeSceneName()))
        engine().loadSceneAsync(*index);
}

} // namespace game
