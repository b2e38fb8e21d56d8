#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Widget;
}

namespace game {

// On each judgement label ("Perfect", "Great", "Miss"): rises and fades while shown, hides itself after
// three seconds, and starts at its own colour again each time it is shown.
class RhythmPlayText : public engine::Component {
public:
    static constexpr double kShownSeconds = 3.0;

    // World units per second along the label's own up direction.
    float upSpeed = 1.0f;
    // Opacity lost per second.
    float fadeSpeed = 1.0f;

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    engine::Widget* sprite = nullptr;
    engine::Color OriColor;
    engine::Color color;
    engine::RoutineHandle hideCall;
};

} // namespace game
