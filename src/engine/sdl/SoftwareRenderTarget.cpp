#include "engine/sdl/SoftwareRenderTarget.h"

#include "engine/Log.h"
#include "engine/sdl/WidgetRenderer.h"

#include <SDL.h>
#include <cstring>

namespace engine {

SoftwareRenderTarget::SoftwareRenderTarget(ArtLibrary& art, Log& log, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log.error(std::string("cannot draw off screen: ") + SDL_GetError());
        return;
    }
    widgets_ = std::make_unique<WidgetRenderer>(renderer_, art, log);
}

SoftwareRenderTarget::~SoftwareRenderTarget() {
    widgets_.reset(); // its textures belong to the renderer
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void SoftwareRenderTarget::render(const Engine& engine) {
    if (!widgets_)
        return;
    widgets_->draw(engine, surface_->w, surface_->h);
    SDL_RenderPresent(renderer_);
}

Pixmap SoftwareRenderTarget::pixels() const {
    if (!surface_)
        return {};
    Pixmap picture(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(&picture.rgba[static_cast<size_t>(y) * surface_->w * 4],
                    static_cast<const uint8_t*>(surface_->pixels) +
                        static_cast<ptrdiff_t>(y) * surface_->pitch,
                    static_cast<size_t>(surface_->w) * 4);
    // The software renderer leaves alpha as blending made it; a screenshot is opaque.
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

} // namespace engine
