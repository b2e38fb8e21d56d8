#include "engine/sdl/WidgetRenderer.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/SpriteRasterizer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Picture sizes for animated widgets: steps of about 4.4 %, so a growing note reuses a few dozen
// pictures instead of painting a new one every frame.
int bucket(float pixels) {
    if (pixels <= 16.0f)
        return std::max(1, static_cast<int>(std::ceil(pixels)));
    const float step = std::ceil(std::log2(pixels) * 16.0f - 1e-4f) / 16.0f;
    return static_cast<int>(std::ceil(std::exp2(step) - 1e-3f));
}

int exact(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

Vec2 rotate(Vec2 p, float degrees) {
    const float c = std::cos(degrees * kDegrees);
    const float s = std::sin(degrees * kDegrees);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace

// Multiplies a picture by a colour, as drawing it with that colour would.
void WidgetRenderer::tintPicture(Pixmap& picture, Tint tint) {
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = static_cast<uint8_t>((picture.rgba[i] * tint.r + 127) / 255);
        picture.rgba[i + 1] = static_cast<uint8_t>((picture.rgba[i + 1] * tint.g + 127) / 255);
        picture.rgba[i + 2] = static_cast<uint8_t>((picture.rgba[i + 2] * tint.b + 127) / 255);
        picture.rgba[i + 3] = static_cast<uint8_t>((picture.rgba[i + 3] * tint.a + 127) / 255);
    }
}

namespace {

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(v));
    return buffer;
}

} // namespace

WidgetRenderer::WidgetRenderer(SDL_Renderer* renderer, ArtLibrary& art, Log& log)
    : renderer_(renderer), art_(art), log_(log), fonts_(log), text_(fonts_), textures_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        maxTexture_ = std::min({maxTexture_, info.max_texture_width, info.max_texture_height});
}

WidgetRenderer::Steadiness WidgetRenderer::steadiness(const Widget& widget, float a, float b,
                                                      uint32_t colour) {
    const Seen now{(static_cast<uint64_t>(std::lround(a * 4.0f)) << 32) ^
                       static_cast<uint64_t>(std::lround(b * 4.0f) & 0xffffffff),
                   colour};
    seen_[&widget] = now;
    const auto it = lastSeen_.find(&widget);
    if (it == lastSeen_.end())
        return {true, true};
    return {it->second.size == now.size, it->second.colour == now.colour};
}

void WidgetRenderer::draw(const Engine& engine, int outputWidth, int outputHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);

    Camera camera;
    camera.setScreenSize(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    const Camera::Viewport view = camera.viewport();
    const float scale = view.width / Camera::kCanvasWidth;
    const SDL_Rect clip{
        static_cast<int>(std::lround(view.x)),
        static_cast<int>(std::lround(static_cast<float>(outputHeight) - view.y - view.height)),
        static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    SDL_RenderSetClipRect(renderer_, &clip);

    const float reach = std::hypot(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    for (const Engine::DrawItem& item : engine.drawList()) {
        const Widget& widget = *item.widget;
        if (widget.color.a <= 0.0f)
            continue;
        const GameObject& object = widget.gameObject();
        const float unit = item.screenSpace ? 1.0f : Camera::kPixelsPerUnit;
        const Vec2 centre = object.worldPosition() * unit;
        const Vec2 objectScale = object.worldScale();
        Quad quad;
        quad.cx = view.x + (centre.x + Camera::kCanvasWidth * 0.5f) * scale;
        quad.cy =
            static_cast<float>(outputHeight) - (view.y + (centre.y + Camera::kCanvasHeight * 0.5f) * scale);
        quad.width = std::fabs(widget.size.x * objectScale.x) * unit * scale;
        quad.height = std::fabs(widget.size.y * objectScale.y) * unit * scale;
        quad.rotation = object.worldRotation();
        quad.flipX = objectScale.x < 0.0f;
        quad.flipY = objectScale.y < 0.0f;
        if (quad.width < 0.25f || quad.height < 0.25f)
            continue;
        const float radius = 0.5f * std::hypot(quad.width, quad.height);
        if (quad.cx + radius < 0 || quad.cy + radius < 0 || quad.cx - radius > reach ||
            quad.cy - radius > reach)
            continue;

        if (const auto* text = dynamic_cast<const Text*>(&widget)) {
            drawText(*text, quad, std::fabs(objectScale.y) * unit * scale);
        } else if (const auto* image = dynamic_cast<const Image*>(&widget)) {
            quad.flipX = quad.flipX != image->flipX;
            drawSprite(*image, quad, {image->fillMethod, clamp01(image->fillAmount)});
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
            quad.flipX = quad.flipX != sprite->flipX;
            drawSprite(*sprite, quad, {});
        }
    }

    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
    lastSeen_.swap(seen_);
    seen_.clear();
}

void WidgetRenderer::drawSprite(const Sprite& sprite, const Quad& quad, Fill fill) {
    if (fill.amount <= 0.0f)
        return;
    const Tint tint{channel(sprite.color.r), channel(sprite.color.g), channel(sprite.color.b),
                    channel(sprite.color.a)};
    if (sprite.image.empty() || sprite.image == "rect") {
        drawSolid(quad, tint, fill);
        return;
    }
    const ArtSprite* art = art_.lookup(sprite.image, log_);
    if (!art)
        art = art_.find("rounded");
    const Steadiness steady = steadiness(sprite, quad.width, quad.height, tint.packed());
    const int w = std::min(steady.size ? exact(quad.width) : bucket(quad.width), maxTexture_);
    const int h = std::min(steady.size ? exact(quad.height) : bucket(quad.height), maxTexture_);
    std::string key = "art:" + art->name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (steady.colour)
        key += "#" + std::to_string(tint.packed());
    const TextureCache::Entry* texture = textures_.get(key, [&] {
        Pixmap picture = rasterizeSprite(*art, w, h);
        if (steady.colour)
            tintPicture(picture, tint);
        return picture;
    });
    if (texture)
        drawTexture(*texture, quad, steady.colour ? Tint{} : tint, art->additive, fill);
}

void WidgetRenderer::drawText(const Text& text, const Quad& box, float pixelsPerUnit) {
    if (text.text.empty())
        return;
    const float pixels = text.fontSize * pixelsPerUnit;
    if (pixels < 1.0f)
        return;
    const uint8_t alpha = channel(text.color.a);
    const Steadiness steady = steadiness(text, pixels, box.width, alpha);
    const int size = std::min(steady.size ? exact(pixels) : bucket(pixels), 1024);
    const float toRaster = static_cast<float>(size) / pixels;

    // The colours are painted in; the widget's own alpha is painted in too unless it is fading.
    std::vector<Text::Run> runs = text.runs();
    for (Text::Run& run : runs)
        if (run.color == text.color)
            run.color.a = 1.0f;
    TextRasterizer::Style style;
    style.pixelSize = size;
    style.wrapWidth = std::round(box.width * toRaster);
    style.align = text.align;
    style.outlineColor = text.outlineColor;
    style.outlineOffset = text.outlineDistance * (pixelsPerUnit * toRaster);

    std::string key = "text:" + text.text + '\x1f' + std::to_string(size) + ' ' + number(style.wrapWidth) +
                      ' ' + std::to_string(static_cast<int>(text.align)) + ' ' + (text.bold ? 'b' : 'r');
    for (float v : {text.color.r, text.color.g, text.color.b, text.outlineColor.r, text.outlineColor.g,
                    text.outlineColor.b, text.outlineColor.a, std::round(style.outlineOffset.x),
                    std::round(style.outlineOffset.y)})
        key += ' ' + number(v);
    if (steady.colour)
        key += " a" + std::to_string(alpha);
    const TextureCache::Entry* texture = textures_.get(key, [&] {
        Pixmap picture = text_.render(runs, style).pixels;
        if (steady.colour)
            tintPicture(picture, Tint{255, 255, 255, alpha});
        return picture;
    });
    if (!texture)
        return;
    const int padding = TextRasterizer::paddingFor(style.outlineOffset);

    const float k = steady.size ? 1.0f : 1.0f / toRaster;
    const float w = static_cast<float>(texture->width) * k;
    const float h = static_cast<float>(texture->height) * k;
    const float pad = static_cast<float>(padding) * k;
    // Where the picture's centre sits relative to the box's centre, before rotation.
    float dx = 0.0f;
    if (text.align == Text::Align::Left)
        dx = -box.width * 0.5f - pad + w * 0.5f;
    else if (text.align == Text::Align::Right)
        dx = box.width * 0.5f + pad - w * 0.5f;
    const Vec2 shift = rotate({dx, 0.0f}, box.rotation);
    Quad quad;
    quad.cx = box.cx + shift.x;
    quad.cy = box.cy - shift.y;
    quad.width = w;
    quad.height = h;
    quad.rotation = box.rotation;
    drawTexture(*texture, quad, Tint{255, 255, 255, steady.colour ? uint8_t{255} : alpha}, false, {});
}

void WidgetRenderer::drawSolid(const Quad& quad, Tint tint, Fill fill) {
    SDL_SetRenderDrawBlendMode(renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (fill.method == Image::FillMethod::Radial && fill.amount < 1.0f) {
        drawRadial(nullptr, quad, tint, fill.amount);
        return;
    }
    float x0 = -quad.width * 0.5f, x1 = quad.width * 0.5f;
    float y0 = -quad.height * 0.5f, y1 = quad.height * 0.5f;
    if (fill.method == Image::FillMethod::Horizontal && fill.amount < 1.0f) {
        if (quad.flipX)
            x0 = x1 - quad.width * fill.amount;
        else
            x1 = x0 + quad.width * fill.amount;
    } else if (fill.method == Image::FillMethod::Vertical && fill.amount < 1.0f) {
        if (quad.flipY)
            y0 = y1 - quad.height * fill.amount;
        else
            y1 = y0 + quad.height * fill.amount;
    }
    if (std::fabs(std::remainder(quad.rotation, 360.0f)) < 0.01f) {
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        const SDL_FRect rect{quad.cx + x0, quad.cy - y1, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_Vertex v[4];
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = rotate(corners[i], quad.rotation);
        v[i] = SDL_Vertex{{quad.cx + p.x, quad.cy - p.y}, {tint.r, tint.g, tint.b, tint.a}, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void WidgetRenderer::drawTexture(const TextureCache::Entry& texture, const Quad& quad, Tint tint,
                                 bool additive, Fill fill) {
    SDL_SetTextureColorMod(texture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.texture, tint.a);
    // An opaque picture drawn opaque needs no blending: a plain copy is many times faster in software.
    const bool cover = texture.opaque && tint.a == 255 && !additive;
    SDL_SetTextureBlendMode(texture.texture, additive ? SDL_BLENDMODE_ADD
                                                      : (cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
    if (fill.method == Image::FillMethod::Radial && fill.amount < 1.0f) {
        drawRadial(&texture, quad, tint, fill.amount);
        return;
    }
    // The part of the picture shown, and where it lands in the widget's rectangle (y up).
    SDL_Rect source{0, 0, texture.width, texture.height};
    float x0 = -quad.width * 0.5f, x1 = quad.width * 0.5f;
    float y0 = -quad.height * 0.5f, y1 = quad.height * 0.5f;
    if (fill.method == Image::FillMethod::Horizontal && fill.amount < 1.0f) {
        source.w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * fill.amount)));
        const float shown = quad.width * static_cast<float>(source.w) / static_cast<float>(texture.width);
        if (quad.flipX)
            x0 = x1 - shown;
        else
            x1 = x0 + shown;
    } else if (fill.method == Image::FillMethod::Vertical && fill.amount < 1.0f) {
        source.h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.height) * fill.amount)));
        source.y = texture.height - source.h;
        const float shown = quad.height * static_cast<float>(source.h) / static_cast<float>(texture.height);
        if (quad.flipY)
            y0 = y1 - shown;
        else
            y1 = y0 + shown;
    }
    const SDL_FRect target{quad.cx + x0, quad.cy - y1, x1 - x0, y1 - y0};
    const SDL_FPoint pivot{quad.cx - target.x, quad.cy - target.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool whole = source.w == texture.width && source.h == texture.height;
    if (std::fabs(std::remainder(quad.rotation, 360.0f)) < 0.01f && flip == 0)
        SDL_RenderCopyF(renderer_, texture.texture, whole ? nullptr : &source, &target);
    else
        SDL_RenderCopyExF(renderer_, texture.texture, whole ? nullptr : &source, &target, -quad.rotation,
                          &pivot, static_cast<SDL_RendererFlip>(flip));
}

// A clock-hand fill: from the top, clockwise, as a fan of triangles around the centre.
void WidgetRenderer::drawRadial(const TextureCache::Entry* texture, const Quad& quad, Tint tint,
                                float amount) {
    const float hw = quad.width * 0.5f;
    const float hh = quad.height * 0.5f;
    const float end = 360.0f * amount;
    const float corner = std::atan2(hw, hh) / kDegrees;
    std::vector<float> angles{0.0f};
    for (float a : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        if (a < end)
            angles.push_back(a);
    angles.push_back(end);

    auto vertex = [&](Vec2 local) {
        float u = 0.5f + local.x / (2.0f * hw);
        float v = 0.5f - local.y / (2.0f * hh);
        if (quad.flipX)
            u = 1.0f - u;
        if (quad.flipY)
            v = 1.0f - v;
        const Vec2 p = rotate(local, quad.rotation);
        return SDL_Vertex{{quad.cx + p.x, quad.cy - p.y}, {tint.r, tint.g, tint.b, tint.a}, {u, v}};
    };
    std::vector<SDL_Vertex> vertices{vertex({0.0f, 0.0f})};
    for (float a : angles) {
        const Vec2 d{std::sin(a * kDegrees), std::cos(a * kDegrees)};
        const float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                                 std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        vertices.push_back(vertex(d * t));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

} // namespace engine
