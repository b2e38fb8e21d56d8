#include "rhythm/RhythmPlayText.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <cmath>
#include <numbers>

namespace game {

void RhythmPlayText::onCreate() {
    sprite = getComponent<engine::Widget>();
    if (sprite)
        OriColor = color = sprite->color;
}

void RhythmPlayText::onEnable() {
    retireOthers();
    hideCall = invoke([this] { gameObject().setActive(false); }, kShownSeconds);
}

// One judgement on screen at a time: a new label replaces the one still rising, instead of piling onto
// it at the same point.
void RhythmPlayText::retireOthers() {
    for (const std::string& tag : replaces)
        for (engine::GameObject* other : engine().findAllWithTag(tag))
            if (other != &gameObject())
                other->setActive(false);
}

void RhythmPlayText::onUpdate() {
    const float dt = engine().time().deltaTime();
    const float angle = gameObject().worldRotation() * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 up{-std::sin(angle), std::cos(angle)};
    gameObject().setWorldPosition(gameObject().worldPosition() + up * (upSpeed * dt));
    color.a -= fadeSpeed * dt;
    if (sprite)
        sprite->color = color;
}

void RhythmPlayText::onDisable() {
    cancelInvoke(hideCall);
    color = OriColor;
    if (sprite)
        sprite->color = color;
}

} // namespace game
