#pragma once

#include "combat/Enumerations.h"
#include "combat/enemyMoves.h"

#include <array>
#include <optional>
#include <vector>

// How an enemy decides, as pure functions of what it can see: its state from the turn and its hit
// points, its personality's tables, and which of its moves are resting.
namespace game::EnemyMoveRules {

// FIRSTTURN, NORMAL, MIDHP or LOWHP; the previous state stands before the first turn.
EnemyAIstate aiState(int turnCount, int currHP, int maxHP, EnemyAIstate previous);

// Everything a choice of move type depends on.
struct Situation {
    Type enemyType = Type::OFFENSIVE;
    bool isShielded = false;
    int currShield = 0;
    int maxShield = 0;
    // Uniform 0..99.
    int roll = 0;
    // What the player chose this turn.
    MoveType playerMove = MoveType::ATTACK;
    // Some shield is off cooldown.
    bool shieldAvailable = false;
    // Some spell of that type is off cooldown, by SpellType value.
    std::array<bool, 7> spellTypeAvailable{};
    // Some attack off cooldown would deal at least the player's remaining hit points.
    bool finishingBlow = false;

    bool spellAvailable() const;
    bool spellTypeIsAvailable(SpellType type) const;
};

struct Choice {
    MoveType moveType = MoveType::ATTACK;
    // NONE when the choice has no preference.
    SpellType chosenSpellType = SpellType::NONE;
    friend bool operator==(const Choice&, const Choice&) = default;
};

// The personality's table for the state, then the finishing blow, which overrides it.
Choice moveType(EnemyAIstate state, const Situation& situation);

// A move is available when its entry has one and its counter is 0.
bool available(const std::vector<enemyMoves>& list, const std::vector<int>& counters, size_t index);

// The strongest available attack; the strongest piercing one when the player is shielded and one
// pierces. Ties go to the earlier entry. Nothing when every attack rests.
std::optional<size_t> selectAttack(const std::vector<enemyMoves>& list, const std::vector<int>& counters,
                                   bool playerShielded);
// The available shield with the highest power, earlier on ties.
std::optional<size_t> selectShield(const std::vector<enemyMoves>& list, const std::vector<int>& counters);
// The first available spell of the preferred type, else the first available spell.
std::optional<size_t> selectSpell(const std::vector<enemyMoves>& list, const std::vector<int>& counters,
                                  SpellType chosenSpellType);

// Fresh rest counters for a list: moveCooldown where the entry starts resting, else 0.
std::vector<int> startingCounters(const std::vector<enemyMoves>& list);
// One enemy turn passes: every positive counter of an entry with a move drops by 1.
void coolDown(const std::vector<enemyMoves>& list, std::vector<int>& counters);
// The move at index was used: it rests moveCooldown turns after the next countdown.
void rest(const std::vector<enemyMoves>& list, std::vector<int>& counters, size_t index);

} // namespace game::EnemyMoveRules
