/*
 * Builds the battle's states, keeps one of them current and passes each frame's update to it. The
 * states are made once in onCreate and reused, so other code changes state by passing one of these
 * members to ChangeState. onStart then fills in links to scene objects that the states and
 * managers reach through this object.
 */
#include "battle/CombatStateMachine.h"

#include "battle/BattleEndState.h"
#include "battle/CriticalMoveState.h"
#include "battle/EnemyTurnState.h"
#include "battle/MenuState.h"
#include "battle/RhythmState.h"
#include "battle/StartState.h"
#include "battle/TurnStartState.h"
#include "battle/UseItemState.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"

namespace game {

CombatStateMachine::CombatStateMachine() = default;
CombatStateMachine::~CombatStateMachine() = default;

void CombatStateMachine::ChangeState(CombatState& next) {
    if (m_currentState)
        m_currentState->Exit();
    // Set before Enter runs, so a change asked for inside Enter exits the state just being
    // entered, and the state from that inner call stays current.
    m_currentState = &next;
    m_currentState->Enter();
}

void CombatStateMachine::onCreate() {
    m_startState = std::make_unique<StartState>(*this);
    m_turnStartState = std::make_unique<TurnStartState>(*this);
    m_playerTurnState = std::make_unique<PlayerTurnState>(*this);
    m_atkMenuState = std::make_unique<AtkMenuState>(*this);
    m_defMenuState = std::make_unique<DefMenuState>(*this);
    m_splMenuState = std::make_unique<SplMenuState>(*this);
    m_itemMenuState = std::make_unique<ItemMenuState>(*this);
    m_retreatMenuState = std::make_unique<RetreatMenuState>(*this);
    m_rhythmState = std::make_unique<RhythmState>(*this);
    m_useItemState = std::make_unique<UseItemState>(*this);
    m_criticalMoveState = std::make_unique<CriticalMoveState>(*this);
    m_enemyTurnState = std::make_unique<EnemyTurnState>(*this);
    m_winState = std::make_unique<WinState>(*this);
    m_loseState = std::make_unique<LoseState>(*this);
    // Comes after all the states are made, because a change works on a reference to an existing
    // state and may be followed at once by another.
    ChangeState(*m_startState);
}

void CombatStateMachine::onStart() {
    engine::Engine& e = engine();
    findTagged(e);
    if (engine::GameObject* music = e.find("MusicManager"))
        musicManagerScript = music->getComponent<MusicManagerScript>();
    if (activeEnemy)
        enemyMoveHandler = activeEnemy->gameObject().getComponent<EnemyMoveHandler>();
}

void CombatStateMachine::onUpdate() {
    if (m_currentState)
        m_currentState->Execute();
}

} // namespace game
