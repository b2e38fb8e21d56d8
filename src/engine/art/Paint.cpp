/*
 * Turns a point of a layer into a colour: the gradient's direction is scaled once, then each
 * lookup maps its point to 0..1 and blends the stops around it.
 */
#include "engine/art/Paint.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
Color alongStops(const std::vector<Paint::Stop>& stops, float t) {
    if (t <= stops.front().at)
        return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        const Paint::Stop& a = stops[i - 1];
        const Paint::Stop& b = stops[i];
        // Of two stops at one place, t exactly there takes the earlier colour and anything past it
        // starts from the later.
        if (t <= b.at) {
            const float span = b.at - a.at;
            return span <= 0.0f ? b.color : Color::lerp(a.color, b.color, (t - a.at) / span);
        }
    }
    return stops.back().color;
}
} // namespace

Paint::Sampler::Sampler(const Paint& paint) : paint_(paint) {
    const float radians = paint.angle * std::numbers::pi_v<float> / 180.0f;
    const Vec2 dir{std::cos(radians), std::sin(radians)};
    // Half the box's extent along the direction, so the gradient spans corner to corner.
    const float extent = 0.5f * (std::fabs(dir.x) + std::fabs(dir.y));
    // At 45 degrees this gives (0.5, 0.5), so the corner (0.5, 0.5) lands at t = 1.
    direction_ = dir * (0.5f / extent);
}

Color Paint::Sampler::at(Vec2 local) const {
    if (paint_.uniform())
        return paint_.stops.front().color;
    // Radial t reaches 1 mid-side; corners, about 1.41, are clamped to the last stop.
    const float t = paint_.kind == Kind::Linear ? 0.5f + local.x * direction_.x + local.y * direction_.y
                                                : local.length() * 2.0f;
    return alongStops(paint_.stops, clamp01(t));
}

} // namespace engine
