/*
 * Starts the defeat sequence as a routine on the battle object when that object has a
 * PostBattleManager.
 */
#include "battle/LoseState.h"

#include "battle/CombatStateMachine.h"
#include "battle/PostBattleManager.h"
#include "engine/GameObject.h"

namespace game {

void LoseState::Enter() {
    if (auto* post = m_combat->getComponent<PostBattleManager>())
        m_combat->startRoutine(post->HandleLoseState());
}

} // namespace game
