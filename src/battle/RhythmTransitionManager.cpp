/*
 * Moves the battle into the rhythm stage and back out. chosenSkill resolves the selected menu
 * slot; HandleRhythmNotes copies that move's note numbers to the spawner and to ProcessState, and
 * showMoveBanner uses the same lookup for the name. RhythmTransition runs as a routine over
 * several frames and activates the stage objects last, and RhythmStageEnded picks the next battle
 * state and deactivates them. All of it relies on combatFSM, which onStart takes from the same
 * object.
 */
#include "battle/RhythmTransitionManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/EnemyStateManager.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "world/ProcessState.h"

namespace game {

void RhythmTransitionManager::onStart() {
    combatFSM = getComponent<CombatStateMachine>();
}

// The result points into the move template's own record, so it is valid only as long as that
// template. name must not be null; it is written only on success and otherwise keeps its old text.
const BaseSkill* RhythmTransitionManager::chosenSkill(std::string* name) const {
    const PlayerMenuManager* menu = combatFSM ? combatFSM->playerMenu : nullptr;
    if (!menu)
        return nullptr;
    const CombatManagerValues& choice = processState(engine()).combatManager;
    // A list of 3 accepts indexes 0 to 2; -1 or 3 gives nullptr, which the cases below treat like
    // an empty slot.
    const auto pick = [](const std::vector<const MoveTemplate*>& list, int index) -> const MoveTemplate* {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                      : nullptr;
    };
    switch (choice.currentMoveType) {
    case MoveType::ATTACK:
        if (const MoveTemplate* move = pick(menu->playerAttackList, choice.selectedAttackId);
            move && move->attack) {
            *name = move->attack->attackStats.attackName;
            return &move->attack->attackStats;
        }
        break;
    case MoveType::SHIELD:
        if (const MoveTemplate* move = pick(menu->playerShieldList, choice.selectedShieldId);
            move && move->shield) {
            *name = move->shield->shieldStats.shieldName;
            return &move->shield->shieldStats;
        }
        break;
    case MoveType::SPELL:
        if (const MoveTemplate* move = pick(menu->playerSpellList, choice.selectedSpellId);
            move && move->spell) {
            *name = move->spell->spellStats.spellName;
            return &move->spell->spellStats;
        }
        break;
    // An item has no note counts to play, so it ends in nullptr like an empty slot.
    case MoveType::ITEM:
        break;
    }
    return nullptr;
}

void RhythmTransitionManager::HandleRhythmNotes() {
    std::string name;
    const BaseSkill* skill = chosenSkill(&name);
    // Both are checked before anything is written, so a failure leaves the spawner and the counts
    // as they were.
    if (!skill || !noteGenerator) {
        engine().log().error(!skill ? "RhythmTransitionManager: the chosen move is not in the player's menus"
                                    : "RhythmTransitionManager: no note spawner set");
        return;
    }
    // A move with 4 minimum and 6 combo notes puts 10 on the spawner. ProcessState keeps the 4 and
    // the 6 apart, because hits are counted against the minimum first and as combo afterwards.
    noteGenerator->numberOfNotes = skill->minimumNoteReq + skill->comboNoteAmount;
    NoteGeneratorValues& counts = processState(engine()).noteGenerator;
    counts.prerequisiteNoteCount = 0;
    counts.comboNoteCount = 0;
    counts.minNoteReq = skill->minimumNoteReq;
    counts.comboNoteNo = skill->comboNoteAmount;
}

void RhythmTransitionManager::showMoveBanner() {
    engine::GameObject* banner = combatFSM->playerMoveIndicator;
    if (!banner)
        return;
    banner->setActive(true);
    std::string moveName;
    // The returned record is not needed here. If the lookup fails, moveName stays empty and the
    // banner shows no move name.
    chosenSkill(&moveName);
    const MoveBannerTexts& texts = combatFSM->playerMoveTexts;
    if (texts.moveName)
        texts.moveName->text = moveName;
    if (texts.userName)
        texts.userName->text = combatFSM->activePlayer && combatFSM->activePlayer->player
                                   ? combatFSM->activePlayer->player->playerName
                                   : "";
    banner->setParent(engine().find("Canvas"), false);
    if (auto* widget = banner->getComponent<engine::Widget>())
        widget->sortingOverride = kBannerLayer;
}

// Each co_await gives control back to the engine, so what follows runs in a later frame. The
// player pointer is read once at the start and used again after the banner wait, so the figure has
// to outlive that wait.
engine::Routine RhythmTransitionManager::RhythmTransition() {
    if (!combatFSM)
        co_return;
    PlayerStateManager* activePlayer = combatFSM->activePlayer;
    EnemyStateManager* activeEnemy = combatFSM->activeEnemy;
    combatFSM->toCrimsonDecrease = false;
    if (combatFSM->gui)
        combatFSM->gui->HidePlayerGUI();
    // The shields stay in the records; the next turn start shows them again.
    if (activePlayer && activePlayer->shield)
        activePlayer->shield->setActive(false);
    if (activeEnemy && activeEnemy->shield)
        activeEnemy->shield->setActive(false);
    showMoveBanner();

    co_await engine::wait(kBannerSeconds);
    if (auto* anim = activePlayer ? activePlayer->getComponent<engine::Animator>() : nullptr)
        anim->setTrigger("EngageMove");

    BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    MusicManagerScript* music = combatFSM->musicManagerScript;
    // Taken before currentSongId is overwritten below. With currentSongId 1 and battleSongId 4 the
    // song is switched, the id becomes 4 and the fade is waited for; on the next move the ids
    // agree and the wait is skipped. A switch can still happen then, if the music manager itself
    // is on another song.
    const bool firstMoveWithoutSong = turn.currentSongId != turn.battleSongId;
    if (music && (music->currentSong != turn.battleSongId || firstMoveWithoutSong))
        music->SwitchSong(turn.battleSongId);
    if (firstMoveWithoutSong) {
        turn.currentSongId = turn.battleSongId;
        co_await engine::wait(kSongFadeSeconds);
        if (music) {
            // The switch ends in this same frame; make sure it has, whichever runs first.
            co_await engine::waitUntil(
                [music] { return !processState(music->engine()).musicManagerScript.musicFade; });
            if (engine::AudioSource* track = music->currentTrack())
                track->stop();
            // The note spawner starts the battle song with the first notes.
            music->musicTrigger = false;
        }
    }

    // Switched on last, so notes cannot begin before the banner, the engage trigger and the song
    // change are done: at least 1.5 seconds after the start, or 2.2 when the song changes.
    if (combatFSM->rhythmStageObject)
        combatFSM->rhythmStageObject->setActive(true);
    if (combatFSM->rhythmGameControllers)
        combatFSM->rhythmGameControllers->setActive(true);
}

void RhythmTransitionManager::RhythmStageEnded() {
    if (!combatFSM)
        return;
    CombatStateMachine& battle = *combatFSM;
    // HandleEnemyDown is asked first, and the enemy gets its turn only when it returns false. On
    // true no state is chosen here.
    if (!battle.HandleEnemyDown())
        battle.ChangeState(*battle.m_enemyTurnState);
    // Cleared so the damage of this move is not carried into the total of the next.
    if (battle.activePlayer)
        battle.activePlayer->totalDamage = 0;
    if (battle.rhythmStageObject)
        battle.rhythmStageObject->setActive(false);
    if (battle.rhythmGameControllers)
        battle.rhythmGameControllers->setActive(false);
}

} // namespace game
