#pragma once

#include "battle/CombatManager.h"
#include "battle/CombatState.h"

#include <memory>

namespace game {

// The battle object on "BattleStateManager": fourteen states, one of them current. Every change of state
// goes through ChangeState and takes effect at once, even when asked for inside Enter or Execute.
class CombatStateMachine : public CombatManager {
public:
    CombatStateMachine();
    ~CombatStateMachine() override;

    std::unique_ptr<CombatState> m_startState;
    std::unique_ptr<CombatState> m_turnStartState;
    std::unique_ptr<CombatState> m_playerTurnState;
    std::unique_ptr<CombatState> m_atkMenuState;
    std::unique_ptr<CombatState> m_defMenuState;
    std::unique_ptr<CombatState> m_splMenuState;
    std::unique_ptr<CombatState> m_itemMenuState;
    std::unique_ptr<CombatState> m_rhythmState;
    std::unique_ptr<CombatState> m_useItemState;
    std::unique_ptr<CombatState> m_retreatMenuState;
    std::unique_ptr<CombatState> m_criticalMoveState;
    std::unique_ptr<CombatState> m_enemyTurnState;
    std::unique_ptr<CombatState> m_winState;
    std::unique_ptr<CombatState> m_loseState;
    // None until the first change.
    CombatState* m_currentState = nullptr;

    // Exit of the current state, then Enter of the next. Changing to the current state runs both.
    void ChangeState(CombatState& next);

protected:
    // Makes the states and enters the start state, before any component of the scene has started.
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
