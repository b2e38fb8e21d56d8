#include "battle/MoveManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/MoveTemplate.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/GameObject.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {
template <class T> T at(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
}
} // namespace

void MoveManager::onStart() {
    combatFSM = getComponent<CombatStateMachine>();
    if (!combatFSM)
        return;
    activePlayer = combatFSM->activePlayer;
    activeEnemy = combatFSM->activeEnemy;
    playerMenu = combatFSM->playerMenu;
}

void MoveManager::stopCrimsonAlert() {
    combatFSM->toCrimsonDecrease = false;
    combatFSM->crimsonTimer = 0.0f;
    combatFSM->gui->SetCrimsonColour(engine::Color::white());
}

bool MoveManager::pay(int cost) {
    PlayerStats& p = *activePlayer->player;
    if (p.currMP < cost) {
        if (combatFSM->insufficientManaIndicator)
            combatFSM->insufficientManaIndicator->setActive(true);
        return false;
    }
    p.currMP -= std::clamp(cost, 0, p.currMP);
    return true;
}

void MoveManager::ChooseAttack(int attackId) {
    CombatManagerValues& combat = processState(engine()).combatManager;
    combat.selectedAttackId = attackId;
    const MoveTemplate* move = at(playerMenu->playerAttackList, attackId);
    if (!move || !pay(move->attack->attackStats.attackCost))
        return;
    playerMenu->colourAttackButtons(activePlayer->player->currMP);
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
    playerMenu->colourShieldButtons(activePlayer->player->currMP);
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
    playerMenu->colourSpellButtons(activePlayer->player->currMP);
    stopCrimsonAlert();
    combat.currentMoveType = MoveType::SPELL;
    combatFSM->ChangeState(*combatFSM->m_rhythmState);
}

void MoveManager::ChooseItem(int itemId) {
    ProcessState& state = processState(engine());
    state.combatManager.selectedItemId = itemId;
    auto& quantities = state.playerMenuManager.itemQuantities;
    const BattleItemInv slot = at(playerMenu->playerItemlist, itemId);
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
    PlayerStats& p = *activePlayer->player;
    if (p.currMP < p.maxMP) {
        if (engine::GameObject* fx = combatFSM->manaFX) {
            fx->setWorldPosition(activePlayer->gameObject().worldPosition());
            fx->setActive(true);
        }
        p.currMP += std::min(10, p.maxMP - p.currMP);
    }
    playerMenu->colourMoveButtons(p.currMP);
    combatFSM->toSpawnIndicator = true;
    combatFSM->ChangeState(*combatFSM->m_enemyTurnState);
}

} // namespace game
