#pragma once

#include "engine/Math.h"
#include "engine/art/Paint.h"

#include <string>
#include <vector>

namespace engine {

// One shape of a sprite. Positions and sizes are fractions of the sprite's box (the widget's rectangle):
// x from -0.5 (left) to 0.5 (right), y from -0.5 (bottom) to 0.5 (top). Lengths (corner radius, ring
// thickness, outline width, feather) are fractions of the box's shorter side, so a sprite keeps its
// look when its widget is stretched.
struct ArtLayer {
    enum class Shape { Rect, Rounded, Circle, Ring, Triangle, Diamond, Star, Polygon };

    Shape shape = Shape::Rect;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    float rotation = 0.0f; // degrees, counter-clockwise
    Paint fill;
    float cornerRadius = 0.15f; // rounded
    float thickness = 0.12f;    // ring
    int points = 5;             // star
    float innerRadius = 0.45f;  // star: inner points, as a fraction of the outer ones
    std::vector<Vec2> vertices; // polygon: fractions of the layer's own box
    float outlineWidth = 0.0f;  // drawn inside the shape's edge
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float feather = 0.0f; // extra softness of the edge, for glows and shadows
    float opacity = 1.0f;
};

// A named picture made of layers, painted back to front and tinted by the widget's colour.
struct ArtSprite {
    std::string name;
    std::vector<ArtLayer> layers;
    bool additive = false; // drawn by adding light (glows) instead of covering what is behind
};

} // namespace engine
