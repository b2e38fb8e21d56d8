#pragma once

#include "engine/Math.h"
#include "engine/Widgets.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/sdl/TextureCache.h"

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;

namespace engine {

class ArtLibrary;
class Engine;
class Log;

// Draws the engine's widgets onto one SDL renderer: world widgets through the camera, then the
// canvases, all letterboxed into the output. Shapes, gradients and texts are painted once into
// textures and then copied. A widget whose size is steady gets a picture of exactly its size, one that
// is being animated reuses pictures at sizes a few percent apart; a widget whose colour is steady gets
// its colour painted in, one whose colour is changing is tinted as it is copied (which costs SDL's
// software renderer several times more).
class WidgetRenderer {
public:
    WidgetRenderer(SDL_Renderer* renderer, ArtLibrary& art, Log& log);

    // Clears the output to black and draws every widget into an output of that many pixels.
    void draw(const Engine& engine, int outputWidth, int outputHeight);

    const TextureCache& textures() const { return textures_; }

private:
    // A widget's rectangle on the output: centre and size in pixels (y down), rotation counter-clockwise.
    struct Quad {
        float cx = 0, cy = 0, width = 0, height = 0;
        float rotation = 0;
        bool flipX = false, flipY = false;
    };
    struct Fill {
        Image::FillMethod method = Image::FillMethod::Horizontal;
        float amount = 1.0f;
    };
    struct Tint {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        uint32_t packed() const { return uint32_t{r} << 24 | uint32_t{g} << 16 | uint32_t{b} << 8 | a; }
    };
    struct Steadiness {
        bool size = true;
        bool colour = true;
    };
    struct Seen {
        uint64_t size = 0;
        uint32_t colour = 0;
    };

    void drawSprite(const Sprite& sprite, const Quad& quad, Fill fill);
    void drawText(const Text& text, const Quad& box, float pixelsPerUnit);
    void drawSolid(const Quad& quad, Tint tint, Fill fill);
    void drawTexture(const TextureCache::Entry& texture, const Quad& quad, Tint tint, bool additive,
                     Fill fill);
    void drawRadial(const TextureCache::Entry* texture, const Quad& quad, Tint tint, float amount);
    // Whether the widget is drawn at the same size and in the same colour as last frame (a widget drawn
    // for the first time is taken to be steady).
    Steadiness steadiness(const Widget& widget, float a, float b, uint32_t colour);
    static void tintPicture(Pixmap& picture, Tint tint);

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    Log& log_;
    FontLibrary fonts_;
    TextRasterizer text_;
    TextureCache textures_;
    int maxTexture_ = 4096;
    std::unordered_map<const Widget*, Seen> lastSeen_, seen_;
};

} // namespace engine
