/*
 * Turns the stats behind a hit into a whole-number damage figure, and experience into levels,
 * without keeping any state. Hits in both directions take the same path: attack power plus a stat
 * is scaled and, where it counts, weighed by element, the defending stat is subtracted, and
 * statuses scale what is left. Values are rounded at several points on the way rather than once at
 * the end, so merging or reordering steps changes results. Only levelUp writes to the record it is
 * given.
 */
#include "combat/DamageFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game::DamageFormulas {

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Whole-number sums and differences are formed wide and saturated, never wrapped.
int saturate(int64_t v) {
    return static_cast<int>(std::clamp(v, kIntMin, kIntMax));
}
// Adding in 64 bits keeps two large stats from overflowing; the float result is exact up to 2^24
// and may lose its last units beyond that.
float sum(int a, int b) {
    return static_cast<float>(int64_t{a} + b);
}
int difference(int a, int b) {
    return saturate(int64_t{a} - b);
}

// A hit on an unshielded target: never negative, never more than it has left.
int clampHit(int d, int currHP) {
    // The inner min comes first so that a negative currHP still ends at 0; std::clamp would then
    // have its bounds reversed, which is undefined.
    return std::max(0, std::min(d, currHP));
}

// Symmetric: FIRE against ICE counts the same as ICE against FIRE.
bool formsEffectivePair(Element a, Element b) {
    auto pair = [&](Element x, Element y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(Element::FIRE, Element::ICE) || pair(Element::WATER, Element::ENERGY) ||
           pair(Element::LIGHT, Element::DARKNESS) || pair(Element::NATURE, Element::WIND);
}

} // namespace

int nearest(float x) {
    // NaN fails both range checks below, and casting it to int would be undefined.
    if (std::isnan(x))
        return 0;
    // 2^31 is exact in single precision; everything from there on is out of range.
    if (x >= 2147483648.0f)
        return static_cast<int>(kIntMax);
    if (x < -2147483648.0f)
        return static_cast<int>(kIntMin);
    // Halves go to the even neighbour because nearbyint follows the current rounding mode, which
    // is to-nearest-even unless someone changes it.
    return static_cast<int>(std::nearbyint(x));
}

float clampModifier(float modifier) {
    return std::clamp(modifier, 0.25f, 4.0f);
}

ElementWeighing weighElement(Element attack, Element defending) {
    if (attack == defending)
        return {0.75f, false, true};
    if (formsEffectivePair(attack, defending))
        return {1.5f, true, false};
    return {};
}

// A raw 50 against the same element is 50 x 0.75 = 37.5, which becomes 38.
int weigh(const ElementWeighing& weighing, float raw) {
    return nearest(raw * weighing.multiplier);
}

// Each side contributes at most one multiplier, and d is rounded between the two. With both at
// 1.5, d = 5 becomes 7.5, then 8, then 12; one combined product would give 11.
int statusDamage(int d, StatusCondition attacker, StatusCondition defender, const StatusMultipliers& m) {
    if (attacker == StatusCondition::BERSERK)
        d = nearest(m.berserkAtkMultiplier * static_cast<float>(d));
    else if (attacker == StatusCondition::BURNED)
        d = nearest(m.burnAtkMultiplier * static_cast<float>(d));
    if (defender == StatusCondition::BERSERK)
        d = nearest(m.berserkDmgMultiplier * static_cast<float>(d));
    else if (defender == StatusCondition::POISONED)
        d = nearest(m.poisonDmgMultiplier * static_cast<float>(d));
    return d;
}

// An unchanged gauge gives 1, and a rise from 100 to 120 gives 1.2. A drop of more than 100 makes
// the factor negative.
float crimsonFactor(int crimsonGauge, int prevTurnCrimsonGauge) {
    return static_cast<float>(int64_t{crimsonGauge} - prevTurnCrimsonGauge + 100) / 100.0f;
}

int chainHit(int d, float minSuccessRequirement, int numberOfNotes, bool perfectInput) {
    float divisor = (1.0f - minSuccessRequirement) * static_cast<float>(numberOfNotes);
    // Zero (all notes required, or no notes) or a negative share would make the hit infinite or flip its
    // sign.
    if (!(divisor > 0.0f) || !std::isfinite(divisor))
        divisor = 1.0f;
    // With d = 30, a requirement of 0.5 and 10 notes, the divisor is 5 and each hit 6, or 12 when
    // perfect. With d = 3 the share of 0.6 is lifted to 1 before the doubling, so a perfect note
    // gives 2. Zero or negative damage is not lifted.
    float q = static_cast<float>(d) / divisor;
    if (q < 1.0f && d >= 1)
        q = 1.0f;
    return perfectInput ? nearest(q * 2.0f) : nearest(q);
}

HitResult playerHitDamage(const PlayerHit& hit, const StatusMultipliers& multipliers) {
    const BaseAttack& A = hit.attack;
    const PlayerStats& P = hit.player;
    const EnemyStats& E = hit.enemy;
    const bool k = hit.criticalMove;
    const bool spell = hit.currentMoveType == MoveType::SPELL;

    HitResult result;
    result.weighed = true;
    result.weighing = weighElement(A.attackElement, E.enemyElement);

    int d;
    // Spells are set against resistance and leave the strength and defence modifiers out. On a
    // shield the weighed power is halved and the crimson gauge plays no part: a neutral 51 becomes
    // 25.5, then 26, before currRes comes off.
    if (spell) {
        const float b = sum(A.attackPower, P.currMag);
        const int a = E.isShielded ? nearest(static_cast<float>(weigh(result.weighing, b)) * 0.5f)
                                   : weigh(result.weighing,
                                           crimsonFactor(P.crimsonGauge, hit.prevTurnCrimsonGauge) * b);
        d = difference(a, E.currRes);
    } else {
        // A critical hit ignores a raised enemy defence modifier, not a lowered one.
        float m = E.defMod;
        if (m > 1.0f && k)
            m = 1.0f;
        const int a = weigh(result.weighing, clampModifier(P.strMod) * sum(A.attackPower, P.currStr));
        const int r = nearest(clampModifier(m) * static_cast<float>(E.currDef));
        d = difference(a, r);
    }
    // From here spells and physical hits share the steps: status, then critical, then the split
    // over chain notes. The critical's 1.5 works on an already rounded figure, so 15 gives 22.5
    // and then 22.
    d = statusDamage(d, P.playerStatus, E.enemyStatus, multipliers);
    if (k)
        d = nearest(static_cast<float>(d) * 1.5f);
    if (hit.moveState == MoveStates::CHAIN)
        d = chainHit(d, A.minSuccessRequirement, hit.numberOfNotes, hit.perfectInput);

    // A physical hit on a shield is split between shield and hit points by the unit.
    result.damage = E.isShielded && !spell ? d : clampHit(d, E.currHP);
    return result;
}

HitResult enemyHitDamage(const BaseAttack& A, const EnemyStats& E, const PlayerStats& P,
                         const StatusMultipliers& multipliers) {
    HitResult result;
    float raw = clampModifier(E.strMod) * sum(A.attackPower, E.currStr);
    // When this is skipped, result.weighed stays false and the element changes nothing. A piercing
    // attack avoids only the weighing; the player's defence is still subtracted below.
    if (P.isShielded && !A.attackPierce) {
        result.weighed = true;
        result.weighing = weighElement(A.attackElement, P.playerShieldElement);
        raw = static_cast<float>(weigh(result.weighing, raw));
    }
    const int a = nearest(raw);
    const int r = nearest(clampModifier(P.defMod) * static_cast<float>(P.currDef));
    const int d = statusDamage(difference(a, r), E.enemyStatus, P.playerStatus, multipliers);
    // Depends on the shield alone, so a piercing hit on a shielded player is also returned
    // unclamped.
    result.damage = P.isShielded ? d : clampHit(d, P.currHP);
    return result;
}

int expGain(int turnCount, int currCrimsonGauge, int enemyLevel, int playerLevel, ExpYield yield) {
    // Both are at least 1 in a real battle; below that the powers and the level ratio would be infinite.
    const float T = static_cast<float>(std::max(turnCount, 1));
    const float Lp = static_cast<float>(std::max(playerLevel, 1));
    const float Le = static_cast<float>(enemyLevel);
    // A gauge of zero or less counts as 0.75, which keeps the product from vanishing or changing
    // sign.
    const float C = currCrimsonGauge >= 1 ? static_cast<float>(currCrimsonGauge) : 0.75f;
    // Quick wins pay more: G is about 2.25 after 1 turn, 1.03 after 10 and 0.82 after 20, and it
    // nears 0 as the turns mount.
    const float G = std::pow(1.5f, 2.0f / T) - std::pow(0.05f, 1.0f / (T / 10.0f));
    const float V = C * (Le / Lp) * G;
    int gain;
    switch (yield) {
    case ExpYield::LOW:
        gain = nearest(V * 0.75f);
        break;
    case ExpYield::MEDIUM:
        gain = nearest(V);
        break;
    case ExpYield::HIGH:
        gain = nearest(V * 1.5f);
        break;
    // A yield outside the three grades pays a flat 1, whatever the levels and turns.
    default:
        gain = 1;
        break;
    }
    return std::max(gain, 0);
}

// The formula changes with the level band: level 2 needs 66 (65.6 rounded), level 6 needs 762 and
// level 10 needs 1000.
int expRequirement(int level) {
    const float L = static_cast<float>(level);
    if (level <= 0)
        return 1;
    if (level == 1)
        return 50;
    if (level <= 5)
        return nearest(1.2f * (L * L * L) - L * L + 100.0f * L - 140.0f);
    if (level <= 9)
        return nearest(5.0f * (L * L) * 1.2f - 1.5f * (L * L) + 100.0f * L);
    return nearest(L * L * L);
}

int levelUp(PlayerStats& P) {
    int gained = 0;
    // The 64-bit counter cannot overflow even when maxLevel is the largest int.
    for (int64_t i = 1; i <= P.maxLevel; ++i) {
        // The price is read afresh for the level just reached, and what is left carries over. From
        // level 1 with 120 experience, 50 and then 66 are paid, which ends at level 3 with 4 left.
        // At maxLevel surplus experience stays unspent.
        const int requirement = expRequirement(P.level);
        if (P.currentExp < requirement || P.level >= P.maxLevel)
            break;
        P.currentExp -= requirement;
        P.level += 1;
        ++gained;
    }
    return gained;
}

} // namespace game::DamageFormulas
