#include "engine/sdl/SoftwareRenderTarget.h"

#include "engine/Log.h"
#include "engine/sdl/WidgetRenderer.h"

#include <SDL.h>

namespace engine {

SoftwareRenderTarget::SoftwareRenderTarget(ArtLibrary& art, Log& log, int width, int height) {
    // ARGB, like the textures: SDL's software blitters are fastest between pictures of that format.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), surface_->w * 4);
    // The software renderer leaves alpha as blending made it; a screenshot is opaque.
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

} // namespace engine
