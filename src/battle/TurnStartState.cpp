/*
 * Prepares a player turn from the shared battle state. Enter brings gauges, status icons, shields
 * and rage up to date, raises toSpawnIndicator and starts PreparePlayerTurn; Execute waits until
 * that flag is down and then calls GainMana. A turnCount of 0 marks the battle's first turn and
 * newEnemySpawnTurn a fresh opponent. The player unit is required, while enemy steps are skipped
 * when there is none.
 */
#include "battle/TurnStartState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/ProcessState.h"

namespace game {

void TurnStartState::Enter() {
    CombatStateMachine& c = *m_combat;
    if (!c.activePlayer) {
        c.engine().log().error("turn start: the battle has no player unit");
        return;
    }
    ProcessState& state = processState(c.engine());
    BattleTurnHandler& turn = state.battleTurnHandler;
    CombatManagerValues& combat = state.combatManager;
    PlayerStats& p = *c.activePlayer->player;
    EnemyStats* e = c.activeEnemy ? &c.activeEnemy->enemy : nullptr;
    const bool firstTurn = turn.turnCount == 0;

    // The gain is counted from this battle's start, not from the last move of the one before.
    if (firstTurn)
        turn.currCrimsonGauge = turn.prevTurnCrimsonGauge = p.crimsonGauge;
    // Rage is loaded only when an enemy is new. In between, RhythmScoring adds 5 to enemyCurrRage
    // per miss, and loading it every turn would throw that away.
    if (e && (firstTurn || combat.newEnemySpawnTurn)) {
        turn.enemyCurrRage = e->currRage;
        turn.enemyMaxRage = e->maxRage;
    }

    // Undoes a CRIT left by the last move, which RhythmScoring::criticalUnderway would otherwise
    // still report.
    c.activePlayer->moveState = MoveStates::NORMAL;

    if (turn.playerStatusTurnCount > 0)
        c.gui->ShowStatusIcon(c.gui->playerGUI, p.playerStatus);
    if (e && turn.enemyStatusTurnCount > 0)
        c.gui->ShowStatusIcon(c.gui->enemyGUI, e->enemyStatus);

    if (firstTurn) {
        if (auto* animation = c.activePlayer->gameObject().getComponentInChildren<engine::Animator>())
            animation->setTrigger("Intro");
        c.gui->UpdateCrimsonGauge();
        state.combatGUIManager.expGuiValue = p.currentExp;
    }

    // With a maximum of 20, a shared rage of 20 sets the trigger and 19 does not. An enemy already
    // in rage mode does not set it again.
    if (e && turn.enemyCurrRage >= e->maxRage && !e->inRageMode)
        c.rageModeTrigger = true;

    c.currCrimsonDropTime = c.crimsonDropTime;

    if (p.isShielded && c.activePlayer->shield)
        c.activePlayer->shield->setActive(true);
    if (e && e->isShielded && c.activeEnemy->shield)
        c.activeEnemy->shield->setActive(true);

    if (e && e->inRageMode && c.enemyRageFX)
        c.enemyRageFX->setActive(true);

    // First turn against the next enemy of an encounter.
    if (turn.turnCount > 0 && combat.newEnemySpawnTurn) {
        c.playerMenu->colourMoveButtons(p.currMP);
        if (auto* mana = c.gui->manaGauge ? c.gui->manaGauge->getComponent<engine::Slider>() : nullptr)
            c.gui->SetManaText(mana->value());
        // Cleared only now because the rage loading above tests it too; left set, it would reload
        // the enemy's rage every turn.
        combat.newEnemySpawnTurn = false;
    }

    // Raised before the routine starts: if the routine lowered it straight away, raising it
    // afterwards would hold Execute back.
    c.toSpawnIndicator = true;
    c.startRoutine(c.PreparePlayerTurn());
}

void TurnStartState::Execute() {
    if (m_combat->toSpawnIndicator)
        return;
    // Raised again so that GainMana is called once and not on every further Execute.
    m_combat->toSpawnIndicator = true;
    m_combat->GainMana();
}

} // namespace game
