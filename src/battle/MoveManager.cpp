/*
 * Carries out the player's menu choices and the enemy's move, then hands control to the state that
 * follows. An accepted attack, shield or spell pays its mana, records its type in the shared
 * process state and enters the rhythm state, while an item lowers its count and enters the item
 * state. EndTurn enters the enemy's turn, whose state starts enemyMove as a routine. The choices
 * work on the menu and machine found in onStart.
 */
#include "battle/MoveManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/DefaultFormat.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/FloatingText.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/SoundManagerScript.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {
// Gives a default-made T, a null pointer for the move lists, when the index is outside the list,
// so callers test the result instead of the range. With three entries, both -1 and 3 give T{}.
template <class T> T at(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
}
} // namespace

void MoveManager::onStart() {
    combatFSM = getComponent<CombatStateMachine>();
    if (!combatFSM)
        return;
    playerMenu = combatFSM->playerMenu;
}

// Runs once a choice is accepted and when the turn ends. A refused choice returns before reaching
// it, so the alert keeps going while the player picks again.
void MoveManager::stopCrimsonAlert() {
    combatFSM->toCrimsonDecrease = false;
    combatFSM->crimsonTimer = 0.0f;
    combatFSM->gui->SetCrimsonColour(engine::Color::white());
}

// Mana is taken only when the whole cost is covered: with 8 mana, a cost of 10 returns false and
// leaves 8, while a cost of 5 returns true and leaves 3.
bool MoveManager::pay(int cost) {
    PlayerStats& p = *combatFSM->activePlayer->player;
    if (p.currMP < cost) {
        if (combatFSM->insufficientManaIndicator)
            combatFSM->insufficientManaIndicator->setActive(true);
        return false;
    }
    // The lower bound of the clamp means a negative cost takes nothing instead of adding mana.
    p.currMP -= std::clamp(cost, 0, p.currMP);
    return true;
}

void MoveManager::ChooseAttack(int attackId) {
    CombatManagerValues& combat = processState(engine()).combatManager;
    // Stored before the checks, so the selected id changes even when the move is refused;
    // currentMoveType changes only once the move is paid for.
    combat.selectedAttackId = attackId;
    const MoveTemplate* move = at(playerMenu->playerAttackList, attackId);
    // The null test must come first, since the cost is read through the move. Payment comes last,
    // so no mana is lost on an empty slot.
    if (!move || !pay(move->attack->attackStats.attackCost))
        return;
    // Called after paying, so the buttons are coloured by the mana that remains.
    playerMenu->colourAttackButtons(combatFSM->activePlayer->player->currMP);
    stopCrimsonAlert();
    combat.currentMoveType = MoveType::ATTACK;
    combatFSM->ChangeState(*combatFSM->m_rhythmState);
}

void MoveManager::ChooseShield(int shieldId) {
    CombatManagerValues& combat = processState(engine()).combatManager;
    combat.selectedShieldId = shieldId;
    const MoveTemplate* move = at(playerMenu->playerShieldList, shieldId);
    if (!move || !pay(move->shield->shieldStats.shieldCost))
        return;
    playerMenu->colourShieldButtons(combatFSM->activePlayer->player->currMP);
    stopCrimsonAlert();
    combat.currentMoveType = MoveType::SHIELD;
    combatFSM->ChangeState(*combatFSM->m_rhythmState);
}

void MoveManager::ChooseSpell(int spellId) {
    CombatManagerValues& combat = processState(engine()).combatManager;
    combat.selectedSpellId = spellId;
    const MoveTemplate* move = at(playerMenu->playerSpellList, spellId);
    if (!move || !pay(move->spell->spellStats.spellCost))
        return;
    playerMenu->colourSpellButtons(combatFSM->activePlayer->player->currMP);
    stopCrimsonAlert();
    combat.currentMoveType = MoveType::SPELL;
    combatFSM->ChangeState(*combatFSM->m_rhythmState);
}

void MoveManager::ChooseItem(int itemId) {
    ProcessState& state = processState(engine());
    state.combatManager.selectedItemId = itemId;
    auto& quantities = state.playerMenuManager.itemQuantities;
    const BattleItemInv slot = at(playerMenu->playerItemlist, itemId);
    // The count is read through the bounds-checked lookup as well, so a count list shorter than
    // the item list reads as 0 and refuses the item. Passing this test also proves that the index
    // fits the plain subscript below.
    if (!slot.item || !quantities || at(*quantities, itemId) <= 0 || state.battleTurnHandler.hasUsedItem)
        return;
    (*quantities)[static_cast<size_t>(itemId)] -= 1;
    playerMenu->updateItemQuantities();
    // No second item this turn.
    playerMenu->colourItemButtons(PlayerMenuManager::grey);
    stopCrimsonAlert();
    combatFSM->ChangeState(*combatFSM->m_useItemState);
}

void MoveManager::EndTurn() {
    stopCrimsonAlert();
    combatFSM->currCrimsonDropTime = combatFSM->crimsonDropTime;
    PlayerStateManager& player = *combatFSM->activePlayer;
    PlayerStats& p = *player.player;
    if (p.currMP < p.maxMP) {
        if (engine::GameObject* fx = combatFSM->manaFX) {
            fx->setWorldPosition(player.gameObject().worldPosition());
            fx->setActive(true);
        }
        // Regains up to 10 mana without passing the maximum: at 20 of 50 it adds 10, at 45 of 50
        // it adds 5.
        p.currMP += std::min(10, p.maxMP - p.currMP);
    }
    playerMenu->colourMoveButtons(p.currMP);
    combatFSM->toSpawnIndicator = true;
    // Enters the enemy's turn at once, so the mana, button colours and flags above have to be
    // settled first.
    combatFSM->ChangeState(*combatFSM->m_enemyTurnState);
}

engine::Routine MoveManager::enemyMove() {
    if (!combatFSM->activeEnemy)
        co_return;
    if (auto* chooser = combatFSM->activeEnemy->getComponent<EnemyMoveHandler>())
        chooser->EnemyMoveCDUpdater();
    combatFSM->executeEnemyMove = false;

    if (combatFSM->rageModeTrigger)
        co_await activateRage();

    // The choice waits for rage, including its two-second message, so it is made with the raised
    // multipliers in place. The banner and the switch below both read the result through hasMove
    // and the shared enemyMoveType.
    combatFSM->activeEnemy->ChooseMove();
    showEnemyMoveBanner();
    co_await engine::wait(1.0);

    EnemyStateManager& enemy = *combatFSM->activeEnemy;
    // Raises the one flag on the enemy that matches the chosen type. Without a ready move the flag
    // is set to false and the turn is passed below.
    switch (processState(engine()).combatManager.enemyMoveType) {
    case MoveType::ATTACK:
        enemy.attack = enemy.hasMove();
        break;
    case MoveType::SHIELD:
        enemy.defend = enemy.hasMove();
        break;
    case MoveType::SPELL:
        enemy.spell = enemy.hasMove();
        break;
    case MoveType::ITEM:
        break;
    }
    // Nothing was ready: the enemy rests this turn instead of holding up the battle.
    if (!enemy.hasMove())
        enemy.PassTurn();
}

engine::Routine MoveManager::activateRage() {
    EnemyStateManager& enemy = *combatFSM->activeEnemy;
    EnemyStats& e = enemy.enemy;
    // The trigger is used up here, so one trigger starts rage once, while inRageMode stays on as
    // the lasting mark.
    combatFSM->rageModeTrigger = false;
    e.inRageMode = true;
    FloatingText* text = FloatingText::spawn(engine(), enemy.damageDisplay, FloatingText::enemySide, "");
    if (text) {
        text->scaleFont(0.6f);
        text->setOutline({6.0f, 6.0f});
    }
    if (combatFSM->enemyRageFX)
        combatFSM->enemyRageFX->setActive(true);
    const float boost = static_cast<float>(e.rageBoostValue);
    std::string message = "Rage\n Activated! \n ";
    // The modifier is applied before its text is added, so the message shows the multiplier as it
    // stands after the boost.
    switch (e.enemyType) {
    case Type::OFFENSIVE:
        enemy.handleAttackModifier(boost);
        message += "Strength " + defaultFormat(e.strMod) + "x";
        break;
    case Type::DEFENSIVE:
        enemy.handleDefenseModifier(boost);
        message += "Defense " + defaultFormat(e.defMod) + "x";
        break;
    case Type::BALANCED:
        // A balanced enemy splits the boost: a value of 3 gives 1.5 to attack and 1.5 to defence,
        // where the other types put all 3 into one.
        enemy.handleAttackModifier(boost * 0.5f);
        enemy.handleDefenseModifier(boost * 0.5f);
        message += "Strength " + defaultFormat(e.strMod) + "x\n Defense " + defaultFormat(e.defMod) + "x";
        break;
    }
    if (text)
        text->setText(message);
    SoundManagerScript::PlaySound(engine(), "magic3");
    co_await engine::wait(2.0);
}

void MoveManager::showEnemyMoveBanner() {
    engine::GameObject* banner = combatFSM->enemyMoveIndicator;
    if (!banner)
        return;
    const EnemyStateManager& enemy = *combatFSM->activeEnemy;
    // Stays "Rest" when no move is ready, which matches the turn being passed afterwards in
    // enemyMove.
    std::string move = "Rest";
    if (enemy.hasMove()) {
        switch (processState(engine()).combatManager.enemyMoveType) {
        case MoveType::ATTACK:
            move = enemy.currentAttack->attackStats.attackName;
            break;
        case MoveType::SHIELD:
            move = enemy.currentShield->shieldStats.shieldName;
            break;
        case MoveType::SPELL:
            move = enemy.currentSpell->spellStats.spellName;
            break;
        case MoveType::ITEM:
            break;
        }
    }
    banner->setActive(true);
    const MoveBannerTexts& texts = combatFSM->enemyMoveTexts;
    if (texts.moveName)
        texts.moveName->text = move;
    if (texts.userName)
        texts.userName->text = enemy.enemy.enemyName;
    banner->setParent(engine().find("Canvas"), false);
    // Over every other screen element.
    if (auto* widget = banner->getComponent<engine::Widget>())
        widget->sortingOverride = 30;
}

} // namespace game
