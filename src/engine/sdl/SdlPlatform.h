#pragma once

#include "engine/Platform.h"
#include "engine/backend/EventClock.h"
#include "engine/backend/PointerTranslator.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class ArtLibrary;
class SoftwareRenderTarget;
class WidgetRenderer;

// The desktop window: a resizable (or full-screen) window showing the 9:16 canvas letterboxed, drawn
// by a hardware renderer where there is one and otherwise by our own compositor on the CPU, whose frame
// goes to the window through one streaming texture; touches and the mouse as the engine's input.
class SdlPlatform : public Platform {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        std::string title = "Downbeat";
    };

    // nullptr, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<SdlPlatform> open(Engine& engine, ArtLibrary& art, const Options& options,
                                             std::string& error);
    ~SdlPlatform() override;

    void pollInput(InputSnapshot& snapshot) override;
    void render(Engine& engine) override;
    bool quitRequested() const override { return quit_; }
    // Out of focus or minimised.
    bool suspended() const override { return !focused_ || minimised_; }

    // Real seconds since the previous call: the frame time of a windowed run.
    float frameSeconds();
    bool accelerated() const { return accelerated_; }

private:
    explicit SdlPlatform(Engine& engine);
    void toggleFullscreen();
    // Draws the frame on the CPU and hands it to the window.
    void renderInSoftware(Engine& engine, int width, int height);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WidgetRenderer> widgets_;        // with a graphics card
    std::unique_ptr<SoftwareRenderTarget> software_; // without one
    SDL_Texture* frame_ = nullptr;                   // the software frame on its way to the window
    EventClock clock_;
    PointerTranslator pointers_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool accelerated_ = false;
    bool vsync_ = false;
    uint64_t lastFrame_ = 0;
};

} // namespace engine
