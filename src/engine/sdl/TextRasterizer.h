#pragma once

#include "engine/Math.h"
#include "engine/Widgets.h"
#include "engine/art/Pixmap.h"

#include <vector>

namespace engine {

class FontLibrary;

// Lays out rich-text runs (word wrap, line breaks, alignment) and paints them, with their outline,
// into a picture.
class TextRasterizer {
public:
    struct Style {
        int pixelSize = 40;
        float wrapWidth = 0.0f; // pixels; 0: no wrapping
        Text::Align align = Text::Align::Center;
        Color outlineColor{0, 0, 0, 1};
        Vec2 outlineOffset{0, 0}; // pixels; zero: no outline
    };
    struct Result {
        Pixmap pixels;
        int padding = 0; // empty pixels around the text on every side (room for the outline)
    };

    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}
    Result render(const std::vector<Text::Run>& runs, const Style& style);
    // The padding render() leaves for an outline of that offset.
    static int paddingFor(Vec2 outlineOffset);

private:
    FontLibrary& fonts_;
};

} // namespace engine
