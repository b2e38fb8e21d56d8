/*
 * Decides an enemy's turn in two steps: HandleSelectMoveType settles the kind of move, then the
 * matching selection method picks one and sets it resting. The kind must be chosen before a spell
 * is selected, because the preferred spell type is remembered in between. Rest counters live in
 * the process state, not in the component, and are reached through cooldowns, which builds or
 * resizes them first. The decisions themselves are made by EnemyMoveRules from values gathered
 * here.
 */
#include "combat/EnemyMoveHandler.h"

#include "combat/ActiveUnits.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "combat/StatCalculator.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

namespace game {

namespace {

bool anyAvailable(const std::vector<enemyMoves>& list, const std::vector<int>& counters) {
    for (size_t i = 0; i < list.size(); ++i)
        if (EnemyMoveRules::available(list, counters, i))
            return true;
    return false;
}

} // namespace

void EnemyMoveHandler::onStart() {
    // Called for its side effect, so that the counters exist from the start.
    cooldowns();
}

// Returns references into the process state. They must not be kept past a discard of the counters,
// which destroys the vectors behind them.
EnemyMoveHandler::Counters EnemyMoveHandler::cooldowns() {
    EnemyMoveHandlerValues& values = processState(engine()).enemyMoveHandler;
    // Counters that already exist keep their values. For a list of three moves, {2, 0} becomes {2,
    // 0, 0}, so the added entry is ready at once; surplus entries are cut off.
    auto build = [](std::optional<std::vector<int>>& counters, const std::vector<enemyMoves>& list) {
        if (!counters)
            counters = EnemyMoveRules::startingCounters(list);
        // Counters made for another enemy's lists would name the wrong moves.
        counters->resize(list.size(), 0);
    };
    build(values.attackCooldowns, enemyAttackList);
    build(values.shieldCooldowns, enemyShieldList);
    build(values.spellCooldowns, enemySpellList);
    return {*values.attackCooldowns, *values.shieldCooldowns, *values.spellCooldowns};
}

EnemyStateManager* EnemyMoveHandler::unit() {
    EnemyStateManager* u = getComponent<EnemyStateManager>();
    if (!u)
        engine().log().error("EnemyMoveHandler on \"" + gameObject().name() +
                             "\" has no EnemyStateManager beside it");
    return u;
}

PlayerStateManager* EnemyMoveHandler::activePlayer() const {
    // Null before units is set, so callers have to cope without a player.
    return units ? units->activePlayer : nullptr;
}

MoveType EnemyMoveHandler::HandleSelectMoveType() {
    EnemyStateManager* u = unit();
    if (!u)
        return MoveType::ATTACK;
    const EnemyStats& e = u->enemy;
    // These copies must be refreshed before situation runs, since it reads them rather than the
    // unit's stats.
    currShield = e.currShield;
    maxShield = e.maxShield;
    // The old state is passed in because it is kept when neither hit points nor turn count decide.
    currentAIstate = EnemyMoveRules::aiState(processState(engine()).battleTurnHandler.turnCount, e.currHP,
                                             e.maxHP, currentAIstate);
    const EnemyMoveRules::Choice choice =
        EnemyMoveRules::moveType(currentAIstate, situation(*u, activePlayer()));
    // Kept for HandleSpellSelection, which runs as a separate call.
    chosenSpellType = choice.chosenSpellType;
    return choice.moveType;
}

EnemyMoveRules::Situation EnemyMoveHandler::situation(const EnemyStateManager& u,
                                                      PlayerStateManager* player) {
    EnemyMoveRules::Situation s;
    s.enemyType = u.enemy.enemyType;
    s.isShielded = u.enemy.isShielded;
    s.currShield = currShield;
    s.maxShield = maxShield;
    // Drawn once per decision, even when a finishing blow will overrule it.
    s.roll = engine().random().range(0, 99);
    s.playerMove = processState(engine()).combatManager.currentMoveType;
    s.shieldAvailable = CheckShieldAvailability();
    // The array index is the numeric value of the SpellType, the same mapping spellTypeIsAvailable
    // uses.
    for (size_t type = 0; type < s.spellTypeAvailable.size(); ++type)
        s.spellTypeAvailable[type] = CheckSpellTypeAvailability(static_cast<SpellType>(type));
    s.finishingBlow = finishingBlow(u, player);
    return s;
}

// Tells whether some ready attack would use up the player's remaining hit points; damage equal to
// currHP is enough. It answers only yes or no, and the attack itself is picked later by
// HandleAttackSelection.
bool EnemyMoveHandler::finishingBlow(const EnemyStateManager& u, PlayerStateManager* player) {
    if (!player || !player->player || !u.statCalculator)
        return false;
    const std::vector<int>& counters = cooldowns().attacks;
    for (size_t i = 0; i < enemyAttackList.size(); ++i) {
        const enemyMoves& entry = enemyAttackList[i];
        if (!entry.move || !entry.move->attack)
            continue;
        // The raw figure: unclamped when the player is shielded.
        const int damage = u.statCalculator->handleEnemyAttack(*entry.move->attack);
        if (damage >= player->player->currHP && i < counters.size() && counters[i] == 0)
            return true;
    }
    return false;
}

// The counters must belong to the same list, as one index serves both. The move starts resting as
// it is picked, so asking again can give a different move.
const MoveTemplate* EnemyMoveHandler::pick(const std::vector<enemyMoves>& list, std::vector<int>& counters,
                                           std::optional<size_t> index) {
    if (!index)
        return nullptr;
    EnemyMoveRules::rest(list, counters, *index);
    return list[*index].move;
}

const MoveTemplate* EnemyMoveHandler::HandleAttackSelection() {
    const PlayerStateManager* player = activePlayer();
    // Without an active player the enemy chooses as if against an unshielded one.
    const bool playerShielded = player && player->player && player->player->isShielded;
    std::vector<int>& counters = cooldowns().attacks;
    return pick(enemyAttackList, counters,
                EnemyMoveRules::selectAttack(enemyAttackList, counters, playerShielded));
}

const MoveTemplate* EnemyMoveHandler::HandleShieldSelection() {
    std::vector<int>& counters = cooldowns().shields;
    return pick(enemyShieldList, counters, EnemyMoveRules::selectShield(enemyShieldList, counters));
}

const MoveTemplate* EnemyMoveHandler::HandleSpellSelection() {
    std::vector<int>& counters = cooldowns().spells;
    return pick(enemySpellList, counters,
                EnemyMoveRules::selectSpell(enemySpellList, counters, chosenSpellType));
}

bool EnemyMoveHandler::CheckShieldAvailability() {
    return anyAvailable(enemyShieldList, cooldowns().shields);
}

bool EnemyMoveHandler::CheckSpellAvailability() {
    return anyAvailable(enemySpellList, cooldowns().spells);
}

// The null test inside available comes first, which is what allows entry.move to be dereferenced
// after it.
bool EnemyMoveHandler::CheckSpellTypeAvailability(SpellType type) {
    const std::vector<int>& counters = cooldowns().spells;
    for (size_t i = 0; i < enemySpellList.size(); ++i)
        if (EnemyMoveRules::available(enemySpellList, counters, i) && enemySpellList[i].move->spell &&
            enemySpellList[i].move->spell->spellStats.spellType == type)
            return true;
    return false;
}

// Move kinds cool down together, whichever one the enemy used.
void EnemyMoveHandler::EnemyMoveCDUpdater() {
    const Counters counters = cooldowns();
    EnemyMoveRules::coolDown(enemyAttackList, counters.attacks);
    EnemyMoveRules::coolDown(enemyShieldList, counters.shields);
    EnemyMoveRules::coolDown(enemySpellList, counters.spells);
}

} // namespace game
