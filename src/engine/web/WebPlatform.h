#pragma once

#include "engine/Platform.h"
#include "engine/backend/EventClock.h"
#include "engine/backend/PointerTranslator.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ArtLibrary;
class TrueTypeFonts;
class WebGlRenderer;

// The page: a canvas filling the browser's window at its device pixel ratio (the game letterboxes
// into it, 9:16), drawn with WebGL; pointer events (touch, pen, mouse) as the engine's input, stamped
// on the game clock.
class WebPlatform : public Platform {
public:
    // nullptr, with the reason logged, when the browser gives no WebGL.
    static std::unique_ptr<WebPlatform> open(Engine& engine, ArtLibrary& art, const char* fontFolder);
    ~WebPlatform() override;

    void pollInput(InputSnapshot& snapshot) override;
    void render(Engine& engine) override;
    bool quitRequested() const override { return false; }
    // A hidden page holds the game still, as a desktop window that lost focus does.
    bool suspended() const override { return hidden_; }

    // The browser gives no frames to a hidden page: the page's loop runs one at once when it is hidden,
    // so that the game holds still, its sound with it, before they stop.
    void onHidden(std::function<void()> runFrame) { runFrame_ = std::move(runFrame); }

    // Called from the page's pointer listeners.
    void pointer(int kind, int id, bool mouse, int button, double x, double y, double timeMs);
    // The page was hidden (fingers that were down are lifted) or shown again.
    void visibilityChanged(bool hidden, double timeMs);

private:
    explicit WebPlatform(Engine& engine);
    void resize();

    Engine& engine_;
    std::unique_ptr<TrueTypeFonts> fonts_;
    std::unique_ptr<WebGlRenderer> renderer_;
    struct Queued {
        PointerEvent event;
        double timeMs;
    };
    EventClock clock_;
    PointerTranslator pointers_;
    std::vector<Queued> queued_;
    double hiddenAt_ = -1;
    bool hidden_ = false;
    std::function<void()> runFrame_;
    int width_ = 0, height_ = 0;
};

} // namespace engine
