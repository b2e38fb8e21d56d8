#pragma once

#include "engine/Component.h"

namespace game {

// The credits text, rolling up the screen at its own pace for as long as the screen is shown.
class Credit : public engine::Component {
public:
    float creditSpeed = 90.0f; // canvas pixels a second

protected:
    void onUpdate() override;
};

} // namespace game
