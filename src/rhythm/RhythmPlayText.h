#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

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
    // Tags of the labels this one takes the place of when it is shown (the other judgements').
    std::vector<std::string> replaces;

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void retireOthers();

    engine::Widget* sprite = nullptr;
    engine::Color OriColor;
    engine::Color color;
    engine::RoutineHandle hideCall;
};

} // namespace game
