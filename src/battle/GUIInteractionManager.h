#pragma once

#include "engine/Component.h"

namespace game {

class CombatStateMachine;

// Target of the battle screen's menu buttons: each operation opens one menu or window, or goes back to
// the choice panel, whatever is shown now.
class GUIInteractionManager : public engine::Component {
public:
    void AttackMenu();
    void ShieldMenu();
    void SpellMenu();
    void ItemMenu();
    void RetreatMenu();
    void GoBack();

protected:
    void onStart() override;

private:
    CombatStateMachine* combat = nullptr;
};

} // namespace game
