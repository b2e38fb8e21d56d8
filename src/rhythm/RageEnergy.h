#pragma once

#include "engine/Component.h"

#include <vector>

namespace game {

// Sparks around the rage meter: a burst of eight after each miss, and a steady trickle while the
// meter is full.
class RageEnergy : public engine::Component {
public:
    static constexpr int kSparksPerBurst = 8;

    std::vector<engine::GameObject*> rageEnergySpties;
    double nextTime = 0.0;
    float chargeCount = 0.0f;

protected:
    void onUpdate() override;

private:
    void showSpark();
    engine::Routine fullRage();

    bool fullRageRunning = false;
};

} // namespace game
