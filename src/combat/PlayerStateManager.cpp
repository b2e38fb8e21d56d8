/*
 * Carries out the player's side of a battle turn through operations registered by name. BeginMove
 * raises one flag for the chosen kind of move, onUpdate hands the flags to the animator, and the
 * operations then land hits, raise a shield or cast a spell until EndAnimation clears the flags.
 * Whether the move missed follows the change of the crimson gauge since BeginMove, until a hit, a
 * miss, a shield or a spell settles it. The rule modules work out the results, while this class
 * feeds them the stats and shows text, effects and bars. Items run apart from this, as a timed
 * routine.
 */
#include "combat/PlayerStateManager.h"

#include "combat/ActiveUnits.h"
#include "combat/BattleEffects.h"
#include "combat/DamageFormulas.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/HitRules.h"
#include "combat/ItemRules.h"
#include "combat/MoveEffects.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "combat/ShieldRules.h"
#include "combat/SpellRules.h"
#include "combat/StatCalculator.h"
#include "combat/UnitListener.h"
#include "combat/UnitScreen.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/RhythmObjectPooling.h"
#include "world/ProcessState.h"

namespace game {

namespace {

// The sign is tested before the cast, because -1 as a size_t would be a huge index. The result
// points into the vector, so it holds only while the list is not resized.
template <class T> const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

// The move at that index of a menu's list; none past its end or in an empty slot.
const MoveTemplate* moveAt(const std::vector<const MoveTemplate*>& list, int index) {
    // A null slot means the index is out of range, and a null *slot means the slot is empty;
    // callers get nullptr for both.
    const MoveTemplate* const* slot = entry(list, index);
    return slot ? *slot : nullptr;
}

} // namespace

// Operations are found by these strings, so they must stay as they are when a method is renamed.
// Only soundFX and DisplaySlashFX use the argument.
void PlayerStateManager::onCreate() {
    registerOperation("BeginMove", [this](const std::string&) { BeginMove(); });
    registerOperation("DoDamage", [this](const std::string&) { DoDamage(); });
    registerOperation("DoSpellDamage", [this](const std::string&) { DoSpellDamage(); });
    registerOperation("MissText", [this](const std::string&) { MissText(); });
    registerOperation("EndAnimation", [this](const std::string&) { EndAnimation(); });
    registerOperation("EndPlayerTurn", [this](const std::string&) { EndPlayerTurn(); });
    registerOperation("soundFX", [this](const std::string& clip) { soundFX(clip); });
    registerOperation("DisplaySlashFX", [this](const std::string& tag) { DisplaySlashFX(tag); });
    registerOperation("CreateShield", [this](const std::string&) { CreateShield(); });
    registerOperation("doSpell", [this](const std::string&) { doSpell(); });
}

void PlayerStateManager::onStart() {
    UnitFigure::onStart();
    // An animator that is already set is kept; otherwise the one on this object is used, if there
    // is one.
    if (!anim)
        anim = getComponent<engine::Animator>();
    moveState = MoveStates::NORMAL;
}

void PlayerStateManager::onUpdate() {
    // Runs before the animator is fed, so "Miss" goes by this frame's gauge.
    followMoveOutcome();
    // Death waits until an attack or defence has ended; a spell does not hold it back. This update
    // only raises the flag and does not lower it when HP rises again.
    if (player->currHP <= 0 && !attack && !defend)
        dead = true;
    if (!anim)
        return;
    const CombatManagerValues& combat = processState(engine()).combatManager;
    anim->setBool("Attack", attack);
    anim->setBool("Critical", combat.criticalMove);
    anim->setBool("Miss", combat.missMove);
    anim->setBool("Defend", defend);
    anim->setBool("Spell", spell);
    anim->setBool("Dead", dead);
    anim->setBool("Perform", perform);
}

// Copies the turn's gauge into the player's record and redraws it only when the value differs, so
// frequent calls cost little.
void PlayerStateManager::followCrimsonGauge() {
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    // Before the first turn the record still holds the gauge the battle starts from.
    if (turn.turnCount <= 0 || player->crimsonGauge == turn.currCrimsonGauge)
        return;
    player->crimsonGauge = turn.currCrimsonGauge;
    if (screen)
        screen->UpdateCrimsonGauge();
}

// The gauge is synced first, so the factor compares the current value with the one BeginMove
// stored.
float PlayerStateManager::crimsonFactor() {
    followCrimsonGauge();
    return DamageFormulas::crimsonFactor(player->crimsonGauge,
                                         processState(engine()).battleTurnHandler.prevTurnCrimsonGauge);
}

// A move counts as missed while the gauge is below its value at BeginMove: from 40 down to 35 the
// balance is -5, a miss, while 40 to 40 gives 0, no miss. The answer can change either way from
// frame to frame until the move is settled.
void PlayerStateManager::followMoveOutcome() {
    if (!(attack || defend || spell) || moveSettled)
        return;
    const ProcessState& state = processState(engine());
    const int balance =
        state.battleTurnHandler.currCrimsonGauge - state.battleTurnHandler.prevTurnCrimsonGauge;
    processState(engine()).combatManager.missMove = balance < 0;
}

// Takes the gauge's verdict one last time and freezes it. If DoDamage or MissText has already
// settled the move, followMoveOutcome returns early and their verdict stands.
void PlayerStateManager::settleMoveOutcome() {
    followMoveOutcome();
    moveSettled = true;
}

// A move type other than these three leaves all the flags down. Storing the current gauge as the
// previous one makes the balance start at 0, so no move begins as a miss.
void PlayerStateManager::BeginMove() {
    ProcessState& state = processState(engine());
    const MoveType kind = state.combatManager.currentMoveType;
    attack = kind == MoveType::ATTACK;
    defend = kind == MoveType::SHIELD;
    spell = kind == MoveType::SPELL;
    state.battleTurnHandler.prevTurnCrimsonGauge = state.battleTurnHandler.currCrimsonGauge;
    state.combatManager.missMove = false;
    moveSettled = false;
}

// Reports the missing enemy itself, so callers only have to stop on nullptr.
EnemyStateManager* PlayerStateManager::currentEnemy() {
    EnemyStateManager* enemy = battle ? battle->units().activeEnemy : nullptr;
    if (!enemy)
        report("no current enemy");
    return enemy;
}

const PlayerMenuManager* PlayerStateManager::menus(const char* operation) {
    const PlayerMenuManager* menu = battle ? battle->moveMenus() : nullptr;
    if (!menu)
        report(std::string(operation) + ": no move menus");
    return menu;
}

// An attack spell keeps its hits in an attack record of its own, so for a spell the spell list is
// read with selectedSpellId; other move types use the attack list. The pointer leads into the
// shared template and is not owned by the caller.
const AttackStats* PlayerStateManager::chosenAttack(const char* operation) {
    const PlayerMenuManager* menu = menus(operation);
    if (!menu)
        return nullptr;
    const CombatManagerValues& combat = processState(engine()).combatManager;
    const MoveTemplate* move = combat.currentMoveType == MoveType::SPELL
                                   ? moveAt(menu->playerSpellList, combat.selectedSpellId)
                                   : moveAt(menu->playerAttackList, combat.selectedAttackId);
    if (!move || !move->attack) {
        report(std::string(operation) + ": the chosen move has no attack record");
        return nullptr;
    }
    return &*move->attack;
}

void PlayerStateManager::report(const std::string& problem) {
    engine().log().warning("PlayerStateManager: " + problem + "; nothing done");
}

void PlayerStateManager::DoDamage() {
    // The strike the animation chose has landed: this move did not fail.
    if (!moveSettled) {
        // A strike that lands overrules the gauge: even with a negative balance the move is now a
        // success, and later frames no longer recompute it.
        processState(engine()).combatManager.missMove = false;
        moveSettled = true;
    }
    followCrimsonGauge();
    const AttackStats* a = chosenAttack("DoDamage");
    EnemyStateManager* enemyUnit = currentEnemy();
    // Both lookups run before this test, so a missing attack and a missing enemy are each
    // reported.
    if (!a || !enemyUnit || !statCalculator)
        return;
    EnemyStats& E = enemyUnit->enemy;
    const int d = statCalculator->handlePlayerAttack(*a);
    const HitRules::HitOutcome hit =
        HitRules::attackHit(a->attackStats, moveState == MoveStates::CHAIN, d,
                            {player->playerStatus, player->currHP}, {E.isShielded, E.currShield, E.currHP});
    enemyUnit->showStruck(hit.effects);

    // One text serves the hits of DoDamage and is made only when there is none. Each hit rewrites
    // it with the running total: from 0, hits of 12 and 8 pass on "12" and then "20".
    if (!damageDisplayText) {
        damageDisplayText = text(FloatingText::enemySide, "");
        if (damageDisplayText)
            damageDisplayText->keepForReuse();
    }
    totalDamage += hit.hpDamage;
    UpdateDamageText(std::to_string(totalDamage), hit.shieldDamage, hit.pierce, damageDisplayText.get());
    // Advanced last, so this hit was judged as chained or not by the state before it.
    HitRules::advanceMove(moveState, processState(engine()).combatManager.criticalMove);
}

void PlayerStateManager::DoSpellDamage() {
    // Every hit of an attack spell, the first among them, is a chain hit.
    if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
    followCrimsonGauge();
    const AttackStats* a = chosenAttack("DoSpellDamage");
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!a || !enemyUnit || !statCalculator)
        return;
    EnemyStats& E = enemyUnit->enemy;
    const int d = statCalculator->handlePlayerAttack(*a);
    const HitRules::HitOutcome hit =
        HitRules::spellHit(d, {player->playerStatus, player->currHP}, {E.isShielded, E.currShield, E.currHP});
    enemyUnit->showStruck(hit.effects);
    // Unlike DoDamage, each hit gets a new text with its own damage, and totalDamage is left
    // alone.
    damageDisplayText = text(FloatingText::enemySide, "");
    UpdateDamageText(std::to_string(hit.hpDamage), hit.shieldDamage, hit.pierce, damageDisplayText.get());
}

// Shared by both damage operations. The caller decides which number is shown, a total or a single
// hit; the shield part always belongs to the latest hit.
void PlayerStateManager::UpdateDamageText(const std::string& damageDealt, int shieldDamage, bool pierce,
                                          FloatingText* t) {
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!t || !enemyUnit)
        return;
    EnemyStats& E = enemyUnit->enemy;
    const bool critical = processState(engine()).combatManager.criticalMove;

    // Shown anew: hiding it ends its pending timed deactivation, so its display time starts over.
    t->gameObject().setActive(false);
    t->gameObject().setActive(true);
    t->placeAt(critical ? engine::Vec2{300.0f, 425.0f} : FloatingText::enemySide);
    t->setText(HitRules::damageText(damageDealt, critical, comboCount));
    // The reused damage text starts from white, so an earlier move's colour does not linger.
    t->setColour(weighedColour());

    // Tested before lowerSpentShield gets the shield, so the second text goes by the shield as the
    // hit left it. A piercing hit's text sits 50 units higher.
    if (E.isShielded) {
        if (FloatingText* second = text(pierce ? engine::Vec2{300.0f, 650.0f} : engine::Vec2{300.0f, 600.0f},
                                        HitRules::shieldText(shieldDamage, pierce))) {
            second->useMessageStyle();
            second->setColour(weighedColour());
        }
    }
    enemyUnit->lowerSpentShield({E.isShielded, E.currShield, E.maxShield});
    if (screen) {
        screen->UpdateEnemyShield();
        screen->UpdateEnemyHP();
        screen->UpdatePlayerHP();
    }
}

void PlayerStateManager::MissText() {
    // A strike that missed: the move has failed.
    if (!moveSettled && (attack || defend || spell)) {
        processState(engine()).combatManager.missMove = true;
        moveSettled = true;
    }
    text(FloatingText::enemySide, "Miss!");
}

// Clears criticalMove and missMove for the next move, so whatever depends on them has to run
// before this. With all three flags down, followMoveOutcome does nothing, and moveSettled can be
// reset without the gauge being judged again.
void PlayerStateManager::EndAnimation() {
    spell = attack = defend = false;
    ProcessState& state = processState(engine());
    state.combatManager.criticalMove = false;
    state.combatManager.missMove = false;
    state.playerStateManager.updateTurn = true;
    moveSettled = false;
}

void PlayerStateManager::EndPlayerTurn() {
    if (!noteGenerator)
        return report("EndPlayerTurn: no note spawner");
    // Run here: the spawner's own object is hidden by the end of the stage.
    noteGenerator->EndRhythmGame(*this);
}

void PlayerStateManager::DisplaySlashFX(const std::string& tag) {
    RhythmObjectPooling* pool = RhythmObjectPooling::script(engine());
    // No pool, or no object for the tag, simply means no effect is shown.
    if (engine::GameObject* effect = pool ? pool->GetPooledObjects(tag) : nullptr)
        effect->setActive(true);
}

void PlayerStateManager::HandleStatusTurns() {
    ProcessState& state = processState(engine());
    PlayerStats& P = *player;
    const StatusCondition status = P.playerStatus;
    const MoveEffects::StatusTurn turn =
        MoveEffects::statusTurn(status, P.currHP, P.maxHP, state.battleTurnHandler.playerStatusTurnCount,
                                state.playerStateManager.playerPoisonDmgPercent, state.statusHandler);
    showStatusTurn(status, turn.damage, FloatingText::playerSide);
    if (screen)
        screen->UpdatePlayerHP();
}

void PlayerStateManager::handleAttackModifier(float value) {
    player->strMod = MoveEffects::addToModifier(player->strMod, value);
}

void PlayerStateManager::handleDefenseModifier(float value) {
    player->defMod = MoveEffects::addToModifier(player->defMod, value);
}

void PlayerStateManager::CreateShield() {
    if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
    // Has to come before missMove is read below: a gauge that fell from 40 to 35 makes this shield
    // fail.
    settleMoveOutcome();
    const PlayerMenuManager* menu = menus("CreateShield");
    if (!menu)
        return;
    const CombatManagerValues& combat = processState(engine()).combatManager;
    const MoveTemplate* move = moveAt(menu->playerShieldList, combat.selectedShieldId);
    if (!move || !move->shield)
        return report("CreateShield: the chosen move is no shield");
    const BaseShield& S = move->shield->shieldStats;
    PlayerStats& P = *player;
    const bool failed = combat.missMove;

    // The rule is called for a failed shield as well, since it also supplies the text shown at the
    // end. The shield object and its particle appear only when the outcome says it opened.
    const ShieldRules::RaiseOutcome raised =
        ShieldRules::raise(S, {crimsonFactor(), combat.criticalMove, failed},
                           {P.isShielded, P.currShield, P.maxShield, &P.playerShieldElement});
    if (raised.opened && shield) {
        shield->setActive(true);
        BattleEffects::showAt(battleEffects, S.shieldParticle, shield->worldPosition());
    }
    if (!failed)
        soundFX("healspell1");
    if (screen)
        screen->UpdatePlayerShield();
    if (FloatingText* t = text(FloatingText::playerSide, raised.text))
        t->useMessageStyle();
}

void PlayerStateManager::doSpell() {
    if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
    // Fixes missMove before the cast reads it, as in CreateShield.
    settleMoveOutcome();
    const PlayerMenuManager* menu = menus("doSpell");
    if (!menu)
        return;
    ProcessState& state = processState(engine());
    const CombatManagerValues& combat = state.combatManager;
    const MoveTemplate* move = moveAt(menu->playerSpellList, combat.selectedSpellId);
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!move || !move->spell)
        return report("doSpell: the chosen move is no spell");
    // An enemy is needed even for a spell that heals, because the cast works with both sides.
    if (!enemyUnit)
        return;
    const BaseSpell& Sp = move->spell->spellStats;
    PlayerStats& P = *player;
    EnemyStats& E = enemyUnit->enemy;
    const float F = crimsonFactor();
    const bool k = combat.criticalMove;

    FloatingText* t = text(FloatingText::playerSide, "");
    if (!t)
        return;
    t->scaleFont(0.565f);
    // A failed spell ends with its text alone: no sound, no effect and no call to the spell rules.
    if (combat.missMove) {
        t->setText(MoveEffects::spellFailedText);
        t->setOutline(FloatingText::outline);
        return;
    }

    soundFX(Sp.spellSoundFX);
    BattleEffects::show(battleEffects, Sp.spellFXToSpawn);
    if (Sp.spellType == SpellType::ATTACK) {
        // An attack spell is its hits.
        BattleEffects::showAt(battleEffects, Sp.spellFXToSpawn, enemyUnit->gameObject());
        // DoSpellDamage makes its own text at the enemy, so the empty one at the player's side is
        // removed first. SpellRules::cast is not used for attack spells.
        t->gameObject().destroy();
        DoSpellDamage();
        showStatusIcons(&P, &E);
        return;
    }
    BattleTurnHandler& turn = state.battleTurnHandler;
    const SpellRules::SpellOutcome outcome =
        SpellRules::cast(Sp, {F, k, k}, SpellRules::sideOf(P, turn.playerStatusTurnCount),
                         SpellRules::sideOf(E, turn.enemyStatusTurnCount));
    showCast(Sp, outcome, *t, *enemyUnit, FloatingText::enemySide);
    if (outcome.healed && screen)
        screen->UpdatePlayerHP();
    // Comes after the cast, so the icons are drawn from the stats it leaves behind.
    showStatusIcons(&P, &E);
    t->setOutline(FloatingText::outline);
}

// The chosen item is looked up only after the first wait, so selectedItemId has to stay unchanged
// until then. The routine applies the item and shows the result, but does not lower its count.
engine::Routine PlayerStateManager::UseItem() {
    if (screen)
        screen->HidePlayerGUI();
    co_await engine::wait(0.5);

    const PlayerMenuManager* menu = menus("UseItem");
    const BattleItemInv* slot =
        menu ? entry(menu->playerItemlist, processState(engine()).combatManager.selectedItemId) : nullptr;
    PlayerStats& P = *player;
    if (slot && slot->item && slot->item->item) {
        if (FloatingText* t = text(FloatingText::playerSide, "")) {
            t->scaleFont(0.565f);
            t->setOutline(FloatingText::outline);
            const ItemRules::ItemOutcome used = ItemRules::use(
                slot->item->item->itemStats, {P.currHP, P.maxHP, P.currMP, P.maxMP, P.strMod, P.defMod});
            BattleEffects::showAt(battleEffects, used.effect, gameObject().worldPosition());
            if (used.healed && screen)
                screen->UpdatePlayerHP();
            soundFX(used.sound);
            if (!used.text.empty())
                t->setText(used.text);
        }
    } else if (menu) {
        // Reported only when there is a menu, since menus() has already reported a missing one.
        report("UseItem: the chosen slot holds no item");
    }
    co_await engine::wait(2.0);

    // Reached whether or not an item was applied, so the battle is told to go on even after an
    // empty slot.
    if (battle)
        battle->itemUsed();
}

} // namespace game
