/*
 * Gathers the inputs of the battle formulas from the current units and the blackboard, calls the
 * matching function of DamageFormulas and passes the number back. Each operation first fetches its
 * units through playerUnit or bothUnits, which log a warning when one is missing, and then falls
 * back to a plain value instead of failing. Attack calculations also leave their element flags on
 * the attacking unit.
 */
#include "combat/StatCalculator.h"

#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "rhythm/NoteGenerator.h"
#include "world/ProcessState.h"

namespace game {

using namespace DamageFormulas;

namespace {

// A template because the player and enemy classes each carry these two flags.
template <class Unit> void setFlags(Unit& unit, const ElementWeighing& weighing) {
    unit.effectiveAttack = weighing.effectiveAttack;
    unit.resistedAttack = weighing.resistedAttack;
}

} // namespace

void StatCalculator::onCreate() {
    // Replaces the default tuning set by the member's initialiser, which would otherwise stay in
    // use for every calculation.
    multipliers = StatusMultipliers::copiedFrom(processState(engine()).statusHandler);
}

int StatCalculator::handlePlayerAttack(const AttackStats& attack) {
    const auto units = bothUnits("handlePlayerAttack");
    if (!units)
        return 0;
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    const ProcessState& state = processState(engine());
    // The move type, critical flag and earlier gauge come from the blackboard, so they must be set
    // before the hit is computed. Without a note generator the hit counts 0 notes.
    const HitResult hit =
        playerHitDamage({.attack = attack.attackStats,
                         .player = *p.player,
                         .enemy = e.enemy,
                         .currentMoveType = state.combatManager.currentMoveType,
                         .criticalMove = state.combatManager.criticalMove,
                         .prevTurnCrimsonGauge = state.battleTurnHandler.prevTurnCrimsonGauge,
                         .moveState = p.moveState,
                         .perfectInput = p.perfectInput,
                         .numberOfNotes = noteGenerator ? noteGenerator->numberOfNotes : 0},
                        multipliers);
    // Unlike the enemy's flags, the player's are overwritten by every hit.
    setFlags(p, hit.weighing);
    return hit.damage;
}

int StatCalculator::handleEnemyAttack(const AttackStats& attack) {
    const auto units = bothUnits("handleEnemyAttack");
    if (!units)
        return 0;
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    const HitResult hit = enemyHitDamage(attack.attackStats, e.enemy, *p.player, multipliers);
    // The enemy's flags describe its last hit on a shield; other hits leave them.
    if (hit.weighed)
        setFlags(e, hit.weighing);
    return hit.damage;
}

int StatCalculator::handlePlayerAttackElement(const AttackStats& attack, float rawDamage) {
    const auto units = bothUnits("handlePlayerAttackElement");
    // With a unit missing, the damage is returned without element weighing and the flags keep
    // their last values.
    if (!units)
        return nearest(rawDamage);
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    const ElementWeighing weighing = weighElement(attack.attackStats.attackElement, e.enemy.enemyElement);
    setFlags(p, weighing);
    return weigh(weighing, rawDamage);
}

int StatCalculator::handleEnemyAttackElement(const AttackStats& attack, float rawDamage) {
    const auto units = bothUnits("handleEnemyAttackElement");
    if (!units)
        return nearest(rawDamage);
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    // The enemy's element attack is weighed against the element of the player's shield, while the
    // player's is weighed against the enemy's own element.
    const ElementWeighing weighing =
        weighElement(attack.attackStats.attackElement, p.player->playerShieldElement);
    setFlags(e, weighing);
    return weigh(weighing, rawDamage);
}

int StatCalculator::HandlePlayerStatusDamage(int damage) {
    const auto units = bothUnits("HandlePlayerStatusDamage");
    if (!units)
        return damage;
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    // The player's status goes first here and the enemy's first in HandleEnemyStatusDamage;
    // swapping them would exchange the roles of the two units.
    return statusDamage(damage, p.player->playerStatus, e.enemy.enemyStatus, multipliers);
}

int StatCalculator::HandleEnemyStatusDamage(int damage) {
    const auto units = bothUnits("HandleEnemyStatusDamage");
    if (!units)
        return damage;
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    return statusDamage(damage, e.enemy.enemyStatus, p.player->playerStatus, multipliers);
}

int StatCalculator::HandleExpGain() {
    const auto units = bothUnits("HandleExpGain");
    if (!units)
        return 0;
    PlayerStateManager& p = units->player;
    EnemyStateManager& e = units->enemy;
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    // Uses the turn count and gauge as they stand at the call, so it must run before either is
    // reset for another battle.
    return expGain(turn.turnCount, turn.currCrimsonGauge, e.enemy.level, p.player->level, e.enemy.enemyExp);
}

int StatCalculator::GetExpRequirement() {
    PlayerStateManager* p = playerUnit("GetExpRequirement");
    if (!p)
        return expRequirement(0);
    // Without a player the requirement is worked out for level 0, so callers still get a number
    // from the formula.
    return expRequirement(p->player->level);
}

void StatCalculator::LevelUp() {
    PlayerStateManager* p = playerUnit("LevelUp");
    if (!p)
        return;
    // The levels gained are added to the count, so several calls accumulate until something else
    // resets it.
    processState(engine()).combatManager.levelUpCount += levelUp(*p->player);
}

PlayerStateManager* StatCalculator::playerUnit(const char* operation) {
    PlayerStateManager* p = units ? units->activePlayer : nullptr;
    // The record is checked along with the unit, so callers can dereference player without a test
    // of their own.
    if (!p || !p->player) {
        report("player", operation);
        return nullptr;
    }
    return p;
}

std::optional<StatCalculator::Units> StatCalculator::bothUnits(const char* operation) {
    PlayerStateManager* p = playerUnit(operation);
    // The enemy is looked up even when the player is missing, so that both absences are logged in
    // one call.
    EnemyStateManager* e = units ? units->activeEnemy : nullptr;
    if (!e)
        report("enemy", operation);
    if (!p || !e)
        return std::nullopt;
    // Holds references to the units of this moment; since enemies are replaced, the result must
    // not be kept beyond the operation.
    return Units{*p, *e};
}

void StatCalculator::report(const char* missing, const char* operation) {
    engine().log().warning(std::string("StatCalculator.") + operation + ": no " + missing +
                           " unit on the scene; nothing is computed");
}

} // namespace game
