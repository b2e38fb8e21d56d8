/*
 * Applies one spell to a caster and a target. sideOf binds a unit's record and its turn count into
 * a SpellSide, cast picks the case by spell type and leaves the arithmetic to MoveEffects, and the
 * results are written through the references straight into the records. Magic, resistance and
 * maximum hit points are copies, so a side should be built anew for each cast.
 */
#include "combat/SpellRules.h"

#include "combat/MoveEffects.h"

namespace game::SpellRules {

SpellSide sideOf(PlayerStats& p, int& statusTurnCount) {
    return {p.currMag, p.currRes, p.strMod, p.defMod, p.playerStatus, statusTurnCount, p.currHP, p.maxHP};
}

SpellSide sideOf(EnemyStats& e, int& statusTurnCount) {
    return {e.currMag, e.currRes, e.strMod, e.defMod, e.enemyStatus, statusTurnCount, e.currHP, e.maxHP};
}

SpellOutcome cast(const BaseSpell& spell, const CastPower& power, SpellSide caster, SpellSide target) {
    const float F = power.crimsonFactor;
    SpellOutcome outcome;
    // Without a line from MoveEffects the text stays empty.
    const auto say = [&outcome](const std::optional<std::string>& line) {
        if (line)
            outcome.text = *line;
    };
    switch (spell.spellType) {
    case SpellType::BUFF:
        say(MoveEffects::applyBuff(spell, F, power.critical, caster.mag, caster.strMod, caster.defMod));
        break;
    case SpellType::DEBUFF:
        outcome.onTarget = true;
        say(MoveEffects::applyDebuff(spell, F, power.critical, caster.mag, target.res, target.strMod,
                                     target.defMod));
        break;
    case SpellType::SELFSTATUS:
        caster.status = spell.statusToInflict;
        // The new status replaces the old one but its turns add to those left: 2 left and 3 more
        // make 5, even if the status differs. The caster resists nothing, hence the 0.
        caster.statusTurnCount +=
            MoveEffects::statusTurns(spell.statusTurns, F, power.critical, caster.mag, 0);
        say(MoveEffects::statusText(caster.status, caster.statusTurnCount));
        break;
    case SpellType::TARGETSTATUS: {
        outcome.onTarget = true;
        const int turns = MoveEffects::statusTurns(spell.statusTurns, F, power.targetStatusCritical,
                                                   caster.mag, target.res);
        // A result below one turn leaves the target's present status and count untouched.
        if (turns < 1) {
            outcome.text = MoveEffects::spellFailedText;
            break;
        }
        target.status = spell.statusToInflict;
        target.statusTurnCount += turns;
        say(MoveEffects::statusText(target.status, target.statusTurnCount));
        break;
    }
    case SpellType::HEALING: {
        const int h =
            MoveEffects::healing(F, power.critical, caster.mag, spell.healPower, caster.currHP, caster.maxHP);
        caster.currHP += h;
        outcome.text = "Healed by " + std::to_string(h);
        outcome.healed = true;
        break;
    }
    case SpellType::ATTACK:
        outcome.onTarget = true;
        break;
    case SpellType::NONE:
        break;
    }
    // A critical cast says so, whatever it did.
    if (power.critical && spell.spellType != SpellType::ATTACK)
        outcome.text = "Critical! \n" + outcome.text;
    return outcome;
}

} // namespace game::SpellRules
