#pragma once

#include "engine/Component.h"

namespace game {

// A thin ring that widens and fades where a note was tapped, so the player sees the judgement at the
// note itself, not only in the label above the stage.
class RingPulse : public engine::Component {
public:
    float fromScale = 0.6f;
    float toScale = 1.3f;
    float seconds = 0.3f;

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    float age = 0.0f;
    float startAlpha = 1.0f;
};

} // namespace game
