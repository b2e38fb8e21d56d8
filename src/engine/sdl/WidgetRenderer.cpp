#include "engine/sdl/WidgetRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The longest side a picture may have here, at most 4096. A renderer that allows 8192 by 2048
// gives 2048; one that reports no limit, or cannot be asked, leaves 4096.
int maxTextureSide(SDL_Renderer* renderer) {
    int side = 4096;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
        side = std::min({side, info.max_texture_width, info.max_texture_height});
    return side;
}

} // namespace

WidgetRenderer::WidgetRenderer(SDL_Renderer* renderer, ArtLibrary& art, Log& log)
    : renderer_(renderer), fonts_(log), textures_(renderer), builder_(art, log, maxTextureSide(renderer)) {}

WidgetRenderer::~WidgetRenderer() {
    if (backdrop_)
        SDL_DestroyTexture(backdrop_);
}

void WidgetRenderer::draw(const Engine& engine, int outputWidth, int outputHeight) {
    drawList(builder_.build(engine, outputWidth, outputHeight));
}

void WidgetRenderer::drawList(const DrawList& list) {
    spread_.startFrame();
    // How many leading commands the layer already shows: with 12 of 40, only 12 to 39 are drawn
    // below. Without a layer it is 0 and all of them are drawn.
    const size_t backdrop = composeBackdrop(list) ? static_cast<size_t>(list.backdrop) : 0;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (backdrop > 0) {
        // The layer is opaque and as big as the output: one plain copy stands for the clear and the
        // scenery.
        SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
    } else {
        SDL_RenderClear(renderer_);
    }
    drawCommands(list, backdrop, list.commands.size());
    // The layer's pictures stay cached while it stands, so composing it again paints nothing.
    for (size_t i = 0; i < backdrop; ++i)
        if (const int picture = list.commands[i].picture; picture >= 0)
            textures_.touch(list.pictures[static_cast<size_t>(picture)].key);
    // Has to follow the touches above and precede endFrame(): `drawn` asks which keys this frame
    // used, and the backdrop's pictures count only through those touches.
    spread_.paintOn({.drawn = [this](const std::string& key) { return textures_.usedThisFrame(key); },
                     .finished =
                         [&](const std::string& key, Pixmap picture, double paintMs) {
                             textures_.replace(key, std::move(picture), paintMs);
                             // Composed from the stand-in: composed again from the whole picture.
                             if (list.backdropShows(key))
                                 backdropVersion_ = list.backdropVersion - 1;
                         },
                     .letGo = [this](const std::string& key) { textures_.erase(key); }});
    textures_.endFrame();
}

// True when backdrop_ holds the list's first `backdrop` commands, ready to be copied. A failure to
// make or target the texture is remembered for good, and drawList() then draws those commands
// directly.
bool WidgetRenderer::composeBackdrop(const DrawList& list) {
    if (list.backdrop <= 0 || backdropFailed_)
        return false;
    int w = 0, h = 0;
    if (backdrop_)
        SDL_QueryTexture(backdrop_, nullptr, nullptr, &w, &h);
    if (!backdrop_ || w != list.width || h != list.height) {
        if (backdrop_)
            SDL_DestroyTexture(backdrop_);
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      list.width, list.height);
        if (!backdrop_) {
            backdropFailed_ = true; // this renderer draws everything every frame
            return false;
        }
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        // One less serves only as a version that differs from the list's, so the new texture,
        // whose content is undefined, is composed below. drawList() uses the same step to have the
        // layer redrawn.
        backdropVersion_ = list.backdropVersion - 1;
    }
    if (backdropVersion_ != list.backdropVersion) {
        if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
            backdropFailed_ = true;
            return false;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        // The layer has the output's size, so the commands land at the same coordinates as on the
        // window.
        drawCommands(list, 0, static_cast<size_t>(list.backdrop));
        // Back to the window, or the rest of the frame would be drawn into the layer.
        SDL_SetRenderTarget(renderer_, nullptr);
        backdropVersion_ = list.backdropVersion;
    }
    return true;
}

// Draws the commands from `from` up to but not including `to`, cut to the list's clip, on
// whichever target is set.
void WidgetRenderer::drawCommands(const DrawList& list, size_t from, size_t to) {
    const SDL_Rect clip{list.clip.x, list.clip.y, list.clip.width, list.clip.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& command = list.commands[i];
        // A negative index means a plain coloured shape without a picture.
        if (command.picture < 0) {
            drawSolid(command);
            continue;
        }
        const PictureSpec& spec = list.pictures[static_cast<size_t>(command.picture)];
        // The painting runs only when the key is not cached. If no texture can be made, the
        // command is skipped.
        if (const TextureCache::Entry* texture = textures_.get(spec.key, [&] {
                return spread_.paint(spec, [this](const PictureSpec& s) { return paintPicture(s, fonts_); });
            }))
            drawTexture(*texture, command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void WidgetRenderer::drawSolid(const DrawCommand& command) {
    const Tint tint = command.tint;
    const Quad& quad = command.quad;
    // Set before the paths part, because SDL uses this mode for filled rectangles and for geometry
    // without a texture alike.
    SDL_SetRenderDrawBlendMode(renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (command.fillMethod == Image::FillMethod::Radial && command.fillAmount < 1.0f) {
        drawRadial(nullptr, quad, tint, command.fillAmount);
        return;
    }
    const Crop crop = fillCrop(command, quad, 0, 0);
    if (quad.upright()) {
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        // Crop offsets count upwards from the quad's centre, SDL's y downwards, so the top edge is
        // cy - y1. With the centre at 100, 50 and a crop from -20, -10 to 20, 10, the rectangle
        // starts at 80, 40 and measures 40 by 20.
        const SDL_FRect rect{quad.cx + crop.x0, quad.cy - crop.y1, crop.x1 - crop.x0, crop.y1 - crop.y0};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    Vec2 corners[4];
    quadCorners(quad, crop.x0, crop.y0, crop.x1, crop.y1, corners);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, {tint.r, tint.g, tint.b, tint.a}, {0, 0}};
    // Two triangles that share the edge from corner 0 to corner 2, for a turned quad that no SDL
    // rectangle can show.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void WidgetRenderer::drawTexture(const TextureCache::Entry& texture, const DrawCommand& command) {
    const Tint tint = command.tint;
    const bool additive = command.blend == DrawCommand::Blend::Add;
    // Tint and blend mode stay on the texture, and commands with the same key share it, so each
    // draw sets them all anew.
    SDL_SetTextureColorMod(texture.texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.texture.get(), tint.a);
    // An opaque picture drawn opaque needs no blending: a plain copy is many times faster in software.
    const bool cover = texture.opaque && tint.a == 255 && !additive;
    SDL_SetTextureBlendMode(texture.texture.get(), additive
                                                       ? SDL_BLENDMODE_ADD
                                                       : (cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
    const Quad quad = placePicture(command, texture.width, texture.height);
    if (command.fillMethod == Image::FillMethod::Radial && command.fillAmount < 1.0f) {
        drawRadial(&texture, quad, tint, command.fillAmount);
        return;
    }
    const Crop crop = fillCrop(command, quad, texture.width, texture.height);
    const SDL_Rect source{crop.sx, crop.sy, crop.sw, crop.sh};
    const SDL_FRect target{quad.cx + crop.x0, quad.cy - crop.y1, crop.x1 - crop.x0, crop.y1 - crop.y0};
    // SDL counts the pivot from the target's corner. Using the quad's centre makes a partly filled
    // picture turn about the middle of the whole one: cut to x from -20 to 0, the pivot is 20, its
    // right edge.
    const SDL_FPoint pivot{quad.cx - target.x, quad.cy - target.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL's angle runs clockwise, hence the negated rotation. A flip needs the longer call even
    // when the quad is upright.
    if (quad.upright() && flip == 0)
        SDL_RenderCopyF(renderer_, texture.texture.get(), crop.whole ? nullptr : &source, &target);
    else
        SDL_RenderCopyExF(renderer_, texture.texture.get(), crop.whole ? nullptr : &source, &target,
                          -quad.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

// Draws a radial fill as a fan of triangles, with a null texture for a plain colour.
void WidgetRenderer::drawRadial(const TextureCache::Entry* texture, const Quad& quad, Tint tint,
                                float amount) {
    std::vector<SDL_Vertex> vertices;
    // The tint goes into the vertices because SDL's geometry call ignores the texture's colour and
    // alpha modulation.
    for (const FanVertex& f : radialFan(quad, amount))
        vertices.push_back(SDL_Vertex{{f.x, f.y}, {tint.r, tint.g, tint.b, tint.a}, {f.u, f.v}});
    std::vector<int> indices;
    // Each triangle starts at vertex 0, the fan's hub: five vertices give 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture ? texture->texture.get() : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

} // namespace engine
