/*
 * Turns a frame's draw commands into output geometry and paints the pictures they refer to. For a
 * command, placePicture() gives the quad, fillCrop() or radialFan() cuts it to the filled part,
 * and quadCorners() puts a cut rectangle on the output. Offsets from a quad's centre are y up, so
 * their y is subtracted when they are added to an output position. The functions keep no state
 * between calls.
 */
#include "engine/render/DrawList.h"

#include "engine/art/Pixmap.h"
#include "engine/art/SoftArt.h"
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamping first keeps the rounded value within 0..255, so the cast cannot wrap: 0.5 gives 128,
// 1.7 gives 255.
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

Tint Tint::of(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool Quad::upright() const {
    // The remainder lies in -180..180, so 359.995 becomes -0.005 and counts as upright, while 180
    // does not.
    return std::fabs(std::remainder(rotation, 360.0f)) < 0.01f;
}

// Takes the larger rounded offset plus one spare pixel: (2.4, -3.6) gives 4 + 1 = 5.
int textPadding(Vec2 outlineOffset) {
    return static_cast<int>(
               std::max(std::fabs(std::round(outlineOffset.x)), std::fabs(std::round(outlineOffset.y)))) +
           1;
}

void DrawList::clear() {
    // The backdrop count and version stay as they are: the version has to keep counting across
    // frames for a backend to notice a change.
    pictures.clear();
    commands.clear();
}

bool DrawList::backdropShows(const std::string& key) const {
    const size_t end = std::min(static_cast<size_t>(std::max(backdrop, 0)), commands.size());
    return std::any_of(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(end),
                       [&](const DrawCommand& c) {
                           // Plain rectangles have picture -1, so the sign is tested before
                           // indexing.
                           return c.picture >= 0 && pictures[static_cast<size_t>(c.picture)].key == key;
                       });
}

Quad placePicture(const DrawCommand& command, int pictureWidth, int pictureHeight) {
    if (!command.isText)
        return command.quad;
    const Quad& box = command.quad;
    const float k = command.text.scale;
    const float w = static_cast<float>(pictureWidth) * k;
    const float h = static_cast<float>(pictureHeight) * k;
    const float pad = static_cast<float>(command.text.padding) * k;
    // Where the picture's centre sits relative to the box's centre, before rotation.
    float dx = 0.0f;
    // The padding hangs outside the box so the glyphs meet its edge: a 120 wide picture with
    // padding 5 in a 200 wide box at scale 1 gets dx = -100 - 5 + 60 = -45, its left edge at -105.
    if (command.text.align == Text::Align::Left)
        dx = -box.width * 0.5f - pad + w * 0.5f;
    else if (command.text.align == Text::Align::Right)
        dx = box.width * 0.5f + pad - w * 0.5f;
    const Vec2 shift = Vec2{dx, 0.0f}.rotated(box.rotation);
    Quad quad;
    quad.cx = box.cx + shift.x;
    quad.cy = box.cy - shift.y;
    quad.width = w;
    quad.height = h;
    quad.rotation = box.rotation;
    return quad;
}

Crop fillCrop(const DrawCommand& command, const Quad& quad, int pictureWidth, int pictureHeight) {
    Crop crop{0,
              0,
              pictureWidth,
              pictureHeight,
              -quad.width * 0.5f,
              -quad.height * 0.5f,
              quad.width * 0.5f,
              quad.height * 0.5f,
              true};
    const float amount = command.fillAmount;
    if (amount >= 1.0f)
        return crop;
    const bool picture = pictureWidth > 0 && pictureHeight > 0;
    if (command.fillMethod == Image::FillMethod::Horizontal) {
        float shown = quad.width * amount;
        if (picture) {
            // Whole texels, so the cut edge is as sharp as the picture.
            crop.sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(pictureWidth) * amount)));
            // The target follows the rounded texel count, not the amount: 0.33 of 10 texels is 3,
            // so a 200 wide quad shows 60, not 66.
            shown = quad.width * static_cast<float>(crop.sw) / static_cast<float>(pictureWidth);
        }
        // The source columns stay the same under a flip; mirrored, they lie at the right, so the
        // left edge moves instead.
        if (quad.flipX)
            crop.x0 = crop.x1 - shown;
        else
            crop.x1 = crop.x0 + shown;
    } else if (command.fillMethod == Image::FillMethod::Vertical) {
        float shown = quad.height * amount;
        if (picture) {
            crop.sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(pictureHeight) * amount)));
            // Picture rows run downwards and the fill rises from the bottom, so the last rows are
            // kept.
            crop.sy = pictureHeight - crop.sh;
            shown = quad.height * static_cast<float>(crop.sh) / static_cast<float>(pictureHeight);
        }
        if (quad.flipY)
            crop.y0 = crop.y1 - shown;
        else
            crop.y1 = crop.y0 + shown;
    }
    // Rounding can reach the full size below amount 1. For a 0 x 0 picture this stays true even
    // when the target rectangle is cut.
    crop.whole = crop.sw == pictureWidth && crop.sh == pictureHeight;
    return crop;
}

std::vector<FanVertex> radialFan(const Quad& quad, float amount) {
    const float hw = quad.width * 0.5f;
    const float hh = quad.height * 0.5f;
    const float end = 360.0f * amount;
    const float corner = std::atan2(hw, hh) / kRadiansPerDegree;
    std::vector<float> angles{0.0f};
    // Corners inside the sweep become vertices so the fan follows the quad's outline. A square at
    // 0.5 gets 0, 45, 135 and 180 degrees.
    for (float a : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        if (a < end)
            angles.push_back(a);
    angles.push_back(end);

    auto vertex = [&](Vec2 local) {
        float u = 0.5f + local.x / (2.0f * hw);
        float v = 0.5f - local.y / (2.0f * hh);
        // Flips change only the texture coordinates, so the sweep still runs clockwise on the
        // output.
        if (quad.flipX)
            u = 1.0f - u;
        if (quad.flipY)
            v = 1.0f - v;
        const Vec2 p = local.rotated(quad.rotation);
        return FanVertex{quad.cx + p.x, quad.cy - p.y, u, v};
    };
    std::vector<FanVertex> fan{vertex({0.0f, 0.0f})};
    for (float a : angles) {
        const Vec2 d{std::sin(a * kRadiansPerDegree), std::cos(a * kRadiansPerDegree)};
        const float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                                 std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        fan.push_back(vertex(d * t));
    }
    return fan;
}

void quadCorners(const Quad& quad, float x0, float y0, float x1, float y1, Vec2 out[4]) {
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i].rotated(quad.rotation);
        out[i] = {quad.cx + p.x, quad.cy - p.y};
    }
}

void bakeTint(Pixmap& picture, Tint tint) {
    if (tint.white())
        return;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Adding 127 rounds to nearest: 150 * 200 gives 118, where plain division would give 117.
        picture.rgba[i] = static_cast<uint8_t>((picture.rgba[i] * tint.r + 127) / 255);
        picture.rgba[i + 1] = static_cast<uint8_t>((picture.rgba[i + 1] * tint.g + 127) / 255);
        picture.rgba[i + 2] = static_cast<uint8_t>((picture.rgba[i + 2] * tint.b + 127) / 255);
        picture.rgba[i + 3] = static_cast<uint8_t>((picture.rgba[i + 3] * tint.a + 127) / 255);
    }
}

Pixmap paintSprite(const PictureSpec& spec) {
    if (!spec.sprite)
        return {};
    Pixmap picture = paintForScreen(*spec.sprite, spec.width, spec.height, spec.baked.a / 255.0f);
    bakeTint(picture, spec.baked);
    return picture;
}

Pixmap paintPicture(const PictureSpec& spec, GlyphFaces& fonts) {
    if (spec.kind == PictureSpec::Kind::Sprite)
        return paintSprite(spec);
    Pixmap picture = paintText(fonts, spec.runs, spec.style).pixels;
    bakeTint(picture, spec.baked);
    return picture;
}

} // namespace engine
