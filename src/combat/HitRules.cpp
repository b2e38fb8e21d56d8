/*
 * Settles the hit points and shield of both sides after one hit and words the result. The
 * striker's recoil is taken first, then the damage. Both are written through the int references in
 * Striker and Struck, so the caller's numbers change although the structs are passed by value.
 */
#include "combat/HitRules.h"

namespace game::HitRules {

namespace {

int recoilOf(int d, int lowerBound, const Striker& striker) {
    if (striker.status != StatusCondition::BERSERK)
        return 0;
    // A hit of 30 gives 7.5, rounded to 8, or less when the striker has fewer hit points left.
    const int recoil = MoveEffects::recoil(d, lowerBound, striker.currHP);
    striker.currHP -= recoil;
    return recoil;
}

} // namespace

HitOutcome attackHit(const BaseAttack& attack, bool chainHit, int d, Striker striker, Struck struck) {
    HitOutcome out;
    if (attack.toggleAnimation && !chainHit)
        out.effects.push_back(attack.particleToShow);
    if (attack.attackPierce)
        out.effects.emplace_back("pierceEffect");
    out.recoil = recoilOf(d, 1, striker);
    // Assigns only the base part, so the effects and recoil already in out survive.
    static_cast<MoveEffects::HitOutcome&>(out) =
        MoveEffects::applyHit(d, attack.attackPierce, struck.isShielded, struck.currShield, struck.currHP);
    return out;
}

HitOutcome spellHit(int d, Striker striker, Struck struck) {
    HitOutcome out;
    // With a lower bound of 0, a hit of 1 gives 0.25 and costs nothing.
    out.recoil = recoilOf(d, 0, striker);
    struck.currHP -= d;
    out.hpDamage = d;
    out.pierce = true;
    return out;
}

void advanceMove(MoveStates& moveState, bool& criticalMove) {
    // A critical move stays in CRIT and only loses its flag; it does not become CHAIN here.
    if (moveState == MoveStates::CRIT)
        criticalMove = false;
    else if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
}

std::string damageText(const std::string& damage, bool critical, int comboCount) {
    std::string text = damage;
    if (critical)
        text += "\n Critical!";
    if (comboCount >= 1)
        text += "\n " + std::to_string(comboCount) + " hit Combo!";
    return text;
}

std::string shieldText(int shieldDamage, bool pierce) {
    return pierce ? std::string("Armour\nPierce!") : "-" + std::to_string(shieldDamage) + " Shield!";
}

} // namespace game::HitRules
