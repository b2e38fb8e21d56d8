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
        if (t <= b.at) {
            const float span = b.at - a.at;
            return span <= 0.0f ? b.color : Color::lerp(a.color, b.color, (t - a.at) / span);
        }
    }
    return stops.back().color;
}
} // namespace

Color Paint::at(Vec2 local) const {
    if (kind == Kind::Solid || stops.size() < 2)
        return stops.front().color;
    float t = 0.0f;
    if (kind == Kind::Linear) {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const Vec2 dir{std::cos(radians), std::sin(radians)};
        // Half the box's extent along the direction, so the gradient spans corner to corner.
        const float extent = 0.5f * (std::fabs(dir.x) + std::fabs(dir.y));
        t = 0.5f + 0.5f * (local.x * dir.x + local.y * dir.y) / extent;
    } else {
        t = local.length() * 2.0f;
    }
    return alongStops(stops, clamp01(t));
}

} // namespace engine
