/*
 * Makes the title screen's styled labels, buttons, keys and windows on top of the UiBuilder, which
 * creates the objects. Keys and windows reuse label() for their text, while menuButton() styles
 * its own, because its primary look has no outline. Click callbacks are passed on as given; a
 * caller who wants the button sound wraps the action in clicked() first.
 */
#include "scenes/TitleWidgets.h"

#include "engine/GameObject.h"
#include "rhythm/SoundManagerScript.h"
#include "scenes/UiBuilder.h"

namespace scenes {

namespace {
constexpr engine::Color kShadow{0.05f, 0.03f, 0.12f, 0.9f};
constexpr engine::Color kInk{0.2f, 0.1f, 0.02f, 1.0f};
constexpr engine::Color kWindow{0.3f, 0.32f, 0.72f, 0.97f};
} // namespace

// Captures the engine's pointer and not this, so the callback may outlive the TitleWidgets but not
// the engine. The sound starts before the action runs. action must hold a function, as calling an
// empty one throws.
std::function<void()> TitleWidgets::clicked(std::function<void()> action) const {
    engine::Engine* engine = &ui_.engine();
    return [engine, action = std::move(action)] {
        game::SoundManagerScript::PlayButtonSound(*engine, 1);
        action();
    };
}

engine::Text& TitleWidgets::label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& text, float fontSize,
                                  engine::Color colour, engine::Text::Align align) {
    engine::Text& t = ui_.text(name, parent, position, size, text, fontSize, colour, align);
    t.bold = true;
    t.outlineColor = kShadow;
    t.outlineDistance = {3.0f, 3.0f};
    return t;
}

engine::Button& TitleWidgets::menuButton(const std::string& name, engine::GameObject* parent,
                                         engine::Vec2 position, const std::string& text, Look look,
                                         std::function<void()> onClick, engine::Vec2 size) {
    const bool primary = look == Look::Primary;
    engine::Button& button = ui_.button(name, parent, position, size, "Button",
                                        primary ? kPrimary : kSecondary, std::move(onClick));
    // The text box follows the button's size: 640 by 112 gives 580 by 67.2.
    engine::Text& t = ui_.text("Label", &button.gameObject(), {0.0f, 4.0f}, {size.x - 60.0f, size.y * 0.6f},
                               text, 58.0f, primary ? kInk : kCream);
    t.bold = true;
    if (!primary) {
        t.outlineColor = kShadow;
        t.outlineDistance = {3.0f, 3.0f};
    }
    return button;
}

engine::Button& TitleWidgets::roundKey(const std::string& name, engine::GameObject* parent,
                                       engine::Vec2 position, const std::string& sign,
                                       std::function<void()> onClick) {
    engine::Button& key =
        ui_.button(name, parent, position, {140.0f, 140.0f}, "RoundKey", kSecondary, std::move(onClick));
    label("Sign", &key.gameObject(), {0.0f, 6.0f}, {120.0f, 110.0f}, sign, 80.0f, kCream);
    return key;
}

engine::GameObject& TitleWidgets::window(const std::string& name, engine::GameObject* parent,
                                         engine::Vec2 position, engine::Vec2 size, const std::string& title) {
    engine::GameObject& w = ui_.sprite(name, parent, position, size, "Window", kWindow).gameObject();
    // Measured from the top edge: a window 1180 high has that edge at 590, so its title sits at
    // 495.
    label("Title", &w, {0.0f, size.y * 0.5f - 95.0f}, {size.x - 120.0f, 100.0f}, title, 72.0f, kGold);
    // Starts hidden; the caller can still add children, and has to switch it on to show it.
    w.setActive(false);
    return w;
}

} // namespace scenes
