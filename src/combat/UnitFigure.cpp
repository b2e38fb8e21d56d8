/*
 * Shows in pictures, texts and sound what the battle rules have already decided for one unit.
 * onStart looks up the battle's listener, screen and calculator; the other methods turn results
 * into effects, floating texts, sounds and status icons. lowerSpentShield also acts on a record,
 * through ShieldRules::closeIfSpent. Objects that may be unset, such as hitFX and shield, are
 * tested before use.
 */
#include "combat/UnitFigure.h"

#include "combat/BattleEffects.h"
#include "combat/EnemyStats.h"
#include "combat/FloatingText.h"
#include "combat/PlayerStats.h"
#include "combat/StatCalculator.h"
#include "combat/UnitListener.h"
#include "combat/UnitScreen.h"
#include "engine/Engine.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

namespace game {

// A missing battle object leaves the pointers as they were, null by default, which is why
// showStatusIcons tests screen.
void UnitFigure::onStart() {
    if (engine::GameObject* object = engine().find("BattleStateManager")) {
        battle = object->getComponent<UnitListener>();
        screen = object->getComponent<UnitScreen>();
        statCalculator = object->getComponent<StatCalculator>();
    }
}

void UnitFigure::soundFX(const std::string& clip) {
    SoundManagerScript::PlaySound(engine(), clip);
}

void UnitFigure::showStruck(const std::vector<std::string>& effects) {
    if (hitFX)
        hitFX->setActive(true);
    soundFX("hit");
    for (const std::string& effect : effects)
        BattleEffects::showAt(battleEffects, effect, gameObject());
}

void UnitFigure::lowerSpentShield(ShieldRules::Shield record) {
    // closeIfSpent stands first in the condition, so it runs even for a unit without a shield
    // visual.
    if (ShieldRules::closeIfSpent(record) && shield)
        shield->setActive(false);
}

FloatingText* UnitFigure::text(engine::Vec2 position, const std::string& content) {
    return FloatingText::spawn(engine(), damageDisplay, position, content);
}

void UnitFigure::showStatusTurn(StatusCondition status, int damage, engine::Vec2 side) {
    if (status != StatusCondition::BURNED && status != StatusCondition::POISONED)
        return;
    const bool burned = status == StatusCondition::BURNED;
    BattleEffects::showAt(battleEffects, burned ? "burnStatus" : "poisonStatus", gameObject());
    soundFX(burned ? "burn" : "poison");
    if (FloatingText* t = text(side, (burned ? "Burned!\n" : "Poisoned!\n") + std::to_string(damage))) {
        t->setColour(burned ? FloatingText::yellow : FloatingText::green);
        t->useMessageStyle();
    }
}

void UnitFigure::showStatusIcons(const PlayerStats* player, const EnemyStats* enemy) {
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    if (!screen)
        return;
    if (player && turn.playerStatusTurnCount > 0)
        screen->ShowPlayerStatus(player->playerStatus);
    if (enemy && turn.enemyStatusTurnCount > 0)
        screen->ShowEnemyStatus(enemy->enemyStatus);
}

// t belongs to the caller. It keeps its wording when the outcome has no text, and its place unless
// the outcome is on the target.
void UnitFigure::showCast(const BaseSpell& spell, const SpellRules::SpellOutcome& outcome, FloatingText& t,
                          const UnitFigure& target, engine::Vec2 targetSide) {
    // An attack spell shows as its hits, and a spell of no kind as nothing.
    if (spell.spellType != SpellType::ATTACK && spell.spellType != SpellType::NONE) {
        BattleEffects::showAt(battleEffects, spell.spellFXToSpawn,
                              outcome.onTarget ? target.gameObject() : gameObject());
        if (outcome.onTarget)
            t.placeAt(targetSide);
    }
    if (!outcome.text.empty())
        t.setText(outcome.text);
    if (outcome.healed)
        soundFX("healspell1");
}

engine::Color UnitFigure::weighedColour() const {
    // An effective hit wins should both flags be set.
    return effectiveAttack ? FloatingText::red : resistedAttack ? FloatingText::yellow : FloatingText::white;
}

} // namespace game
