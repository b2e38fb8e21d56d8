#pragma once

#include "engine/Component.h"

namespace game {

class CombatStateMachine;
class EnemyStateManager;
class PlayerMenuManager;
class PlayerStateManager;

// Takes the player's choice from the menu buttons: an attack, shield or spell is paid in mana and goes to
// the rhythm stage, an item is used at once (one per turn), and ending the turn regains mana and passes
// to the enemy.
class MoveManager : public engine::Component {
public:
    CombatStateMachine* combatFSM = nullptr;
    PlayerStateManager* activePlayer = nullptr;
    EnemyStateManager* activeEnemy = nullptr;
    PlayerMenuManager* playerMenu = nullptr;

    void ChooseAttack(int attackId);
    void ChooseShield(int shieldId);
    void ChooseSpell(int spellId);
    void ChooseItem(int itemId);
    void EndTurn();

protected:
    void onStart() override;

private:
    // The crimson alert stops and the crimson number turns white again.
    void stopCrimsonAlert();
    // Pays for a move costing cost; false (with the insufficient-mana indicator shown) when it cannot.
    bool pay(int cost);
};

} // namespace game
