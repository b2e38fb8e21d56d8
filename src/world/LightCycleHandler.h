#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace game {

// Day, dusk, night and dawn over the map: tints the sky filter and grows and shrinks the light.
// Each phase lasts dayNightCycleDuration; the day starts afresh whenever the map loads.
class LightCycleHandler : public engine::Component {
public:
    enum class DayNightState { DAYTODUSK = 0, DUSKTONIGHT = 1, NIGHTTODAWN = 2, DAWNTODAY = 3 };

    engine::Color dayColour{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color duskColour{1.0f, 0.6f, 0.35f, 0.25f};
    engine::Color nightColour{0.1f, 0.12f, 0.35f, 0.5f};
    engine::Color dawnColour{1.0f, 0.7f, 0.75f, 0.2f};
    engine::Sprite* skyFilter = nullptr;
    // Seconds per phase, above 0.
    float dayNightCycleDuration = 30.0f;
    engine::GameObject* lighting = nullptr;
    float timer = 0.0f;
    DayNightState dayNightState = DayNightState::DAYTODUSK;

    // Moves the cycle on by dt seconds and shows where it stands.
    void advance(float dt);

protected:
    void onUpdate() override;
};

} // namespace game
