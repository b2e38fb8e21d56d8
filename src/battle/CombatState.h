#pragma once

namespace game {

class CombatStateMachine;

// One state of the battle. The machine calls Enter when it becomes current, Execute every frame while it
// is current, and Exit when another state (or the same one again) takes over.
class CombatState {
public:
    explicit CombatState(CombatStateMachine& combat) : m_combat(&combat) {}
    virtual ~CombatState() = default;
    CombatState(const CombatState&) = delete;
    CombatState& operator=(const CombatState&) = delete;

    virtual void Enter() {}
    virtual void Execute() {}
    virtual void Exit() {}

protected:
    CombatStateMachine* m_combat;
};

} // namespace game
