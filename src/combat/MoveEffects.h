#pragma once

#include "combat/BaseSpell.h"
#include "combat/Enumerations.h"
#include "combat/StatusHandler.h"

#include <optional>
#include <string>

// What the units' moves do to the records, as pure functions shared by the player and the enemies.
// The enemy's versions are the player's with a crimson factor of 1 and no critical.
namespace game::MoveEffects {

// How one hit landed on its target.
struct HitOutcome {
    // Hit points lost, and shield points lost.
    int hpDamage = 0;
    int shieldDamage = 0;
    // The hit went past a raised shield.
    bool pierce = false;
};

// Applies damage d (as the calculator returned it) to a target. On an open target d is already
// 0..currHP. On a shielded one a piercing hit goes to the hit points and leaves the shield alone;
// any other hit goes to the shield and what the shield cannot hold passes on to the hit points.
HitOutcome applyHit(int d, bool attackPierce, bool isShielded, int& currShield, int& currHP);

// A berserk attacker's recoil: a quarter of its hit, at least lowerBound, never more than it has.
int recoil(int d, int lowerBound, int currHP);

// Whole steps of a stat: floor(stat / per). Magic gives a bonus every 3 or 5 points, and so on.
int statSteps(int stat, int per);

// v x 10, to the nearest (halves to even), / 10.
float roundToTenth(float v);

// Modifiers in texts, as in "Strength 1.3x" (at most seven significant digits, no trailing zeros).
std::string modifierText(std::optional<float> strMod, std::optional<float> defMod);

// Multipliers moved by buffs, debuffs and items stay within 0.25..4.
float raiseModifier(float modifier, float v);
float lowerModifier(float modifier, float v);
// Rage and other direct changes keep a modifier within -4..4.
float addToModifier(float modifier, float value);

// The raise of a buff: (F x base, x1.5 on a critical) + a tenth per 3 magic, to one decimal.
float buffValue(float base, float crimsonFactor, bool critical, int casterMag);
// The cut of a debuff: as a buff, less a tenth per 3 of the target's resistance. At most 0 fails.
float debuffValue(float base, float crimsonFactor, bool critical, int casterMag, int targetRes);

// Shown when a spell does nothing.
inline constexpr const char* spellFailedText = "Spell\n Failed!";
// A buff spell raises the caster's modifiers it names; the text tells the new values (none when it names
// neither).
std::optional<std::string> applyBuff(const BaseSpell& spell, float crimsonFactor, bool critical,
                                     int casterMag, float& strMod, float& defMod);
// A debuff spell lowers the target's modifiers it names by what gets past the target's resistance; the
// text tells the new values, or that a spell on a single modifier failed (none when it names neither).
std::optional<std::string> applyDebuff(const BaseSpell& spell, float crimsonFactor, bool critical,
                                       int casterMag, int targetRes, float& strMod, float& defMod);

// Turns a status spell adds: nearest(F x base), x1.5 on a critical, + one per 5 of the caster's magic
// - one per 5 of the target's resistance (0 for the caster itself). Below 1 a target status fails.
int statusTurns(int base, float crimsonFactor, bool critical, int casterMag, int targetRes);

// Hit points a healing spell restores: F x (half the magic + its power), x1.5 on a critical, up to full.
int healing(float crimsonFactor, bool critical, int casterMag, int healPower, int currHP, int maxHP);

// Shield points a shield move adds: F x its power, x1.5 on a critical, up to the maximum.
int shieldGain(float crimsonFactor, bool critical, int shieldPower, int currShield, int maxShield);

// A fraction of the maximum restored, up to the maximum (items).
int fractionRestored(float fraction, int curr, int max);

// "Poisoned for \n" + count + " turns!", and so on; nothing for NONE.
std::optional<std::string> statusText(StatusCondition status, int turnCount);

// One turn of a unit's status at the start of its turn.
struct StatusTurn {
    // Damage taken from poison or burn (0 otherwise).
    int damage = 0;
};
// Poison takes poisonPercent of the maximum and doubles it while turns remain, then falls back to
// the tuning's first percentage; burn takes its fixed percentage; the turn count then drops by one.
StatusTurn statusTurn(StatusCondition status, int& currHP, int maxHP, int& statusTurnCount,
                      float& poisonPercent, const StatusHandler& tuning);

} // namespace game::MoveEffects
