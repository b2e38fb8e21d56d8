#pragma once

#include "engine/Widgets.h"
#include "engine/art/Pixmap.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How much of each pixel a piece of text covers (0..255), drawn from the top left of its line box.
struct Coverage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// One typeface at one pixel size, as the text painter needs it: a backend's font library provides it.
class GlyphFace {
public:
    virtual ~GlyphFace() = default;
    virtual int width(const std::string& utf8) = 0;
    virtual int lineSkip() = 0;
    virtual Coverage render(const std::string& utf8) = 0;
};

// The faces of the game's typeface, regular and bold, at any size; nullptr when it has none.
class GlyphFaces {
public:
    virtual ~GlyphFaces() = default;
    virtual GlyphFace* face(int pixelSize, bool bold) = 0;
};

// Lays out rich-text runs (word wrap, line breaks, alignment) and paints them, with their outline,
// into a picture, with whatever fonts the backend has: every backend draws texts the same way.
struct PaintedText {
    Pixmap pixels;
    int padding = 0; // empty pixels around the text on every side (room for the outline)
};
PaintedText paintText(GlyphFaces& faces, const std::vector<Text::Run>& runs, const TextStyle& style);

} // namespace engine
