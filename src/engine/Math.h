/*
 * Inline value types for 2D points and colours, with the arithmetic used on them. They hold plain
 * floats and share no state. Neither lerp limits t, so a fraction that may overshoot has to go
 * through clamp01 first.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Divides component by component without a check: a zero in b gives infinity or NaN, not an
    // error.
    friend Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }

    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // A t outside 0..1 carries on past the ends: from 10 to 20, t = 1.5 gives 25.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Turned counter-clockwise by that many degrees.
    Vec2 rotated(float degrees) const {
        // Turning (1, 0) by 90 degrees has c near 0 and s = 1, which gives (0, 1).
        const float c = std::cos(degrees * kRadiansPerDegree);
        const float s = std::sin(degrees * kRadiansPerDegree);
        return {x * c - y * s, x * s + y * c};
    }
};

// RGBA, each component 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
    static Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

// NaN fails both comparisons and comes back unchanged.
inline float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

} // namespace engine
