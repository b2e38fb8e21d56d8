#pragma once

#include "engine/Math.h"
#include "engine/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ArtSprite;

// What one frame draws, with no backend in it: a list of copies of cached pictures (and plain
// rectangles), back to front, and the description of every picture the copies use. A backend (the SDL
// renderer, a WebGL one) keeps the pictures it has painted by key and draws the commands in order.
//
// The contract a backend keeps:
// - Output: `width` x `height` pixels, y down. Clear it to opaque black, then draw nothing outside
//   `clip` (the canvas letterboxed into the output).
// - Pictures: `pictures[i].key` names the pixels exactly. Paint a key once (sprites with
//   paintSprite(), texts with the backend's text rasterizer, both followed by bakeTint()), keep it
//   while it is used and evict by least recent use when memory runs short; a key that comes back
//   is painted again the same. Pictures are straight (not premultiplied) RGBA, sampled bilinearly.
//   A sprite slow to paint may be drawn for a few frames from a smaller painting of it, stretched
//   over its quad, while the rest is painted.
// - Commands, in order: a copy of `pictures[picture]` (or, for picture -1, a rectangle of `tint`'s
//   colour) into the quad placePicture() gives, colour-multiplied by `tint` (alpha included), with
//   the part of it that fillCrop() or radialFan() keeps, blended by `blend`. A fully opaque picture
//   copied whole at alpha 255 with Alpha blending may be written without blending.
// - The list is rebuilt every frame; indices into `pictures` hold for that frame only.
// - `backdrop` leading commands may come from a layer composed once (see below); drawn directly they
//   give the same pixels.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    uint32_t packed() const { return uint32_t{r} << 24 | uint32_t{g} << 16 | uint32_t{b} << 8 | a; }
    bool white() const { return packed() == 0xffffffffu; }
    static Tint of(Color c);
    friend bool operator==(const Tint&, const Tint&) = default;
};

// A rectangle on the output: centre and size in pixels (y down), rotation counter-clockwise in degrees;
// a flip mirrors the picture inside it.
struct Quad {
    float cx = 0, cy = 0, width = 0, height = 0;
    float rotation = 0;
    bool flipX = false, flipY = false;

    bool upright() const;
    friend bool operator==(const Quad&, const Quad&) = default;
};

// How a text is laid out and painted: the picture is as wide as its longest line plus `padding` on
// every side, and one line skip of the font at `pixelSize` per line.
struct TextStyle {
    int pixelSize = 40;
    float wrapWidth = 0.0f; // pixels; 0: no wrapping
    Text::Align align = Text::Align::Center;
    Color outlineColor{0, 0, 0, 1};
    Vec2 outlineOffset{0, 0}; // pixels; zero: no outline
};
// The empty pixels a text picture leaves on every side, room for its outline.
int textPadding(Vec2 outlineOffset);

// How to paint one picture.
struct PictureSpec {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    std::string key;
    // Sprite: the art shown at width x height pixels (a soft one is painted smaller, and its picture,
    // whatever its size, is stretched over the command's quad).
    const ArtSprite* sprite = nullptr;
    int width = 0, height = 0;
    // Text: the runs laid out and painted in the style; its size comes from the layout.
    std::vector<Text::Run> runs;
    TextStyle style;
    // Multiplied into every pixel once painted (colours and alpha that do not change are painted in).
    Tint baked;
};

struct DrawCommand {
    enum class Blend { Alpha, Add };
    // A text's picture sits in the command's quad (the text's box) as its alignment says, its pixels
    // `scale` output pixels each.
    struct TextPlacement {
        Text::Align align = Text::Align::Center;
        float scale = 1.0f;
        int padding = 0;
        friend bool operator==(const TextPlacement&, const TextPlacement&) = default;
    };

    int picture = -1; // index into DrawList::pictures; -1: a plain rectangle
    Quad quad;
    Tint tint;
    Blend blend = Blend::Alpha;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0..1; 1 shows the whole picture
    bool isText = false;
    TextPlacement text;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    struct Clip {
        int x = 0, y = 0, width = 0, height = 0;
    };
    int width = 0, height = 0;
    Clip clip;
    std::vector<PictureSpec> pictures;
    std::vector<DrawCommand> commands;
    // The leading commands that have not changed for a while (the scenery behind everything). A
    // backend may compose them once, over black, into one opaque layer the size of the output and copy
    // that instead, composing it again only when `backdropVersion` changes. 0: no such layer.
    int backdrop = 0;
    uint64_t backdropVersion = 0;

    void clear();
    // Whether a picture of the key is drawn in the backdrop (composed into the layer).
    bool backdropShows(const std::string& key) const;
};

// Where a command's picture lands once its size in pixels is known (texts are placed in their box).
Quad placePicture(const DrawCommand& command, int pictureWidth, int pictureHeight);

// The part of a horizontal or vertical fill that shows: the source rectangle in picture pixels (a
// picture of 0 x 0 for a plain rectangle: then the source is left empty) and the target rectangle
// relative to the quad's centre, before rotation, y up.
struct Crop {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool whole = true; // the whole picture shows
};
Crop fillCrop(const DrawCommand& command, const Quad& quad, int pictureWidth, int pictureHeight);

// A radial fill as a fan of triangles around the quad's centre: from the top, clockwise, as far as the
// amount goes. Positions on the output, texture coordinates 0..1 across the picture.
struct FanVertex {
    float x, y, u, v;
};
std::vector<FanVertex> radialFan(const Quad& quad, float amount);

// The quad's corners on the output (counter-clockwise from its bottom left), for drawing it as two
// triangles when it is rotated.
void quadCorners(const Quad& quad, float x0, float y0, float x1, float y1, Vec2 out[4]);

// Multiplies a picture's pixels by a colour, as drawing it with that colour would.
struct Pixmap;
void bakeTint(Pixmap& picture, Tint tint);
// A sprite picture of a spec, tint baked in.
Pixmap paintSprite(const PictureSpec& spec);
// The picture of a spec, sprite or text (in the backend's fonts), tint baked in: what every backend
// paints for a key.
class GlyphFaces;
Pixmap paintPicture(const PictureSpec& spec, GlyphFaces& fonts);

} // namespace engine
