#pragma once

#include "combat/BaseAttack.h"
#include "combat/Enumerations.h"
#include "combat/MoveEffects.h"

#include <string>
#include <vector>

// What one hit of an attack or attack spell does to the one who strikes and the one struck, as one rule
// shared by the player and the enemies. The damage comes weighed from the calculator (element, status,
// critical, chain share); the figures show the outcome: the effects over the struck figure, the damage
// and shield texts, the displays.
namespace game::HitRules {

// The unit that strikes: a berserk striker pays for its hit with its own hit points.
struct Striker {
    StatusCondition status;
    int& currHP;
};

// The unit struck, and its shield.
struct Struck {
    bool isShielded;
    int& currShield;
    int& currHP;
};

// How the hit landed on the struck unit, and what it cost the striker.
struct HitOutcome : MoveEffects::HitOutcome {
    // Hit points the berserk striker lost.
    int recoil = 0;
    // Shown over the struck figure, in order.
    std::vector<std::string> effects;
};

// An attack's hit of d: the move's particle unless this is a chain hit, the pierce effect on every
// piercing hit; a berserk striker's recoil of a quarter (at least 1); then d on the shield, what it
// cannot hold passing to the hit points, or on the hit points alone when the attack pierces.
HitOutcome attackHit(const BaseAttack& attack, bool chainHit, int d, Striker striker, Struck struck);
// An attack spell's hit of d goes to the hit points, shield or not, and reads as a pierce; its recoil
// may come to nothing.
HitOutcome spellHit(int d, Striker striker, Struck struck);

// After a hit of the player's move: only a critical move's first hit is critical, and the hits after a
// move's first are chain hits.
void advanceMove(MoveStates& moveState, bool& criticalMove);

// The player's damage text: the damage, then "Critical!" and the combo count when there are.
std::string damageText(const std::string& damage, bool critical, int comboCount);
// The line under the damage while the struck unit's shield is up.
std::string shieldText(int shieldDamage, bool pierce);

} // namespace game::HitRules
