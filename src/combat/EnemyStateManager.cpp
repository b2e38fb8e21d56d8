#include "combat/EnemyStateManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatManager.h"
#include "combat/BattleEffects.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/FloatingText.h"
#include "combat/MoveEffects.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerStateManager.h"
#include "combat/SpellRules.h"
#include "combat/StatCalculator.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

namespace game {

void EnemyStateManager::onCreate() {
    registerOperation("DoDamage", [this](const std::string&) { DoDamage(); });
    registerOperation("CreateShield", [this](const std::string&) { CreateShield(); });
    registerOperation("doSpell", [this](const std::string&) { doSpell(); });
    registerOperation("EndAnimation", [this](const std::string&) { EndAnimation(); });
    registerOperation("soundFX", [this](const std::string& clip) { soundFX(clip); });
}

void EnemyStateManager::onStart() {
    if (engine::GameObject* battle = engine().find("BattleStateManager")) {
        battleStateManager = battle->getComponent<CombatManager>();
        gui = battle->getComponent<CombatGUIManager>();
        statCalculator = battle->getComponent<StatCalculator>();
    }
    anim = getComponent<engine::Animator>();
}

void EnemyStateManager::onUpdate() {
    if (enemy.currHP <= 0)
        dead = true;
    if (!anim)
        return;
    anim->setBool("Attack", attack);
    anim->setBool("Defend", defend);
    anim->setBool("Spell", spell);
    anim->setBool("Dead", dead);
}

PlayerStateManager* EnemyStateManager::playerUnit() {
    PlayerStateManager* p = battleStateManager ? battleStateManager->activePlayer : nullptr;
    if (!p) {
        engine::GameObject* object = engine().findWithTag("Player");
        p = object ? object->getComponent<PlayerStateManager>() : nullptr;
    }
    if (!p || !p->player)
        report("no player unit");
    return p && p->player ? p : nullptr;
}

FloatingText* EnemyStateManager::text(engine::Vec2 position, const std::string& content) {
    return FloatingText::spawn(engine(), damageDisplay, position, content);
}

void EnemyStateManager::report(const std::string& problem) {
    engine().log().warning("EnemyStateManager \"" + enemy.enemyName + "\": " + problem + "; nothing done");
}

void EnemyStateManager::ChooseMove() {
    currentAttack = nullptr;
    currentShield = nullptr;
    currentSpell = nullptr;
    EnemyMoveHandler* chooser = getComponent<EnemyMoveHandler>();
    if (!chooser)
        return report("no EnemyMoveHandler beside the unit");
    MoveType& chosen = processState(engine()).combatManager.enemyMoveType;
    chosen = chooser->HandleSelectMoveType();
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
        case MoveType::ITEM:
            break;
        }
        return false;
    };
    if (take(chosen))
        return;
    // Nothing of that kind is ready (every attack may be resting): any other ready move will do.
    for (MoveType other : {MoveType::ATTACK, MoveType::SHIELD, MoveType::SPELL}) {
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
    updateTurn = true;
}

void EnemyStateManager::DoDamage() {
    PlayerStateManager* p = playerUnit();
    if (!p || !currentAttack || !statCalculator)
        return report("DoDamage: no attack chosen");
    const BaseAttack& A = currentAttack->attackStats;
    PlayerStats& P = *p->player;

    if (p->hitFX)
        p->hitFX->setActive(true);
    soundFX("hit");
    if (A.toggleAnimation)
        BattleEffects::showAt(engine(), A.particleToShow, p->gameObject());
    if (A.attackPierce)
        BattleEffects::showAt(engine(), "pierceEffect", p->gameObject());

    const int d = statCalculator->handleEnemyAttack(*currentAttack);
    if (enemy.enemyStatus == StatusCondition::BERSERK)
        enemy.currHP -= MoveEffects::recoil(d, 1, enemy.currHP);
    const MoveEffects::HitOutcome hit =
        MoveEffects::applyHit(d, A.attackPierce, P.isShielded, P.currShield, P.currHP);
    DamageText(std::to_string(hit.hpDamage), hit.shieldDamage, hit.pierce);
}

void EnemyStateManager::DamageText(const std::string& damageDealt, int shieldDamage, bool pierce) {
    PlayerStateManager* p = playerUnit();
    if (!p)
        return;
    PlayerStats& P = *p->player;
    text(FloatingText::playerSide, damageDealt);
    if (P.isShielded) {
        if (FloatingText* t = text({-300.0f, 600.0f}, "-" + std::to_string(shieldDamage) + " Shield!")) {
            t->useMessageStyle();
            if (pierce) {
                t->setText("Armour\nPierce!");
                t->placeAt({-300.0f, 650.0f});
                t->setColour(FloatingText::white);
            } else {
                t->gameObject().setLocalScale(t->gameObject().localScale() * 0.65f);
                t->setColour(effectiveAttack  ? FloatingText::red
                             : resistedAttack ? FloatingText::yellow
                                              : FloatingText::white);
            }
        }
    }
    if (P.currShield <= 0) {
        P.isShielded = false;
        if (p->shield)
            p->shield->setActive(false);
        P.currShield = 0;
    }
    if (gui) {
        gui->UpdatePlayerShield();
        gui->UpdatePlayerHP();
        gui->UpdateEnemyHP();
    }
}

void EnemyStateManager::CreateShield() {
    if (!currentShield)
        return report("CreateShield: no shield chosen");
    const BaseShield& S = currentShield->shieldStats;
    if (!enemy.isShielded) {
        enemy.isShielded = true;
        if (shield)
            shield->setActive(true);
    }
    soundFX("healspell1");
    const int g = MoveEffects::shieldGain(1.0f, false, S.shieldPower, enemy.currShield, enemy.maxShield);
    enemy.currShield += g;
    if (shield)
        BattleEffects::showAt(engine(), S.shieldParticle, shield->worldPosition());
    enemy.currShield = std::clamp(enemy.currShield, 0, enemy.maxShield);
    if (gui)
        gui->UpdateEnemyShield();
    if (FloatingText* t = text(FloatingText::enemySide, "+" + std::to_string(g) + "\n Shield!")) {
        t->useMessageStyle();
    }
}

void EnemyStateManager::showStatusIcons() {
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    if (!gui)
        return;
    if (turn.enemyStatusTurnCount > 0)
        gui->ShowStatusIcon(gui->enemyGUI, enemy.enemyStatus);
    if (PlayerStateManager* p = playerUnit(); p && turn.playerStatusTurnCount > 0)
        gui->ShowStatusIcon(gui->playerGUI, p->player->playerStatus);
}

void EnemyStateManager::doSpell() {
    PlayerStateManager* p = playerUnit();
    if (!p || !currentSpell)
        return report("doSpell: no spell chosen");
    const BaseSpell& Sp = currentSpell->spellStats;
    PlayerStats& P = *p->player;
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;

    FloatingText* t = text(FloatingText::enemySide, "");
    if (!t)
        return;
    t->scaleFont(0.565f);
    soundFX(Sp.spellSoundFX);
    BattleEffects::show(engine(), Sp.spellFXToSpawn);
    const SpellRules::SpellOutcome outcome =
        SpellRules::cast(Sp, {1.0f, false, state.combatManager.criticalMove},
                         {enemy.currMag, enemy.currRes, enemy.strMod, enemy.defMod, enemy.enemyStatus,
                          turn.enemyStatusTurnCount, enemy.currHP, enemy.maxHP},
                         {P.currMag, P.currRes, P.strMod, P.defMod, P.playerStatus,
                          turn.playerStatusTurnCount, P.currHP, P.maxHP});
    // The enemy's attack spells are its attacks; nothing is cast here.
    if (Sp.spellType != SpellType::ATTACK && Sp.spellType != SpellType::NONE) {
        BattleEffects::showAt(engine(), Sp.spellFXToSpawn, outcome.onTarget ? p->gameObject() : gameObject());
        if (outcome.onTarget)
            t->placeAt(FloatingText::playerSide);
    }
    if (!outcome.text.empty())
        t->setText(outcome.text);
    if (outcome.healed) {
        soundFX("healspell1");
        if (gui)
            gui->UpdateEnemyHP();
    }
    showStatusIcons();
    t->setOutline(FloatingText::outline);
}

void EnemyStateManager::EndAnimation() {
    spell = attack = defend = false;
    updateTurn = true;
}

void EnemyStateManager::soundFX(const std::string& clip) {
    SoundManagerScript::PlaySound(engine(), clip);
}

void EnemyStateManager::HandleStatusTurns() {
    ProcessState& state = processState(engine());
    const StatusCondition status = enemy.enemyStatus;
    const MoveEffects::StatusTurn turn = MoveEffects::statusTurn(
        status, enemy.currHP, enemy.maxHP, state.battleTurnHandler.enemyStatusTurnCount,
        state.enemyStateManager.enemyPoisonDmgPercent, state.statusHandler);
    if (status == StatusCondition::BURNED || status == StatusCondition::POISONED) {
        const bool burned = status == StatusCondition::BURNED;
        BattleEffects::showAt(engine(), burned ? "burnStatus" : "poisonStatus", gameObject());
        soundFX(burned ? "burn" : "poison");
        if (FloatingText* t = text(FloatingText::enemySide,
                                   (burned ? "Burned!\n" : "Poisoned!\n") + std::to_string(turn.damage))) {
            t->setColour(burned ? FloatingText::yellow : FloatingText::green);
            t->useMessageStyle();
        }
    }
    if (gui)
        gui->UpdateEnemyHP();
}

void EnemyStateManager::handleAttackModifier(float value) {
    enemy.strMod = MoveEffects::addToModifier(enemy.strMod, value);
}

void EnemyStateManager::handleDefenseModifier(float value) {
    enemy.defMod = MoveEffects::addToModifier(enemy.defMod, value);
}

void EnemyStateManager::WarnPowerfulAttack(int moveIndex) {
    engine::Text* warning = gui ? gui->enemyPanel.warning : nullptr;
    const auto& cooldowns = processState(engine()).enemyMoveHandler.attackCooldowns;
    if (!warning || !cooldowns || moveIndex < 0 || static_cast<size_t>(moveIndex) >= cooldowns->size())
        return report("WarnPowerfulAttack: no warning text or no counter for attack " +
                      std::to_string(moveIndex));
    if (!warning->gameObject().activeSelf())
        warning->gameObject().setActive(true);
    const int c = (*cooldowns)[static_cast<size_t>(moveIndex)];
    std::string content = "Ready!";
    if (c >= 3)
        content = std::to_string(c - 1) + " turns!";
    else if (c == 2)
        content = std::to_string(c - 1) + " turn!";
    warning->text = content;
}

} // namespace game
