#include "combat/FloatingTextLayout.h"

#include "combat/FloatingText.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "rhythm/TimedDestroy.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Rect = engine::Widget::Rect;

constexpr float kHalfWidth = engine::Camera::kCanvasWidth * 0.5f;
constexpr float kHalfHeight = engine::Camera::kCanvasHeight * 0.5f;

// Canvas pixels between the places tried for a text that must move.
constexpr float kSearchStep = 6.0f;

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect shifted(const Rect& r, engine::Vec2 by) {
    return {r.min + by, r.max + by};
}

// How far a box must move to sit inside the canvas.
engine::Vec2 intoCanvas(const Rect& r) {
    engine::Vec2 by{};
    if (r.min.x < -kHalfWidth)
        by.x = -kHalfWidth - r.min.x;
    else if (r.max.x > kHalfWidth)
        by.x = kHalfWidth - r.max.x;
    if (r.min.y < -kHalfHeight)
        by.y = -kHalfHeight - r.min.y;
    else if (r.max.y > kHalfHeight)
        by.y = kHalfHeight - r.max.y;
    return by;
}

bool readable(const engine::Text& t) {
    return !t.text.empty() && t.color.a > 0.05f && t.enabled();
}

} // namespace

Rect FloatingTextLayout::canvasBox(const engine::Text& text, bool screenSpace) {
    Rect r = text.rect();
    if (!screenSpace) {
        r.min = r.min * engine::Camera::kPixelsPerUnit;
        r.max = r.max * engine::Camera::kPixelsPerUnit;
    }
    return r;
}

void FloatingTextLayout::onLateUpdate() {
    gatherFloating();
    std::vector<FloatingText*> texts = shownTexts();
    retireRepeats(texts);
    // Most frames show no floating text: then there is nothing to keep clear, and the other texts on
    // screen need not be gathered.
    if (texts.empty())
        return;
    gatherOthers();
    std::vector<Rect> taken = otherTexts();
    for (FloatingText* t : texts)
        place(*t, taken);
}

void FloatingTextLayout::gatherFloating() {
    if (floatingVersion_ == engine().treeVersion())
        return;
    floatingVersion_ = engine().treeVersion();
    floating_.clear();
    for (engine::GameObject* child : gameObject().children())
        if (child->activeInHierarchy())
            if (auto* t = child->getComponent<FloatingText>(); t && t->label())
                floating_.push_back(t);
}

void FloatingTextLayout::gatherOthers() {
    if (othersVersion_ == engine().treeVersion())
        return;
    othersVersion_ = engine().treeVersion();
    others_.clear();
    engine().forEachShownWidget([&](const engine::Widget& widget, bool screenSpace) {
        const auto* t = dynamic_cast<const engine::Text*>(&widget);
        if (!t)
            return;
        const engine::GameObject* holder = t->gameObject().parent();
        if (!holder || !holder->getComponent<FloatingText>())
            others_.push_back({t, screenSpace});
    });
}

// Oldest first, so a new text makes way for the ones the player is already reading.
std::vector<FloatingText*> FloatingTextLayout::shownTexts() const {
    std::vector<FloatingText*> texts;
    for (FloatingText* t : floating_)
        if (readable(*t->label()))
            texts.push_back(t);
    std::stable_sort(texts.begin(), texts.end(), [](const FloatingText* a, const FloatingText* b) {
        return a->shownAt() < b->shownAt();
    });
    return texts;
}

// A text shown where an earlier one still stands replaces it: repeated messages never pile up.
void FloatingTextLayout::retireRepeats(std::vector<FloatingText*>& texts) {
    std::vector<FloatingText*> kept;
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool replaced =
            std::any_of(texts.begin() + static_cast<long>(i) + 1, texts.end(), [&](auto* later) {
                return engine::Vec2::distance(later->anchor(), texts[i]->anchor()) < 1.0f;
            });
        if (!replaced) {
            kept.push_back(texts[i]);
            continue;
        }
        engine::GameObject& o = texts[i]->gameObject();
        const auto* timer = o.getComponent<TimedDestroy>();
        if (timer && timer->toggleInactivate)
            o.setActive(false);
        else
            o.destroy();
    }
    texts = std::move(kept);
}

// Every other text on screen: floating texts keep clear of them.
std::vector<Rect> FloatingTextLayout::otherTexts() const {
    std::vector<Rect> boxes;
    for (const Shown& shown : others_)
        if (readable(*shown.text))
            boxes.push_back(canvasBox(*shown.text, shown.screenSpace));
    return boxes;
}

// Back at its own place, then moved the least way up or down that clears what is already on screen,
// inside the canvas. When nothing clears it, it stays at its place.
void FloatingTextLayout::place(FloatingText& text, std::vector<Rect>& taken) {
    text.gameObject().setLocalPosition(text.anchor());
    const Rect home = canvasBox(*text.label(), true);
    const engine::Vec2 inside = intoCanvas(home);
    auto clear = [&](engine::Vec2 by) {
        const Rect box = shifted(home, by);
        return intoCanvas(box) == engine::Vec2{} &&
               std::none_of(taken.begin(), taken.end(), [&](const Rect& r) { return overlaps(box, r); });
    };
    engine::Vec2 offset = inside;
    for (float step = 0.0f; step <= kHalfHeight; step += kSearchStep) {
        if (clear(inside + engine::Vec2{0.0f, step})) {
            offset = inside + engine::Vec2{0.0f, step};
            break;
        }
        if (clear(inside - engine::Vec2{0.0f, step})) {
            offset = inside - engine::Vec2{0.0f, step};
            break;
        }
    }
    text.gameObject().setLocalPosition(text.anchor() + offset);
    Rect placed = shifted(home, offset);
    placed.min.y -= gap;
    placed.max.y += gap;
    taken.push_back(placed);
}

} // namespace game
