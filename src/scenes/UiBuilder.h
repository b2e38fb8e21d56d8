#pragma once

#include "engine/Math.h"
#include "engine/Widgets.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// Builds screen widgets for the scene builders: each call makes one named object under a parent at a
// local position (canvas pixels) with one widget.
class UiBuilder {
public:
    // The trough of a bar outside the battle: light enough that its rim shows round the fill.
    static constexpr engine::Color kBarTrough{0.29f, 0.32f, 0.56f, 0.9f};

    explicit UiBuilder(engine::Engine& engine) : engine_(engine) {}

    engine::GameObject& node(const std::string& name, engine::GameObject* parent, engine::Vec2 position = {});
    engine::Sprite& sprite(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& image, engine::Color colour);
    engine::Image& image(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size, const std::string& image, engine::Color colour);
    engine::Text& text(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                       engine::Text::Align align = engine::Text::Align::Center);
    // A sprite that takes presses and calls onClick (when given).
    engine::Button& button(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& image, engine::Color colour,
                           std::function<void()> onClick);
    // A horizontal bar: child 0 its back, child 1 the fill area whose child 0 is the fill image.
    // Further children are added by the caller.
    engine::Slider& bar(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                        engine::Vec2 size, engine::Color back, engine::Color fill);

    engine::Engine& engine() { return engine_; }

private:
    // A sprite or an image: the same placement, size, picture and tint.
    template <class Picture>
    Picture& picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                     engine::Vec2 size, const std::string& image, engine::Color colour);

    engine::Engine& engine_;
};

} // namespace scenes
