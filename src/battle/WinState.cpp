/*
 * Starts the post-battle routine on the battle object, provided that object carries a
 * PostBattleManager.
 */
#include "battle/WinState.h"

#include "battle/CombatStateMachine.h"
#include "battle/PostBattleManager.h"
#include "engine/GameObject.h"

namespace game {

void WinState::Enter() {
    if (auto* post = m_combat->getComponent<PostBattleManager>())
        m_combat->startRoutine(post->HandleWinState());
}

} // namespace game
