#pragma once

#include "combat/Enumerations.h"

#include <string>

namespace game {

// The battle screen as the unit figures see it: what they ask it to show after a record changed. The
// battle's screen implements it.
class UnitScreen {
public:
    virtual void UpdatePlayerHP() = 0;
    virtual void UpdateEnemyHP() = 0;
    virtual void UpdatePlayerShield() = 0;
    virtual void UpdateEnemyShield() = 0;
    virtual void UpdateCrimsonGauge() = 0;
    // Every battle panel hidden (while an item is used).
    virtual void HidePlayerGUI() = 0;
    // The status icon on a unit's panel; NONE shows nothing.
    virtual void ShowPlayerStatus(StatusCondition status) = 0;
    virtual void ShowEnemyStatus(StatusCondition status) = 0;
    // The enemy panel's warning of an announced attack, shown with that text; false when the panel
    // has none.
    virtual bool ShowAttackWarning(const std::string& text) = 0;

protected:
    ~UnitScreen() = default;
};

} // namespace game
