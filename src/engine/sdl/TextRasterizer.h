#pragma once

#include "engine/Widgets.h"
#include "engine/art/Pixmap.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class FontLibrary;

// Lays out rich-text runs (word wrap, line breaks, alignment) and paints them, with their outline,
// into a picture.
class TextRasterizer {
public:
    using Style = TextStyle;
    struct Result {
        Pixmap pixels;
        int padding = 0; // empty pixels around the text on every side (room for the outline)
    };

    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}
    Result render(const std::vector<Text::Run>& runs, const Style& style);

private:
    FontLibrary& fonts_;
};

} // namespace engine
