#pragma once

#include "engine/Component.h"

namespace game {

// On each rage spark: hides it again shortly after it is shown.
class RageEnergyDestroy : public engine::Component {
protected:
    void onEnable() override;
};

} // namespace game
