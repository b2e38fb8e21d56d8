/*
 * Drives a widget's alpha along a cosine wave of the engine's clock.
 */
#include "scenes/Breathing.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <cmath>
#include <numbers>

namespace scenes {

void Breathing::onUpdate() {
    if (!widget || period <= 0.0f)
        return;
    const double phase = std::fmod(engine().time().time(), static_cast<double>(period)) / period;
    // 0 at the start of a period, 1 halfway through, 0 again at its end.
    const auto swell = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * std::numbers::pi));
    widget->color.a = lowAlpha + (highAlpha - lowAlpha) * swell;
}

} // namespace scenes
