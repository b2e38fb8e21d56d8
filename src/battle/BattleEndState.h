#pragma once

#include "battle/CombatState.h"
#include "battle/CombatStateMachine.h"
#include "battle/PostBattleManager.h"
#include "engine/GameObject.h"

namespace game {

// A state that hands the battle to one of the end-of-battle manager's sequences when it is entered.
template <engine::Routine (PostBattleManager::*Sequence)()> class BattleEndState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override {
        if (auto* post = m_combat->getComponent<PostBattleManager>())
            m_combat->startRoutine((post->*Sequence)());
    }
};

// The last enemy has fallen: experience, level-ups and the way back to the world map.
using WinState = BattleEndState<&PostBattleManager::HandleWinState>;
// The player has fallen: the defeat window offers restart or quit.
using LoseState = BattleEndState<&PostBattleManager::HandleLoseState>;

} // namespace game
