#pragma once

#include "combat/BaseSkill.h"
#include "combat/Enumerations.h"

#include <string>

namespace game {

struct BaseAttack : BaseSkill {
    std::string attackName;
    // Added to the attacker's strength, or to the caster's magic for an attack spell.
    int attackPower = 0;
    // Goes straight to hit points, past any shield and its element.
    bool attackPierce = false;
    int attackCost = 0;
    // Only shapes the share of each chain hit.
    float minSuccessRequirement = 0.5f;
    // The first hit shows particleToShow at the target.
    bool toggleAnimation = false;
    std::string particleToShow;
    Element attackElement = Element::FIRE;

    const std::string& AttackName() const { return attackName; }
    void AttackName(std::string value) { attackName = std::move(value); }
    int AttackPower() const { return attackPower; }
    void AttackPower(int value) { attackPower = value; }
    bool AttackPierce() const { return attackPierce; }
    void AttackPierce(bool value) { attackPierce = value; }
    int AttackCost() const { return attackCost; }
    void AttackCost(int value) { attackCost = value; }
};

} // namespace game
