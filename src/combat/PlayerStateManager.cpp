#include "combat/PlayerStateManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/BattleEffects.h"
#include "combat/DamageFormulas.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/MoveEffects.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "combat/SpellRules.h"
#include "combat/StatCalculator.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/RhythmObjectPooling.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

namespace game {

namespace {

template <class T> const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

} // namespace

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
    if (engine::GameObject* battle = engine().find("BattleStateManager")) {
        battleStateManager = battle->getComponent<CombatManager>();
        gui = battle->getComponent<CombatGUIManager>();
        statCalculator = battle->getComponent<StatCalculator>();
    }
    if (!anim)
        anim = getComponent<engine::Animator>();
    moveState = MoveStates::NORMAL;
}

void PlayerStateManager::onUpdate() {
    followMoveOutcome();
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

void PlayerStateManager::followCrimsonGauge() {
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    // Before the first turn the record still holds the gauge the battle starts from.
    if (turn.turnCount <= 0 || player->crimsonGauge == turn.currCrimsonGauge)
        return;
    player->crimsonGauge = turn.currCrimsonGauge;
    if (gui)
        gui->UpdateCrimsonGauge();
}

float PlayerStateManager::crimsonFactor() {
    followCrimsonGauge();
    return DamageFormulas::crimsonFactor(player->crimsonGauge,
                                         processState(engine()).battleTurnHandler.prevTurnCrimsonGauge);
}

void PlayerStateManager::followMoveOutcome() {
    if (!(attack || defend || spell) || moveSettled)
        return;
    const ProcessState& state = processState(engine());
    const int balance =
        state.battleTurnHandler.currCrimsonGauge - state.battleTurnHandler.prevTurnCrimsonGauge;
    processState(engine()).combatManager.missMove = balance < 0;
}

void PlayerStateManager::settleMoveOutcome() {
    followMoveOutcome();
    moveSettled = true;
}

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

EnemyStateManager* PlayerStateManager::currentEnemy() {
    EnemyStateManager* enemy = battleStateManager ? battleStateManager->activeEnemy : nullptr;
    if (!enemy)
        report("no current enemy");
    return enemy;
}

const AttackStats* PlayerStateManager::chosenAttack(const char* operation) {
    if (!battleStateManager || !battleStateManager->playerMenu) {
        report(std::string(operation) + ": no move menus");
        return nullptr;
    }
    const PlayerMenuManager& menu = *battleStateManager->playerMenu;
    const CombatManagerValues& combat = processState(engine()).combatManager;
    const MoveTemplate* const* slot = combat.currentMoveType == MoveType::SPELL
                                          ? entry(menu.playerSpellList, combat.selectedSpellId)
                                          : entry(menu.playerAttackList, combat.selectedAttackId);
    if (!slot || !*slot || !(*slot)->attack) {
        report(std::string(operation) + ": the chosen move has no attack record");
        return nullptr;
    }
    return &*(*slot)->attack;
}

FloatingText* PlayerStateManager::text(engine::Vec2 position, const std::string& content) {
    return FloatingText::spawn(engine(), damageDisplay, position, content);
}

void PlayerStateManager::report(const std::string& problem) {
    engine().log().warning("PlayerStateManager: " + problem + "; nothing done");
}

void PlayerStateManager::DoDamage() {
    // The strike the animation chose has landed: this move did not fail.
    if (!moveSettled) {
        processState(engine()).combatManager.missMove = false;
        moveSettled = true;
    }
    followCrimsonGauge();
    const AttackStats* a = chosenAttack("DoDamage");
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!a || !enemyUnit || !statCalculator)
        return;
    const BaseAttack& A = a->attackStats;
    EnemyStats& E = enemyUnit->enemy;

    if (enemyUnit->hitFX)
        enemyUnit->hitFX->setActive(true);
    soundFX("hit");
    if (A.toggleAnimation && moveState != MoveStates::CHAIN)
        BattleEffects::showAt(engine(), A.particleToShow, enemyUnit->gameObject());
    if (A.attackPierce)
        BattleEffects::showAt(engine(), "pierceEffect", enemyUnit->gameObject());

    const int d = statCalculator->handlePlayerAttack(*a);
    if (player->playerStatus == StatusCondition::BERSERK)
        player->currHP -= MoveEffects::recoil(d, 1, player->currHP);
    const MoveEffects::HitOutcome hit =
        MoveEffects::applyHit(d, A.attackPierce, E.isShielded, E.currShield, E.currHP);

    if (!damageDisplayText) {
        damageDisplayText = text(FloatingText::enemySide, "");
        if (damageDisplayText)
            damageDisplayText->keepForReuse();
    }
    totalDamage += hit.hpDamage;
    UpdateDamageText(std::to_string(totalDamage), hit.shieldDamage, hit.pierce, damageDisplayText.get());

    CombatManagerValues& combat = processState(engine()).combatManager;
    if (moveState == MoveStates::CRIT)
        combat.criticalMove = false; // only the first hit of a critical move is critical
    else if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
}

void PlayerStateManager::DoSpellDamage() {
    if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
    followCrimsonGauge();
    const AttackStats* a = chosenAttack("DoSpellDamage");
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!a || !enemyUnit || !statCalculator)
        return;
    if (enemyUnit->hitFX)
        enemyUnit->hitFX->setActive(true);
    soundFX("hit");
    const int d = statCalculator->handlePlayerAttack(*a);
    if (player->playerStatus == StatusCondition::BERSERK)
        player->currHP -= MoveEffects::recoil(d, 0, player->currHP);
    enemyUnit->enemy.currHP -= d;
    damageDisplayText = text(FloatingText::enemySide, "");
    UpdateDamageText(std::to_string(d), 0, true, damageDisplayText.get());
}

void PlayerStateManager::UpdateDamageText(const std::string& damageDealt, int shieldDamage, bool pierce,
                                          FloatingText* t) {
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!t || !enemyUnit)
        return;
    EnemyStats& E = enemyUnit->enemy;
    const CombatManagerValues& combat = processState(engine()).combatManager;

    // Shown anew: hiding it ends its pending timed deactivation, so its display time starts over.
    t->gameObject().setActive(false);
    t->gameObject().setActive(true);
    t->placeAt(FloatingText::enemySide);
    std::string content = damageDealt;
    if (combat.criticalMove) {
        content += "\n Critical!";
        t->placeAt({300.0f, 425.0f});
    }
    if (comboCount >= 1)
        content += "\n " + std::to_string(comboCount) + " hit Combo!";
    t->setText(content);
    // The reused damage text starts from white, so an earlier move's colour does not linger.
    auto colour = [&](FloatingText& f) {
        f.setColour(effectiveAttack  ? FloatingText::red
                    : resistedAttack ? FloatingText::yellow
                                     : FloatingText::white);
    };
    colour(*t);

    if (E.isShielded) {
        const std::string shieldText =
            pierce ? std::string("Armour\nPierce!") : "-" + std::to_string(shieldDamage) + " Shield!";
        if (FloatingText* second =
                text(pierce ? engine::Vec2{300.0f, 650.0f} : engine::Vec2{300.0f, 600.0f}, shieldText)) {
            second->useMessageStyle();
            colour(*second);
        }
    }
    if (E.currShield <= 0) {
        E.isShielded = false;
        if (enemyUnit->shield)
            enemyUnit->shield->setActive(false);
        E.currShield = 0;
    }
    if (gui) {
        gui->UpdateEnemyShield();
        gui->UpdateEnemyHP();
        gui->UpdatePlayerHP();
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

void PlayerStateManager::soundFX(const std::string& clip) {
    SoundManagerScript::PlaySound(engine(), clip);
}

void PlayerStateManager::DisplaySlashFX(const std::string& tag) {
    RhythmObjectPooling* pool = RhythmObjectPooling::script(engine());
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
    if (status == StatusCondition::BURNED || status == StatusCondition::POISONED) {
        const bool burned = status == StatusCondition::BURNED;
        BattleEffects::showAt(engine(), burned ? "burnStatus" : "poisonStatus", gameObject());
        soundFX(burned ? "burn" : "poison");
        if (FloatingText* t = text(FloatingText::playerSide,
                                   (burned ? "Burned!\n" : "Poisoned!\n") + std::to_string(turn.damage))) {
            t->setColour(burned ? FloatingText::yellow : FloatingText::green);
            t->useMessageStyle();
        }
    }
    if (gui)
        gui->UpdatePlayerHP();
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
    settleMoveOutcome();
    if (!battleStateManager || !battleStateManager->playerMenu)
        return report("CreateShield: no move menus");
    const CombatManagerValues& combat = processState(engine()).combatManager;
    const MoveTemplate* const* slot =
        entry(battleStateManager->playerMenu->playerShieldList, combat.selectedShieldId);
    if (!slot || !*slot || !(*slot)->shield)
        return report("CreateShield: the chosen move is no shield");
    const BaseShield& S = (*slot)->shield->shieldStats;
    PlayerStats& P = *player;
    const bool failed = combat.missMove;
    const bool k = combat.criticalMove;

    if (!P.isShielded && !failed) {
        P.isShielded = true;
        if (shield) {
            shield->setActive(true);
            BattleEffects::showAt(engine(), S.shieldParticle, shield->worldPosition());
        }
    }
    const int g = MoveEffects::shieldGain(crimsonFactor(), k, S.shieldPower, P.currShield, P.maxShield);
    if (!failed) {
        soundFX("healspell1");
        P.currShield += g;
    }
    P.playerShieldElement = S.shieldElement;
    P.currShield = std::clamp(P.currShield, 0, P.maxShield);
    if (gui)
        gui->UpdatePlayerShield();

    const std::string content = k        ? "+" + std::to_string(g) + "\nShield! \nCritical!"
                                : failed ? std::string("Shield\n Failed!")
                                         : "+" + std::to_string(g) + "\n Shield!";
    if (FloatingText* t = text(FloatingText::playerSide, content)) {
        t->useMessageStyle();
    }
}

void PlayerStateManager::showStatusIcons() {
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    if (!gui)
        return;
    if (turn.playerStatusTurnCount > 0)
        gui->ShowStatusIcon(gui->playerGUI, player->playerStatus);
    if (EnemyStateManager* enemyUnit = battleStateManager ? battleStateManager->activeEnemy : nullptr)
        if (turn.enemyStatusTurnCount > 0)
            gui->ShowStatusIcon(gui->enemyGUI, enemyUnit->enemy.enemyStatus);
}

void PlayerStateManager::doSpell() {
    if (moveState == MoveStates::NORMAL)
        moveState = MoveStates::CHAIN;
    settleMoveOutcome();
    if (!battleStateManager || !battleStateManager->playerMenu)
        return report("doSpell: no move menus");
    ProcessState& state = processState(engine());
    const CombatManagerValues& combat = state.combatManager;
    const MoveTemplate* const* slot =
        entry(battleStateManager->playerMenu->playerSpellList, combat.selectedSpellId);
    EnemyStateManager* enemyUnit = currentEnemy();
    if (!slot || !*slot || !(*slot)->spell)
        return report("doSpell: the chosen move is no spell");
    if (!enemyUnit)
        return;
    const BaseSpell& Sp = (*slot)->spell->spellStats;
    PlayerStats& P = *player;
    EnemyStats& E = enemyUnit->enemy;
    const float F = crimsonFactor();
    const bool k = combat.criticalMove;

    FloatingText* t = text(FloatingText::playerSide, "");
    if (!t)
        return;
    t->scaleFont(0.565f);
    if (combat.missMove) {
        t->setText(MoveEffects::spellFailedText);
        t->setOutline(FloatingText::outline);
        return;
    }

    soundFX(Sp.spellSoundFX);
    BattleEffects::show(engine(), Sp.spellFXToSpawn);
    if (Sp.spellType == SpellType::ATTACK) {
        // An attack spell is its hits.
        BattleEffects::showAt(engine(), Sp.spellFXToSpawn, enemyUnit->gameObject());
        t->gameObject().destroy();
        DoSpellDamage();
        showStatusIcons();
        return;
    }
    BattleTurnHandler& turn = state.battleTurnHandler;
    const SpellRules::SpellOutcome outcome =
        SpellRules::cast(Sp, {F, k, k},
                         {P.currMag, P.currRes, P.strMod, P.defMod, P.playerStatus,
                          turn.playerStatusTurnCount, P.currHP, P.maxHP},
                         {E.currMag, E.currRes, E.strMod, E.defMod, E.enemyStatus, turn.enemyStatusTurnCount,
                          E.currHP, E.maxHP});
    if (Sp.spellType != SpellType::NONE)
        BattleEffects::showAt(engine(), Sp.spellFXToSpawn,
                              outcome.onTarget ? enemyUnit->gameObject() : gameObject());
    if (outcome.onTarget)
        t->placeAt(FloatingText::enemySide);
    if (!outcome.text.empty())
        t->setText(outcome.text);
    if (outcome.healed) {
        soundFX("healspell1");
        if (gui)
            gui->UpdatePlayerHP();
    }
    showStatusIcons();
    if (k)
        t->setText("Critical! \n" + t->text());
    t->setOutline(FloatingText::outline);
}

engine::Routine PlayerStateManager::UseItem() {
    if (gui)
        gui->HidePlayerGUI();
    co_await engine::wait(0.5);

    const CombatManagerValues& combat = processState(engine()).combatManager;
    const BattleItemInv* slot =
        battleStateManager && battleStateManager->playerMenu
            ? entry(battleStateManager->playerMenu->playerItemlist, combat.selectedItemId)
            : nullptr;
    PlayerStats& P = *player;
    if (slot && slot->item && slot->item->item) {
        const BaseItem& I = slot->item->item->itemStats;
        if (FloatingText* t = text(FloatingText::playerSide, "")) {
            t->scaleFont(0.565f);
            t->setOutline(FloatingText::outline);
            switch (I.itemType) {
            case ItemType::HPHEAL: {
                BattleEffects::showAt(engine(), "lightShieldFX0", gameObject().worldPosition());
                const int h = MoveEffects::fractionRestored(I.hpHealModifier, P.currHP, P.maxHP);
                P.currHP += h;
                if (gui)
                    gui->UpdatePlayerHP();
                soundFX("healspell1");
                t->setText("Healed by " + std::to_string(h));
                break;
            }
            case ItemType::BUFF: {
                BattleEffects::showAt(engine(), "PlayerBuff", gameObject().worldPosition());
                std::optional<float> str, def;
                if (I.canStrBuff)
                    str = P.strMod =
                        MoveEffects::raiseModifier(P.strMod, MoveEffects::roundToTenth(I.strBuffValue));
                if (I.canDefBuff)
                    def = P.defMod =
                        MoveEffects::raiseModifier(P.defMod, MoveEffects::roundToTenth(I.defBuffValue));
                if (str || def)
                    t->setText(MoveEffects::modifierText(str, def));
                soundFX("magic3");
                break;
            }
            case ItemType::MANAHEAL: {
                BattleEffects::showAt(engine(), "ManaBurst", gameObject().worldPosition());
                const int m = MoveEffects::fractionRestored(I.manaHealModifier, P.currMP, P.maxMP);
                P.currMP += m;
                soundFX("healspell1");
                t->setText("Regenerated " + std::to_string(m) + "\n mana!");
                break;
            }
            }
        }
    } else {
        report("UseItem: the chosen slot holds no item");
    }
    co_await engine::wait(2.0);

    if (!battleStateManager)
        co_return;
    battleStateManager->toCrimsonDecrease = true;
    battleStateManager->startRoutine(battleStateManager->CrimsonDropAlert());
    if (battleStateManager->playerMenu)
        battleStateManager->playerMenu->colourMoveButtons(P.currMP);
    auto& machine = static_cast<CombatStateMachine&>(*battleStateManager);
    machine.ChangeState(*machine.m_playerTurnState);
}

} // namespace game
