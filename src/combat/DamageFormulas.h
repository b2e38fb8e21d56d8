#pragma once

#include "combat/BaseAttack.h"
#include "combat/EnemyStats.h"
#include "combat/Enumerations.h"
#include "combat/PlayerStats.h"
#include "combat/StatusMultipliers.h"

// Every number that decides a battle, as pure functions of the records and values they read.
// Products are formed in single precision and turned into whole numbers by nearest().
namespace game::DamageFormulas {

// The nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN gives 0 and values beyond 32 bits saturate, so no input turns into a nonsense hit.
int nearest(float x);

// Strength and defence modifiers take part only within 0.25..4.
float clampModifier(float modifier);

// How an attack's element fares against the defending element.
struct ElementWeighing {
    float multiplier = 1.0f;
    bool effectiveAttack = false;
    bool resistedAttack = false;
};
ElementWeighing weighElement(Element attack, Element defending);
// nearest(raw x multiplier).
int weigh(const ElementWeighing& weighing, float raw);

// The attacker's status, then the defender's, scale damage d.
int statusDamage(int d, StatusCondition attacker, StatusCondition defender,
                 const StatusMultipliers& multipliers);

// (g - p + 100) / 100: scales spells and the player's shields, heals, buffs, debuffs and status turns.
float crimsonFactor(int crimsonGauge, int prevTurnCrimsonGauge);

// Damage of one chain hit: d shared across the stage's notes, at least 1 when d is, doubled after a
// perfect note. A stage without notes, or a move that needs all of them, shares over 1.
int chainHit(int d, float minSuccessRequirement, int numberOfNotes, bool perfectInput);

// Everything one player hit depends on.
struct PlayerHit {
    const BaseAttack& attack;
    const PlayerStats& player;
    const EnemyStats& enemy;
    MoveType currentMoveType = MoveType::ATTACK;
    bool criticalMove = false;
    int prevTurnCrimsonGauge = 0;
    MoveStates moveState = MoveStates::NORMAL;
    bool perfectInput = false;
    int numberOfNotes = 0;
};

struct HitResult {
    int damage = 0;
    // Whether the element was weighed; when it was not, the attacker's flags stay as they were.
    bool weighed = false;
    ElementWeighing weighing;
};

// Unclamped (possibly zero or negative) against a shielded enemy unless it is a spell; otherwise 0..currHP.
HitResult playerHitDamage(const PlayerHit& hit, const StatusMultipliers& multipliers);
// Unclamped against a shielded player; otherwise 0..currHP. The element counts only against a raised
// shield that the attack does not pierce.
HitResult enemyHitDamage(const BaseAttack& attack, const EnemyStats& enemy, const PlayerStats& player,
                         const StatusMultipliers& multipliers);

// Experience for a defeated enemy; never negative.
int expGain(int turnCount, int currCrimsonGauge, int enemyLevel, int playerLevel, ExpYield yield);
// Experience needed to leave the given level.
int expRequirement(int level);
// Raises the player's level while the experience suffices, below maxLevel; returns the levels gained.
int levelUp(PlayerStats& player);

} // namespace game::DamageFormulas
