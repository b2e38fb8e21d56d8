#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpreadPainter.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ArtLibrary;
class Engine;
class Log;

// Draws the engine's widgets onto one SDL renderer: each frame's draw list is built, its pictures
// painted into textures the first time their key is seen (big sprites over several frames, from a
// stand-in), and its commands drawn in order.
class WidgetRenderer {
public:
    WidgetRenderer(SDL_Renderer* renderer, ArtLibrary& art, Log& log);
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;
    ~WidgetRenderer();

    // Clears the output to black and draws every widget into an output of that many pixels.
    void draw(const Engine& engine, int outputWidth, int outputHeight);

    const TextureCache& textures() const { return textures_; }

private:
    void drawList(const DrawList& list);
    void drawCommands(const DrawList& list, size_t from, size_t to);
    // Composes the list's backdrop into its layer when it changed; false when the renderer has no layer.
    bool composeBackdrop(const DrawList& list);
    void drawSolid(const DrawCommand& command);
    void drawTexture(const TextureCache::Entry& texture, const DrawCommand& command);
    void drawRadial(const TextureCache::Entry* texture, const Quad& quad, Tint tint, float amount);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    TextureCache textures_;
    SpreadPainter spread_{ScreenPainting::Stand::StretchedWhenDrawn};
    DrawListBuilder builder_;
    SDL_Texture* backdrop_ = nullptr;
    uint64_t backdropVersion_ = 0;
    bool backdropFailed_ = false;
};

} // namespace engine
