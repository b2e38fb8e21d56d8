/*
 * Turns each judged note into battle effects. noteJudged moves the shared gauges in ProcessState
 * first, then shows the label and branches: a hit goes to struck, which fills the move's
 * prerequisite count and after that the combo, while a miss goes to missed, which clears the
 * combo. The player and enemy are looked up through units on each call, and an absent unit,
 * animator or widget is skipped. The other listener methods answer the stage's questions about the
 * units and pass its end on to the battle.
 */
#include "battle/RhythmScoring.h"

#include "battle/RhythmTransitionManager.h"
#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/RhythmObjectPooling.h"
#include "rhythm/TapFeedback.h"
#include "world/ProcessState.h"

namespace game {

// A grade other than Perfect or Great leaves the switch and scores as a miss, so callers get a
// valid reference to a static constant for any grade.
const RhythmScoring::Scoring& RhythmScoring::scoringOf(Judgement::Grade grade) {
    switch (grade) {
    case Judgement::Grade::Perfect:
        return kPerfect;
    case Judgement::Grade::Great:
        return kGreat;
    case Judgement::Grade::Miss:
        break;
    }
    return kMiss;
}

PlayerStateManager* RhythmScoring::activePlayer() const {
    return units ? units->activePlayer : nullptr;
}

EnemyStateManager* RhythmScoring::activeEnemy() const {
    return units ? units->activeEnemy : nullptr;
}

void RhythmScoring::noteJudged(const Judgement& judgement) {
    ProcessState& state = processState(engine());
    const Scoring& scoring = scoringOf(judgement.grade);
    // The worth is signed: from a gauge of 10, a Perfect leaves 12, a Great 11 and a Miss 7. The
    // player follows only after the change, so it can read the new value.
    state.battleTurnHandler.currCrimsonGauge += scoring.crimson;
    if (PlayerStateManager* player = activePlayer())
        player->followCrimsonGauge();
    // Only a Miss carries rage (5), so hits leave both the enemy's rage and the charge flag alone.
    if (scoring.rage > 0) {
        state.battleTurnHandler.enemyCurrRage += scoring.rage;
        state.rageEnergy.charge = true;
    }
    DisplayPlayText(scoring.label);
    if (judgement.grade == Judgement::Grade::Miss) {
        missed();
    } else {
        TapFeedback::sound(engine(), judgement.grade == Judgement::Grade::Perfect);
        struck(judgement);
    }
}

// A tapped note charges the player's move; once the move's minimum is met every further note strikes.
void RhythmScoring::struck(const Judgement& judgement) {
    PlayerStateManager* player = activePlayer();
    engine::Animator* anim = playerAnimator();
    if (player) {
        player->perfectInput = judgement.grade == Judgement::Grade::Perfect;
        // ChargeMove fires on the first hit only, as later hits find isCharging set.
        // RhythmState::Exit clears it for the next move.
        if (!player->isCharging) {
            player->isCharging = true;
            if (anim) {
                anim->setTrigger("ChargeMove");
                // RhythmTransition set EngageMove before the stage opened; one still pending must
                // not play after the charge has begun.
                anim->resetTrigger("EngageMove");
            }
        }
    }
    // The start note of a battle only starts the song.
    if (!spawner || !spawner->songPlaying())
        return;

    ProcessState& state = processState(engine());
    NoteGeneratorValues& counts = state.noteGenerator;
    // With a minNoteReq of 4, hits one to four raise only the prerequisite count and the fifth is
    // the first to raise the combo. The test further down sees the updated count, so the fourth
    // hit already triggers Execute although it adds no combo.
    if (counts.prerequisiteNoteCount < counts.minNoteReq) {
        ++counts.prerequisiteNoteCount;
    } else {
        ++counts.comboNoteCount;
        Combo();
        if (comboCountUI && !comboCountUI->activeSelf())
            comboCountUI->setActive(true);
        if (comboCountText)
            comboCountText->text = "x " + std::to_string(state.comboCount.comboCountNumber);
    }
    if (counts.prerequisiteNoteCount >= counts.minNoteReq) {
        if (anim) {
            anim->resetTrigger("Execute");
            anim->setTrigger("Execute");
        }
        if (player && player->moveState == MoveStates::CHAIN && pool)
            if (engine::GameObject* fx = pool->GetPooledObjects("Music FX"))
                fx->setActive(true);
    }
}

// A miss parries, breaks the combo, and in a chain of strikes ends the stage.
void RhythmScoring::missed() {
    ProcessState& state = processState(engine());
    PlayerStateManager* player = activePlayer();
    if (engine::Animator* anim = playerAnimator()) {
        anim->resetTrigger("Parry");
        anim->setTrigger("Parry");
    }
    if (player)
        player->comboCount = 0;
    // Until the minimum is met, a miss costs the combo but the stage goes on. From then on a miss
    // during a CHAIN move cancels the remaining notes.
    const NoteGeneratorValues& counts = state.noteGenerator;
    if (counts.prerequisiteNoteCount >= counts.minNoteReq && player &&
        player->moveState == MoveStates::CHAIN && spawner)
        spawner->CancelRhythmGame();
    state.comboCount.comboCountNumber = 0;
}

// Two counters move together, the shared one shown on screen and the player's own; missed() sets
// both back to 0.
void RhythmScoring::Combo() {
    ++processState(engine()).comboCount.comboCountNumber;
    if (PlayerStateManager* player = activePlayer())
        ++player->comboCount;
}

// When the pool has no label to give, the note is still scored, just without text. The label is
// moved before it is activated, so it does not flash up at the place where it was last used.
void RhythmScoring::DisplayPlayText(const std::string& playTextName) {
    engine::GameObject* label = pool ? pool->GetPooledObjects(playTextName) : nullptr;
    if (!label)
        return;
    if (successTextPos)
        label->setWorldPosition(successTextPos->worldPosition());
    label->setActive(true);
}

// A unit that is absent counts as not down, so a stage without battle units gets false. Exactly 0
// hit points already counts as down.
bool RhythmScoring::unitDown() {
    const PlayerStateManager* player = activePlayer();
    const EnemyStateManager* enemy = activeEnemy();
    const bool playerDown = player && player->player && player->player->currHP <= 0;
    const bool enemyDown = enemy && enemy->enemy.currHP <= 0;
    return playerDown || enemyDown;
}

bool RhythmScoring::criticalUnderway() {
    const PlayerStateManager* player = activePlayer();
    return player && player->moveState == MoveStates::CRIT;
}

// Marks the move through moveState, which criticalUnderway reads back, so the state is set even
// when the player has no animator.
void RhythmScoring::criticalStrike() {
    if (PlayerStateManager* player = activePlayer())
        player->moveState = MoveStates::CRIT;
    if (engine::Animator* anim = playerAnimator()) {
        anim->resetTrigger("Crit");
        anim->setTrigger("Crit");
    }
}

// Drops triggers that were set but not yet consumed, so no strike queued by the last notes plays
// after the stage has stopped. Parry is not in the list, so one set by missed() stays pending.
void RhythmScoring::stageCancelled() {
    if (engine::Animator* anim = playerAnimator())
        for (const char* trigger : {"ChargeMove", "Crit", "Execute", "EngageMove"})
            anim->resetTrigger(trigger);
}

// Returns whether the turn was handed back. On true, RhythmStageEnded has already chosen the next
// battle state and switched the stage objects off; on false, only the Return animation was
// requested.
bool RhythmScoring::stageEnded() {
    if (engine::Animator* anim = playerAnimator())
        anim->setTrigger("Return");
    if (!battle) {
        engine().log().error("RhythmScoring: no battle to hand the turn back to");
        return false;
    }
    battle->RhythmStageEnded();
    return true;
}

engine::Animator* RhythmScoring::playerAnimator() const {
    PlayerStateManager* player = activePlayer();
    return player ? player->getComponent<engine::Animator>() : nullptr;
}

} // namespace game
