#pragma once

#include "engine/Component.h"

namespace game {

// Ends a short-lived object: removes it once, some time after it first appears, or (toggleInactivate)
// hides it again each time it is shown, which returns a pooled copy to its pool.
class TimedDestroy : public engine::Component {
public:
    float destroyTime = 1.0f;
    bool toggleInactivate = false;

protected:
    void onStart() override;
    void onEnable() override;

private:
    engine::Routine hideLater();
};

} // namespace game
