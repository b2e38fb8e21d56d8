#pragma once

#include "engine/art/Pixmap.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class ArtLibrary;
class Engine;
class Log;
class WidgetRenderer;

// Frames drawn by SDL's software renderer into a picture in memory, with no window: screenshots
// (headless too), tests and benchmarks. Its textures stay cached from frame to frame.
class SoftwareRenderTarget {
public:
    SoftwareRenderTarget(ArtLibrary& art, Log& log, int width = 1080, int height = 1920);
    SoftwareRenderTarget(const SoftwareRenderTarget&) = delete;
    SoftwareRenderTarget& operator=(const SoftwareRenderTarget&) = delete;
    ~SoftwareRenderTarget();

    // False when SDL could not make the surface or the renderer (reported in the log).
    bool ready() const { return widgets_ != nullptr; }
    void render(const Engine& engine);
    Pixmap pixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WidgetRenderer> widgets_;
};

} // namespace engine
