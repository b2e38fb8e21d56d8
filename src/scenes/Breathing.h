#pragma once

#include "engine/Component.h"

namespace engine {
class Widget;
}

namespace scenes {

// Lets a widget's light swell and ebb, slowly and for ever: the title's tap hint and its lights.
class Breathing : public engine::Component {
public:
    engine::Widget* widget = nullptr;
    float period = 2.0f; // seconds for one swell and ebb
    float lowAlpha = 0.35f;
    float highAlpha = 1.0f;

protected:
    void onUpdate() override;
};

} // namespace scenes
