#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The root of a tree of screen widgets: 1080 x 1920 canvas pixels, origin at the centre.
// Canvases with a higher sortingOrder draw, and take presses, in front.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// Anything drawn. Size is in the object's space: canvas pixels under a Canvas, world units elsewhere,
// centred on the object's position and scaled with it.
class Widget : public Component {
public:
    Vec2 size{100.0f, 100.0f};
    Color color = Color::white();
    // Takes presses: a press lands on the front-most such widget under the pointer.
    bool raycastTarget = false;
    // Draws this widget and its children in this layer of its canvas instead of the parent's.
    std::optional<int> sortingOverride;

    // Rectangle in the space of the object's root (canvas pixels or world units).
    struct Rect {
        Vec2 min, max;
        bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    Rect rect() const;
};

// A built-in shape or a sprite described in content/Art, tinted by colour.
class Sprite : public Widget {
public:
    std::string image; // a shape ("circle", "rounded", "ring", ...) or an art resource name
    bool flipX = false;
};

// A sprite that can be partly filled: gauges, bars, cooldown wheels.
class Image : public Sprite {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
};

// A line or block of text. Supports <color=#rrggbb[aa]>...</color> and <b>...</b>.
class Text : public Widget {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 40.0f;
    Align align = Align::Center;
    bool bold = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 outlineDistance{0.0f, 0.0f}; // zero: no outline

    struct Run {
        std::string text;
        Color color;
        bool bold = false;
    };
    // The text cut into runs of one colour and weight; unknown tags are kept as written.
    std::vector<Run> runs() const;
};

// A value between min and max, shown by its fill image's fill amount.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Image* fill = nullptr;

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;

private:
    float value_ = 0.0f;
};

// Calls its bound operations when pressed, while interactable. Needs a Widget for its hit area.
class Button : public Component {
public:
    bool interactable = true;
    void addListener(std::function<void()> call) { listeners_.push_back(std::move(call)); }
    void click();

protected:
    void onCreate() override;
    void onPress(const Press&) override { click(); }

private:
    std::vector<std::function<void()>> listeners_;
};

// A world-space area that takes presses and point queries (units, notes, map nodes).
class HitArea : public Component {
public:
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    float radius = 0.5f;   // circle, world units before scale
    Vec2 size{1.0f, 1.0f}; // box
    int order = 0;         // higher is in front when areas overlap

    bool contains(Vec2 worldPoint) const;
};

} // namespace engine
