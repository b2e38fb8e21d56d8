#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class CombatStateMachine;
class PlayerMenuManager;

// Takes the player's choice from the menu buttons: an attack, shield or spell is paid in mana and goes to
// the rhythm stage, an item is used at once (one per turn), and ending the turn regains mana and passes
// to the enemy.
class MoveManager : public engine::Component {
public:
    CombatStateMachine* combatFSM = nullptr;
    PlayerMenuManager* playerMenu = nullptr;

    void ChooseAttack(int attackId);
    void ChooseShield(int shieldId);
    void ChooseSpell(int spellId);
    void ChooseItem(int itemId);
    void EndTurn();
    // The enemy's move of this turn: its cooldowns, rage when due, its choice, the move banner, and the
    // move's animation (run on the battle object).
    engine::Routine enemyMove();

protected:
    void onStart() override;

private:
    // Rage mode begins: the enemy's personality decides which multipliers it raises.
    engine::Routine activateRage();
    void showEnemyMoveBanner();

    // The crimson alert stops and the crimson number turns white again.
    void stopCrimsonAlert();
    // Pays for a move costing cost; false (with the insufficient-mana indicator shown) when it cannot.
    bool pay(int cost);
};

} // namespace game
