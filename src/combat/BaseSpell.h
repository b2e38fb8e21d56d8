#pragma once

#include "combat/BaseSkill.h"
#include "combat/Enumerations.h"

#include <string>

namespace game {

struct BaseSpell : BaseSkill {
    std::string spellName;
    int spellCost = 0;
    SpellType spellType = SpellType::BUFF;
    std::string spellDescription;
    float minSuccessRequirement = 0.5f;
    bool canStrBuff = false;
    float strBuffValue = 0.0f;
    bool canDefBuff = false;
    float defBuffValue = 0.0f;
    bool canStrDebuff = false;
    float strDebuffValue = 0.0f;
    bool canDefDebuff = false;
    float defDebuffValue = 0.0f;
    // Only the menu icon: an attack spell's damage uses the element of its attack record.
    Element spellElement = Element::FIRE;
    int healPower = 0;
    StatusCondition statusToInflict = StatusCondition::NONE;
    int statusTurns = 0;
    std::string spellFXToSpawn;
    // A name of the sound table.
    std::string spellSoundFX;
};

} // namespace game
