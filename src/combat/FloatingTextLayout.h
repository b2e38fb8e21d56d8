#pragma once

#include "engine/Component.h"
#include "engine/Widgets.h"

#include <vector>

namespace game {

class FloatingText;

// Keeps the battle's floating texts readable on every frame: each stays inside the canvas, a newer text
// at the same place retires the earlier one, and a text that would cover another text on screen
// (a label, the combo counter, the HUD, another floating text) is pushed clear of it. On the screen
// root "Canvas"; runs after every other per-frame step, so it sees where the texts ended up.
class FloatingTextLayout : public engine::Component {
public:
    // Canvas pixels kept free between two texts.
    float gap = 6.0f;

    // A text's box in canvas pixels, world-space texts included.
    static engine::Widget::Rect canvasBox(const engine::Text& text, bool screenSpace);

protected:
    void onLateUpdate() override;

private:
    // Gather the floating texts, and the other shown texts, again when the object tree changed.
    void gatherFloating();
    void gatherOthers();
    std::vector<FloatingText*> shownTexts() const;
    void retireRepeats(std::vector<FloatingText*>& texts);
    std::vector<engine::Widget::Rect> otherTexts() const;
    void place(FloatingText& text, std::vector<engine::Widget::Rect>& taken);

    struct Shown {
        const engine::Text* text;
        bool screenSpace;
    };
    std::vector<FloatingText*> floating_;
    std::vector<Shown> others_;
    uint64_t floatingVersion_ = ~uint64_t{0}, othersVersion_ = ~uint64_t{0};
};

} // namespace game
