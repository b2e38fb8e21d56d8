#include "combat/FloatingText.h"

#include "combat/DamageFormulas.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/TimedDestroy.h"

namespace game {

FloatingText* FloatingText::spawn(engine::Engine& engine, std::string_view templateName,
                                  engine::Vec2 position, const std::string& text) {
    engine::GameObject* canvas = engine.find("Canvas");
    if (!canvas) {
        engine.log().error("floating text: no screen root \"Canvas\" to show \"" + text + "\" on");
        return nullptr;
    }
    engine::GameObject* object = engine.instantiate(templateName);
    FloatingText* floating = object ? object->getComponent<FloatingText>() : nullptr;
    if (!floating) {
        engine.log().error("floating text: template \"" + std::string(templateName) +
                           "\" is missing or has no FloatingText");
        if (object)
            object->destroy();
        return nullptr;
    }
    object->setParent(canvas, false);
    floating->placeAt(position);
    floating->setText(text);
    return floating;
}

engine::Text* FloatingText::label() const {
    engine::GameObject* first = gameObject().child(0);
    return first ? first->getComponent<engine::Text>() : nullptr;
}

const std::string& FloatingText::text() const {
    static const std::string none;
    engine::Text* t = label();
    return t ? t->text : none;
}

void FloatingText::setText(const std::string& text) {
    if (engine::Text* t = label())
        t->text = text;
}

void FloatingText::scaleFont(float factor) {
    if (engine::Text* t = label())
        t->fontSize = static_cast<float>(DamageFormulas::nearest(t->fontSize * factor));
}

void FloatingText::setOutline(engine::Vec2 distance) {
    if (engine::Text* t = label())
        t->outlineDistance = distance;
}

void FloatingText::useMessageStyle() {
    scaleFont(0.75f);
    setOutline(outline);
}

void FloatingText::setColour(engine::Color colour) {
    if (engine::Text* t = label())
        t->color = colour;
}

void FloatingText::placeAt(engine::Vec2 position) {
    gameObject().setLocalPosition(position);
}

void FloatingText::keepForReuse() {
    if (auto* timer = getComponent<TimedDestroy>())
        timer->toggleInactivate = true;
}

void FloatingText::onEnable() {
    if (engine::GameObject* first = gameObject().child(0))
        first->setLocalPosition({});
}

void FloatingText::onUpdate() {
    if (engine::GameObject* first = gameObject().child(0))
        first->setLocalPosition(first->localPosition() +
                                engine::Vec2{0.0f, riseSpeed * engine().time().deltaTime()});
}

} // namespace game
