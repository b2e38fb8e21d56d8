#pragma once

#include "engine/Math.h"
#include "engine/Widgets.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

class UiBuilder;

// The look of the screens around the game (title, settings, credits, loadout): outlined labels, the
// large menu buttons a thumb finds without looking, round step keys and framed windows.
class TitleWidgets {
public:
    static constexpr engine::Color kGold{1.0f, 0.8f, 0.32f, 1.0f};
    static constexpr engine::Color kCream{0.96f, 0.95f, 0.9f, 1.0f};
    static constexpr engine::Color kDim{0.72f, 0.76f, 0.92f, 1.0f};
    // The plates of the main action and of the others.
    static constexpr engine::Color kPrimary{1.0f, 0.76f, 0.28f, 1.0f};
    static constexpr engine::Color kSecondary{0.42f, 0.46f, 0.95f, 1.0f};
    static constexpr engine::Vec2 kMenuButtonSize{720.0f, 150.0f};

    enum class Look { Primary, Secondary };

    explicit TitleWidgets(UiBuilder& ui) : ui_(ui) {}

    // A control's action after the click every button of these screens makes.
    std::function<void()> clicked(std::function<void()> action) const;

    engine::Text& label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                        engine::Text::Align align = engine::Text::Align::Center);
    // A wide button with its label as child 0.
    engine::Button& menuButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               const std::string& text, Look look, std::function<void()> onClick,
                               engine::Vec2 size = kMenuButtonSize);
    // A round key with a sign on it ("-", "+").
    engine::Button& roundKey(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                             const std::string& sign, std::function<void()> onClick);
    // A framed window with its title at the top; hidden until something opens it.
    engine::GameObject& window(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               engine::Vec2 size, const std::string& title);

private:
    UiBuilder& ui_;
};

} // namespace scenes
