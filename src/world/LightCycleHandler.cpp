/*
 * Each frame adds the elapsed time to a phase timer, moves to the next of four phases when it
 * fills, and sets the sky colour and light scale from the fraction of the phase done.
 */
#include "world/LightCycleHandler.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace game {

void LightCycleHandler::onUpdate() {
    advance(engine().time().deltaTime());
}

void LightCycleHandler::advance(float dt) {
    timer = std::min(timer + dt, dayNightCycleDuration);
    // std::min makes this equality exact: with 30 s phases, 29.9 + 0.3 becomes 30, the next phase
    // starts at 0 and the extra 0.2 is dropped, so one call moves on by at most one phase.
    if (timer == dayNightCycleDuration) {
        timer = 0.0f;
        dayNightState = static_cast<DayNightState>((static_cast<int>(dayNightState) + 1) % 4);
    }
    const float t = dayNightCycleDuration > 0.0f ? timer / dayNightCycleDuration : 0.0f;

    struct Phase {
        engine::Color from, to;
        bool scales;
        float scaleFrom, scaleTo;
    };
    Phase phase{};
    switch (dayNightState) {
    case DayNightState::DAYTODUSK:
        phase = {dayColour, duskColour, true, 1.0f, 0.0f};
        break;
    case DayNightState::DUSKTONIGHT:
        // scales is false here, so the light keeps the scale it was last given.
        phase = {duskColour, nightColour, false, 0.0f, 0.0f};
        break;
    case DayNightState::NIGHTTODAWN:
        phase = {nightColour, dawnColour, true, 0.0f, 0.5f};
        break;
    case DayNightState::DAWNTODAY:
        phase = {dawnColour, dayColour, true, 0.5f, 1.0f};
        break;
    }
    if (skyFilter)
        skyFilter->color = engine::Color::lerp(phase.from, phase.to, t);
    if (lighting && phase.scales) {
        const float s = phase.scaleFrom + (phase.scaleTo - phase.scaleFrom) * t;
        lighting->setLocalScale({s, s});
    }
}

} // namespace game
