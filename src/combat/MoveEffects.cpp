/*
 * Does the arithmetic of hits, buffs, debuffs, healing and statuses on plain numbers, keeping no
 * state of its own. The small functions work out an amount, rounded and cut to the room left;
 * applyHit, applyBuff, applyDebuff and statusTurn also write the result through the caller's
 * references. Amounts are limited before they are applied, so what is reported matches what was
 * taken or given.
 */
#include "combat/MoveEffects.h"

#include "combat/DamageFormulas.h"
#include "combat/DefaultFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::MoveEffects {

using DamageFormulas::nearest;

namespace {

// Limits to lo..hi, and to hi when hi < lo (a unit with no hit points left loses nothing more).
int clampUpTo(int v, int lo, int hi) {
    // The min must be outermost so that hi wins when the limits cross; std::clamp is undefined
    // when hi < lo.
    return std::min(std::max(v, lo), hi);
}

float critical(float v, bool isCritical) {
    return isCritical ? v * 1.5f : v;
}

} // namespace

HitOutcome applyHit(int d, bool attackPierce, bool isShielded, int& currShield, int& currHP) {
    HitOutcome out;
    if (!isShielded) {
        currHP -= d;
        out.hpDamage = d;
        return out;
    }
    // A negative hit counts as 0 here, so it cannot add to the shield.
    out.shieldDamage = std::max(d, 0);
    if (attackPierce) {
        // Past the shield, which is left as it was: nothing of it can overflow.
        out.hpDamage = clampUpTo(out.shieldDamage, 0, currHP);
        currHP -= out.hpDamage;
        out.pierce = true;
        return out;
    }
    currShield -= out.shieldDamage;
    if (currShield <= 0) {
        // With a shield of 10, a hit of 25 and 8 hit points, the overflow is 15: the hit points
        // lose 8 and the reported shield damage is 25 - 15 = 10.
        const int overflow = std::abs(currShield);
        out.hpDamage = clampUpTo(overflow, 0, currHP);
        currHP -= out.hpDamage;
        out.shieldDamage -= overflow;
    }
    return out;
}

// The upper limit beats lowerBound: a hit of 1 with lowerBound 1 costs 1, but a unit at 0 hit
// points pays 0.
int recoil(int d, int lowerBound, int currHP) {
    return clampUpTo(nearest(static_cast<float>(d) * 0.25f), lowerBound, std::max(currHP, 0));
}

int statSteps(int stat, int per) {
    // Floors rather than truncates, which matters for a negative stat: -1 per 3 gives -1, where
    // integer division would give 0.
    return static_cast<int>(std::floor(static_cast<double>(stat) / per));
}

float roundToTenth(float v) {
    return static_cast<float>(nearest(v * 10.0f)) / 10.0f;
}

std::string modifierText(std::optional<float> strMod, std::optional<float> defMod) {
    std::string text;
    if (strMod)
        text = "Strength " + defaultFormat(*strMod) + "x";
    if (strMod && defMod)
        text += "\n ";
    if (defMod)
        text += "Defense " + defaultFormat(*defMod) + "x";
    return text;
}

float raiseModifier(float modifier, float v) {
    // A modifier of 3.8 raised by 0.5 stops at 4.
    return std::clamp(modifier + v, 0.25f, 4.0f);
}

float lowerModifier(float modifier, float v) {
    return std::clamp(modifier - v, 0.25f, 4.0f);
}

float addToModifier(float modifier, float value) {
    return std::clamp(modifier + value, -4.0f, 4.0f);
}

float buffValue(float base, float crimsonFactor, bool isCritical, int casterMag) {
    // The critical multiplies the base part only, not the magic bonus. A base of 0.2 at factor 1,
    // critical, with 7 magic gives 0.3 + 0.2 = 0.5.
    return roundToTenth(critical(crimsonFactor * base, isCritical) +
                        static_cast<float>(statSteps(casterMag, 3)) * 0.1f);
}

float debuffValue(float base, float crimsonFactor, bool isCritical, int casterMag, int targetRes) {
    // May come out zero or negative, which applyDebuff reads as a failure. A base of 0.2 at factor
    // 1 with 3 magic against 9 resistance is 0.2 + 0.1 - 0.3; the rounding clears any float
    // residue, so it compares as exactly 0.
    return roundToTenth(critical(crimsonFactor * base, isCritical) +
                        static_cast<float>(statSteps(casterMag, 3)) * 0.1f -
                        static_cast<float>(statSteps(targetRes, 3)) * 0.1f);
}

int statusTurns(int base, float crimsonFactor, bool isCritical, int casterMag, int targetRes) {
    // Rounded once before the critical and again after it: base 3 at factor 1.2 gives 3.6, so 4,
    // then 6 on a critical, where a single rounding of 5.4 would give 5. Magic and resistance
    // steps are added unmultiplied, and the result may be negative.
    int t = nearest(crimsonFactor * static_cast<float>(base));
    if (isCritical)
        t = nearest(static_cast<float>(t) * 1.5f);
    return t + statSteps(casterMag, 5) - statSteps(targetRes, 5);
}

int healing(float crimsonFactor, bool isCritical, int casterMag, int healPower, int currHP, int maxHP) {
    const int room = maxHP - currHP;
    // With 10 magic, 20 power and factor 1 this is 25. A critical makes it 37.5, rounded to 38, so
    // the limit has to be applied again: with 30 hit points missing, 30 are healed.
    int h = clampUpTo(
        nearest(crimsonFactor * (static_cast<float>(casterMag) * 0.5f + static_cast<float>(healPower))), 0,
        room);
    if (isCritical)
        h = clampUpTo(nearest(static_cast<float>(h) * 1.5f), 0, room);
    return h;
}

int shieldGain(float crimsonFactor, bool isCritical, int shieldPower, int currShield, int maxShield) {
    const int room = maxShield - currShield;
    int g = clampUpTo(nearest(crimsonFactor * static_cast<float>(shieldPower)), 0, room);
    if (isCritical)
        g = clampUpTo(nearest(static_cast<float>(g) * 1.5f), 0, room);
    return g;
}

int fractionRestored(float fraction, int curr, int max) {
    return clampUpTo(nearest(fraction * static_cast<float>(max)), 0, max - curr);
}

std::optional<std::string> statusText(StatusCondition status, int turnCount) {
    const char* lead = nullptr;
    switch (status) {
    case StatusCondition::POISONED:
        lead = "Poisoned for \n";
        break;
    case StatusCondition::BURNED:
        lead = "Burned for \n";
        break;
    case StatusCondition::BERSERK:
        lead = "Berserk for \n";
        break;
    case StatusCondition::NONE:
        return std::nullopt;
    }
    // Also catches a status value outside the cases above, since a null lead must not reach the
    // string addition.
    if (!lead)
        return std::nullopt;
    return lead + std::to_string(turnCount) + " turns!";
}

std::optional<std::string> applyBuff(const BaseSpell& spell, float crimsonFactor, bool critical,
                                     int casterMag, float& strMod, float& defMod) {
    // Set only for the modifiers the spell names, after the raise and its limits, so the text
    // leaves out an untouched modifier.
    std::optional<float> str, def;
    if (spell.canStrBuff)
        str = strMod =
            raiseModifier(strMod, buffValue(spell.strBuffValue, crimsonFactor, critical, casterMag));
    if (spell.canDefBuff)
        def = defMod =
            raiseModifier(defMod, buffValue(spell.defBuffValue, crimsonFactor, critical, casterMag));
    if (!str && !def)
        return std::nullopt;
    return modifierText(str, def);
}

std::optional<std::string> applyDebuff(const BaseSpell& spell, float crimsonFactor, bool critical,
                                       int casterMag, int targetRes, float& strMod, float& defMod) {
    // Changes the modifier only for a positive cut; subtracting a negative one would strengthen
    // the target.
    auto cut = [&](float base, float& modifier) {
        const float v = debuffValue(base, crimsonFactor, critical, casterMag, targetRes);
        if (v > 0.0f)
            modifier = lowerModifier(modifier, v);
        return v > 0.0f;
    };
    // The short circuit keeps cut from running on a modifier the spell does not name. Both cuts
    // must be made before the texts below read the modifiers.
    const bool strCut = spell.canStrDebuff && cut(spell.strDebuffValue, strMod);
    const bool defCut = spell.canDefDebuff && cut(spell.defDebuffValue, defMod);
    if (spell.canStrDebuff && spell.canDefDebuff)
        return modifierText(strMod, defMod);
    if (spell.canStrDebuff)
        return strCut ? modifierText(strMod, std::nullopt) : spellFailedText;
    if (spell.canDefDebuff)
        return defCut ? modifierText(std::nullopt, defMod) : spellFailedText;
    return std::nullopt;
}

StatusTurn statusTurn(StatusCondition status, int& currHP, int maxHP, int& statusTurnCount,
                      float& poisonPercent, const StatusHandler& tuning) {
    auto percentOfMax = [&](float percent) {
        // Limited to the hit points left, so the status brings a unit to 0 and not below; the
        // inner max keeps a unit already below 0 from being given hit points by a negative damage.
        return clampUpTo(nearest(percent * static_cast<float>(maxHP) / 100.0f), 0, std::max(currHP, 0));
    };
    StatusTurn turn;
    switch (status) {
    case StatusCondition::BERSERK:
        // Any status but poison that acts here puts the percentage back, so a later poisoning
        // starts from the first step.
        poisonPercent = tuning.poisonDmgPercent;
        break;
    case StatusCondition::BURNED:
        poisonPercent = tuning.poisonDmgPercent;
        turn.damage = percentOfMax(tuning.burnDmgPercent);
        break;
    case StatusCondition::POISONED:
        // The damage uses the percentage as it was before the doubling: at 5 percent of 200 the
        // unit loses 10 this turn and 20 the next.
        turn.damage = percentOfMax(poisonPercent);
        poisonPercent = statusTurnCount >= 1 ? poisonPercent * 2.0f : tuning.poisonDmgPercent;
        break;
    case StatusCondition::NONE:
        break;
    }
    currHP -= turn.damage;
    // Must come after the switch, because poison decides on doubling from the count before the
    // drop. A count already at 0 stays there.
    if (statusTurnCount > 0)
        statusTurnCount -= 1;
    return turn;
}

} // namespace game::MoveEffects
