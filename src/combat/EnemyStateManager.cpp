/*
 * Carries one enemy's battle turn from choice to effect. ChooseMove stores the kind of move in the
 * shared process state and the move itself in a pointer here, and the move methods later act on
 * that pointer, so it has to run before them. The flags attack, defend and spell are copied to the
 * animator on each update, and the operations registered by name lead back into the methods that
 * apply the move and end it. Amounts come from the rule functions and the stat calculator; the
 * code here passes in both sides' stats and then refreshes texts, bars and particles.
 */
#include "combat/EnemyStateManager.h"

#include "combat/ActiveUnits.h"
#include "combat/BattleEffects.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/FloatingText.h"
#include "combat/HitRules.h"
#include "combat/MoveEffects.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerStateManager.h"
#include "combat/ShieldRules.h"
#include "combat/SpellRules.h"
#include "combat/StatCalculator.h"
#include "combat/UnitListener.h"
#include "combat/UnitScreen.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

namespace game {

// The strings are the contract with whatever triggers the operations, so renaming one here alone
// breaks the link. Only soundFX uses the string it is given; the others ignore it.
void EnemyStateManager::onCreate() {
    registerOperation("DoDamage", [this](const std::string&) { DoDamage(); });
    registerOperation("CreateShield", [this](const std::string&) { CreateShield(); });
    registerOperation("doSpell", [this](const std::string&) { doSpell(); });
    registerOperation("EndAnimation", [this](const std::string&) { EndAnimation(); });
    registerOperation("soundFX", [this](const std::string& clip) { soundFX(clip); });
}

void EnemyStateManager::onStart() {
    UnitFigure::onStart();
    anim = getComponent<engine::Animator>();
}

void EnemyStateManager::onUpdate() {
    // dead is only ever raised here: hit points that climb above 0 again do not clear it.
    if (enemy.currHP <= 0) {
        dead = true;
        // A berserk enemy's recoil can fell it on its own move; its fall cuts the move's animation short,
        // so the move is ended here as the animation would have ended it.
        if (attack || defend || spell)
            EndAnimation();
    }
    if (!anim)
        return;
    // Mirrored after the death check, so on the update of a fall the animator receives Dead as
    // true together with move flags that EndAnimation has already lowered. The check also stands
    // before the animator test, so a figure without an animator still ends its turn.
    anim->setBool("Attack", attack);
    anim->setBool("Defend", defend);
    anim->setBool("Spell", spell);
    anim->setBool("Dead", dead);
}

// Returns a unit only when it also has its stats, so callers may dereference player after a single
// null check.
PlayerStateManager* EnemyStateManager::playerUnit() {
    PlayerStateManager* p = battle ? battle->units().activePlayer : nullptr;
    if (!p || !p->player)
        report("no player unit");
    return p && p->player ? p : nullptr;
}

void EnemyStateManager::report(const std::string& problem) {
    engine().log().warning("EnemyStateManager \"" + enemy.enemyName + "\": " + problem + "; nothing done");
}

void EnemyStateManager::ChooseMove() {
    // Cleared before anything can return, so a turn without a chooser or a ready move cannot
    // repeat the move of the turn before.
    currentAttack = nullptr;
    currentShield = nullptr;
    currentSpell = nullptr;
    EnemyMoveHandler* chooser = getComponent<EnemyMoveHandler>();
    if (!chooser)
        return report("no EnemyMoveHandler beside the unit");
    // A reference into the shared state: assigning to chosen in the fallback below also changes
    // the kind that hasMove reads.
    MoveType& chosen = processState(engine()).combatManager.enemyMoveType;
    chosen = chooser->HandleSelectMoveType();
    // Asks the chooser for a move of one kind and keeps its part of that kind. The pointer leads
    // into the chooser's template, not to a copy, so that template must outlive the move. A
    // template lacking the part counts as no move.
    auto take = [&](MoveType type) {
        const MoveTemplate* move = nullptr;
        switch (type) {
        case MoveType::ATTACK:
            move = chooser->HandleAttackSelection();
            currentAttack = move && move->attack ? &*move->attack : nullptr;
            return currentAttack != nullptr;
        case MoveType::SHIELD:
            move = chooser->HandleShieldSelection();
            currentShield = move && move->shield ? &*move->shield : nullptr;
            return currentShield != nullptr;
        case MoveType::SPELL:
            move = chooser->HandleSpellSelection();
            currentSpell = move && move->spell ? &*move->spell : nullptr;
            return currentSpell != nullptr;
        // There is no item selection for an enemy, so this kind fails and the fallback tries the
        // other three.
        case MoveType::ITEM:
            break;
        }
        return false;
    };
    if (take(chosen))
        return;
    // Nothing of that kind is ready (every attack may be resting): any other ready move will do.
    for (MoveType other : {MoveType::ATTACK, MoveType::SHIELD, MoveType::SPELL}) {
        // Attack is preferred, then shield, then spell. If SHIELD was chosen and none is ready,
        // ATTACK is tried, SHIELD is skipped and SPELL comes last. If that fails too, chosen stays
        // SHIELD with a null currentShield, which hasMove reports as false.
        if (other != chosen && take(other)) {
            chosen = other;
            return;
        }
    }
}

bool EnemyStateManager::hasMove() const {
    switch (processState(engine()).combatManager.enemyMoveType) {
    case MoveType::ATTACK:
        return currentAttack != nullptr;
    case MoveType::SHIELD:
        return currentShield != nullptr;
    case MoveType::SPELL:
        return currentSpell != nullptr;
    case MoveType::ITEM:
        break;
    }
    return false;
}

void EnemyStateManager::PassTurn() {
    if (FloatingText* t = text(FloatingText::enemySide, "Resting...")) {
        t->useMessageStyle();
    }
    // Raised whether or not the text could be shown, since the enemy turn waits for this flag and
    // no animation will raise it.
    updateTurn = true;
}

void EnemyStateManager::DoDamage() {
    PlayerStateManager* p = playerUnit();
    if (!p || !currentAttack || !statCalculator)
        return report("DoDamage: no attack chosen");
    PlayerStats& P = *p->player;
    const int d = statCalculator->handleEnemyAttack(*currentAttack);
    // An enemy's move has no chain: each hit shows the move's particle.
    const HitRules::HitOutcome hit =
        HitRules::attackHit(currentAttack->attackStats, false, d, {enemy.enemyStatus, enemy.currHP},
                            {P.isShielded, P.currShield, P.currHP});
    p->showStruck(hit.effects);
    DamageText(std::to_string(hit.hpDamage), hit.shieldDamage, hit.pierce);
}

void EnemyStateManager::DamageText(const std::string& damageDealt, int shieldDamage, bool pierce) {
    PlayerStateManager* p = playerUnit();
    if (!p)
        return;
    PlayerStats& P = *p->player;
    text(FloatingText::playerSide, damageDealt);
    if (P.isShielded) {
        // Both places lie above the damage number at height 500; a piercing hit's line sits 50
        // pixels higher than an ordinary one.
        if (FloatingText* t = text(pierce ? engine::Vec2{-300.0f, 650.0f} : engine::Vec2{-300.0f, 600.0f},
                                   HitRules::shieldText(shieldDamage, pierce))) {
            t->useMessageStyle();
            if (pierce) {
                t->setColour(FloatingText::white);
            } else {
                // Comes on top of the message style's font scale: 0.75 times 0.65 leaves the text
                // at about 0.49 of its former size.
                t->gameObject().setLocalScale(t->gameObject().localScale() * 0.65f);
                t->setColour(weighedColour());
            }
        }
    }
    // Called after the shield text, which is shown only while isShielded is set; lowering a spent
    // shield first could suppress the line for the very hit that broke it.
    p->lowerSpentShield({P.isShielded, P.currShield, P.maxShield});
    if (screen) {
        screen->UpdatePlayerShield();
        screen->UpdatePlayerHP();
        screen->UpdateEnemyHP();
    }
}

void EnemyStateManager::CreateShield() {
    if (!currentShield)
        return report("CreateShield: no shield chosen");
    const BaseShield& S = currentShield->shieldStats;
    const ShieldRules::RaiseOutcome raised =
        ShieldRules::raise(S, {}, {enemy.isShielded, enemy.currShield, enemy.maxShield});
    // The shield object is switched on only when the raise reports an opening; the sound, bar and
    // message follow in either case.
    if (raised.opened && shield)
        shield->setActive(true);
    soundFX("healspell1");
    if (shield)
        BattleEffects::showAt(battleEffects, S.shieldParticle, shield->worldPosition());
    if (screen)
        screen->UpdateEnemyShield();
    if (FloatingText* t = text(FloatingText::enemySide, raised.text))
        t->useMessageStyle();
}

void EnemyStateManager::doSpell() {
    PlayerStateManager* p = playerUnit();
    if (!p || !currentSpell)
        return report("doSpell: no spell chosen");
    const BaseSpell& Sp = currentSpell->spellStats;
    PlayerStats& P = *p->player;
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;

    // Starts empty because showCast is handed this text to present the outcome, which is not known
    // until the cast is done.
    FloatingText* t = text(FloatingText::enemySide, "");
    if (!t)
        return;
    t->scaleFont(0.565f);
    soundFX(Sp.spellSoundFX);
    BattleEffects::show(battleEffects, Sp.spellFXToSpawn);
    const SpellRules::SpellOutcome outcome =
        SpellRules::cast(Sp, {1.0f, false, state.combatManager.criticalMove},
                         SpellRules::sideOf(enemy, turn.enemyStatusTurnCount),
                         SpellRules::sideOf(P, turn.playerStatusTurnCount));
    showCast(Sp, outcome, *t, *p, FloatingText::playerSide);
    if (outcome.healed && screen)
        screen->UpdateEnemyHP();
    showStatusIcons(&P, &enemy);
    t->setOutline(FloatingText::outline);
}

void EnemyStateManager::EndAnimation() {
    // Lowering the flags also stops onUpdate from ending the same move again: a fallen enemy keeps
    // currHP at or below 0, but the check then finds no move under way.
    spell = attack = defend = false;
    updateTurn = true;
}

void EnemyStateManager::HandleStatusTurns() {
    ProcessState& state = processState(engine());
    // Copied before statusTurn runs, so the text shown belongs to the condition that acted this
    // turn, even if the call changes the enemy's status.
    const StatusCondition status = enemy.enemyStatus;
    const MoveEffects::StatusTurn turn = MoveEffects::statusTurn(
        status, enemy.currHP, enemy.maxHP, state.battleTurnHandler.enemyStatusTurnCount,
        state.enemyStateManager.enemyPoisonDmgPercent, state.statusHandler);
    showStatusTurn(status, turn.damage, FloatingText::enemySide);
    if (screen)
        screen->UpdateEnemyHP();
}

void EnemyStateManager::handleAttackModifier(float value) {
    enemy.strMod = MoveEffects::addToModifier(enemy.strMod, value);
}

void EnemyStateManager::handleDefenseModifier(float value) {
    enemy.defMod = MoveEffects::addToModifier(enemy.defMod, value);
}

void EnemyStateManager::WarnPowerfulAttack(int moveIndex) {
    const auto& cooldowns = processState(engine()).enemyMoveHandler.attackCooldowns;
    // The list may be absent, so it is tested before its size is read; the sign is tested before
    // the index is converted to an unsigned type.
    if (!cooldowns || moveIndex < 0 || static_cast<size_t>(moveIndex) >= cooldowns->size())
        return report("WarnPowerfulAttack: no counter for attack " + std::to_string(moveIndex));
    const int c = (*cooldowns)[static_cast<size_t>(moveIndex)];
    std::string content = "Ready!";
    // The number shown is one less than the counter: 4 gives "3 turns!", 2 gives "1 turn!", and 1
    // or 0 leaves "Ready!".
    if (c >= 3)
        content = std::to_string(c - 1) + " turns!";
    else if (c == 2)
        content = std::to_string(c - 1) + " turn!";
    if (!screen || !screen->ShowAttackWarning(content))
        report("WarnPowerfulAttack: no warning text");
}

} // namespace game
