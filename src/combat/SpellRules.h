#pragma once

#include "combat/BaseSpell.h"
#include "combat/EnemyStats.h"
#include "combat/Enumerations.h"
#include "combat/PlayerStats.h"

#include <string>

// What a spell does to the caster and its target, as one rule shared by the player and the enemies.
// The figures show the outcome: the effect and the text over the side it names, the HP display.
namespace game::SpellRules {

// A unit's numbers a spell reads or changes.
struct SpellSide {
    int mag;
    int res;
    float& strMod;
    float& defMod;
    StatusCondition& status;
    int& statusTurnCount;
    int& currHP;
    int maxHP;
};

// The player's and an enemy's sides, with their status turn counts (kept on the blackboard).
SpellSide sideOf(PlayerStats& player, int& statusTurnCount);
SpellSide sideOf(EnemyStats& enemy, int& statusTurnCount);

// How strongly a spell is cast. The enemy's spells have a crimson factor of 1 and no critical, but a
// status they put on the player is weighed with the battle's critical flag.
struct CastPower {
    float crimsonFactor = 1.0f;
    bool critical = false;
    bool targetStatusCritical = false;
};

struct SpellOutcome {
    // The effect and the text appear over the target rather than the caster.
    bool onTarget = false;
    // The line to show, led by "Critical!" on a critical cast; empty when the spell has nothing to say.
    std::string text;
    // Hit points were restored to the caster.
    bool healed = false;
};

// Casts a buff, debuff, self or target status, or healing spell. An attack spell is its hits, dealt by
// the figure, and changes nothing here.
SpellOutcome cast(const BaseSpell& spell, const CastPower& power, SpellSide caster, SpellSide target);

} // namespace game::SpellRules
