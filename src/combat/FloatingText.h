#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace game {

// A damage number or battle message over the figures: the root of the units' floating-text template.
// Its text drifts upward while it is shown; the template's timed deactivation ends it (removed once, or
// hidden when it is reused).
class FloatingText : public engine::Component {
public:
    // The two places over the figures, in canvas pixels.
    static constexpr engine::Vec2 playerSide{-300.0f, 500.0f};
    static constexpr engine::Vec2 enemySide{300.0f, 500.0f};
    static constexpr engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color yellow{1.0f, 0.9f, 0.1f, 1.0f};
    static constexpr engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The outline of the battle's messages.
    static constexpr engine::Vec2 outline{7.5f, 7.5f};

    // Canvas pixels a second.
    float riseSpeed = 45.0f;
    // Set by the template: the text, on the root's first child.
    engine::Text* textLabel = nullptr;

    // A new instance of the template under the screen root "Canvas" at a local position, showing text.
    // nullptr (reported) when the template or the screen root is missing.
    static FloatingText* spawn(engine::Engine& engine, std::string_view templateName, engine::Vec2 position,
                               const std::string& text);

    engine::Text* label() const { return textLabel; }
    const std::string& text() const;
    void setText(const std::string& text);
    // Font size times factor, to the nearest whole size.
    void scaleFont(float factor);
    void setOutline(engine::Vec2 distance);
    // Three quarters of the font size and outlined: the shield, status and resting messages.
    void useMessageStyle();
    void setColour(engine::Color colour);
    // Its place under the screen root; the layout may nudge it from there to keep it readable.
    void placeAt(engine::Vec2 position);
    engine::Vec2 anchor() const { return anchor_; }
    // Game time at which it was last shown or placed: the later of two texts is the newer.
    double shownAt() const { return shownAt_; }
    // Hidden after its time instead of removed, to be shown again (the damage text of attacks).
    void keepForReuse();

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    // The label's box holds exactly its lines, so the layout knows how much room it takes.
    void fitBox();

    engine::Vec2 anchor_{};
    double shownAt_ = 0.0;
};

} // namespace game
