/*
 * Creates and styles the short texts that rise over the battle figures. The root object holds the
 * place on the canvas while the drift moves only the label beneath it, so the layout can
 * reposition the root without cancelling the rise. Changes to text, font size or outline end in
 * fitBox, which keeps the label's box in step with what it shows.
 */
#include "combat/FloatingText.h"

#include "combat/DamageFormulas.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/TimedDestroy.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Line spacing of the game's typeface, in font sizes.
constexpr float kLineHeight = 1.2f;
// The widest a bold character runs, in font sizes, and the widest a floating text may be.
constexpr float kCharWidth = 0.72f;
constexpr float kWidest = 520.0f;
} // namespace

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
        // Nobody else holds this object yet, so a template without the component would leave it
        // behind in the scene.
        if (object)
            object->destroy();
        return nullptr;
    }
    // Parented before it is placed, because placeAt sets a position local to the parent.
    object->setParent(canvas, false);
    floating->placeAt(position);
    floating->setText(text);
    return floating;
}

const std::string& FloatingText::text() const {
    static const std::string none;
    engine::Text* t = label();
    return t ? t->text : none;
}

void FloatingText::setText(const std::string& text) {
    if (engine::Text* t = label())
        t->text = text;
    fitBox();
}

void FloatingText::fitBox() {
    engine::Text* t = label();
    if (!t)
        return;
    size_t lines = 0, longest = 0;
    // An empty text counts as one line, as does the end after a trailing newline. For "ab\ncdef"
    // the ends are 2 and 7, giving two lines and a longest of 4.
    for (size_t from = 0; from <= t->text.size(); ++lines) {
        const size_t end = std::min(t->text.find('\n', from), t->text.size());
        longest = std::max(longest, end - from);
        from = end + 1;
    }
    // The outline widens both sides. Ten characters at size 30 with an outline of 7.5 give 216 +
    // 15 = 231 wide and 36 high.
    const float outline = 2.0f * std::fabs(t->outlineDistance.x);
    t->size = {std::min(kWidest, static_cast<float>(longest) * t->fontSize * kCharWidth + outline),
               static_cast<float>(lines) * t->fontSize * kLineHeight};
}

void FloatingText::scaleFont(float factor) {
    // Scales the current size, so calls compound: 40 times 0.75 gives 30, and a further 0.565
    // gives 17.
    if (engine::Text* t = label())
        t->fontSize = static_cast<float>(DamageFormulas::nearest(t->fontSize * factor));
    fitBox();
}

void FloatingText::setOutline(engine::Vec2 distance) {
    if (engine::Text* t = label())
        t->outlineDistance = distance;
    fitBox();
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
    anchor_ = position;
    shownAt_ = engine().time().time();
    gameObject().setLocalPosition(position);
}

void FloatingText::keepForReuse() {
    // FloatingTextLayout reads this flag too, and hides a replaced text instead of destroying it.
    if (auto* timer = getComponent<TimedDestroy>())
        timer->toggleInactivate = true;
}

void FloatingText::onEnable() {
    shownAt_ = engine().time().time();
    // A reused text would otherwise start where its last drift ended.
    if (textLabel)
        textLabel->gameObject().setLocalPosition({});
}

void FloatingText::onUpdate() {
    if (!textLabel)
        return;
    engine::GameObject& text = textLabel->gameObject();
    text.setLocalPosition(text.localPosition() + engine::Vec2{0.0f, riseSpeed * engine().time().deltaTime()});
}

} // namespace game
