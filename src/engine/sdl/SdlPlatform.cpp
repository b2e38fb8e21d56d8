/*
 * Opens the window and its renderer, then feeds the game's loop: pollInput() turns SDL's events
 * into pointer events, and render() draws and presents. open() picks one of two drawers for good,
 * widgets_ on an accelerated renderer and software_ on any other, and render() relies on one of
 * them being there. lastFrame_ is shared: frameSeconds() moves it on, and render() measures from
 * it when it has to pace the frames itself, so frameSeconds() belongs in the loop once a frame.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/Engine.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "engine/sdl/WidgetRenderer.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::open(Engine& engine, ArtLibrary& art, const Options& options,
                                               std::string& error) {
    // Fingers are read as fingers; the mouse events SDL makes up from them are dropped by their id, and
    // the mouse must not pose as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here on a failed step just returns: the destructor releases whatever was made so far
    // and the subsystems started above.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(engine));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    platform->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!platform->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The smallest window keeps the canvas's 9:16 shape.
    SDL_SetWindowMinimumSize(platform->window_, 90, 160);
    platform->renderer_ =
        SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try asks for no vsync; what the renderer really does is read from its info below.
    if (!platform->renderer_)
        platform->renderer_ = SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!platform->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(platform->renderer_, &info);
    // However it came (no graphics card, or SDL_RENDER_DRIVER=software), a software renderer leaves the
    // drawing to our compositor.
    platform->accelerated_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    platform->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine.log().info(std::string("renderer: ") + info.name + (platform->vsync_ ? ", vsync" : ""));
    if (platform->accelerated_)
        platform->widgets_ = std::make_unique<WidgetRenderer>(platform->renderer_, art, engine.log());
    else {
        // Starts at 0 by 0, where it draws nothing; renderInSoftware() gives it the real size
        // before each frame.
        platform->software_ = std::make_unique<SoftwareRenderTarget>(art, engine.log(), 0, 0);
        platform->software_->setPainting(SoftCompositor::Painting::Spread);
    }
    // Gives the first frameSeconds() a start to measure from.
    platform->lastFrame_ = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform->window_, &w, &h);
    // The camera takes window units, the ones mouse positions come in. On a high-DPI display the
    // renderer's output can have more pixels than that, so render() asks for its own size.
    engine.camera().setScreenSize(static_cast<float>(w), static_cast<float>(h));
    return platform;
}

SdlPlatform::SdlPlatform(Engine& engine) : engine_(engine) {}

// Also runs on a platform that open() gave up halfway, hence the null checks. Textures go before
// their renderer, and the renderer before its window.
SdlPlatform::~SdlPlatform() {
    widgets_.reset(); // its textures belong to the renderer
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float SdlPlatform::frameSeconds() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    return static_cast<float>(seconds);
}

void SdlPlatform::toggleFullscreen() {
    // The desktop full-screen flag includes the bit of plain full screen, so either kind counts as
    // full here.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::pollInput(InputSnapshot& snapshot) {
    // A paused game has nothing to do until the window comes back: wait for it instead of spinning.
    if (suspended())
        SDL_WaitEventTimeout(nullptr, 100);
    // Read after the wait above, so the time spent waiting is counted. That wait leaves its event
    // in the queue for the loop below. Event timestamps count in the same milliseconds as
    // SDL_GetTicks(), which lets toGameTime() place them in game time.
    clock_.startFrame(SDL_GetTicks(), engine_.time().time());
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const auto width = static_cast<float>(w);
    const auto height = static_cast<float>(h);
    // Screen positions have their origin at the bottom left.
    auto mouseAt = [&](int x, int y) {
        // The half aims at the middle of the pixel: in a window 960 high, y = 0 becomes 959.5 and
        // y = 959 becomes 0.5.
        return Vec2{static_cast<float>(x) + 0.5f, height - static_cast<float>(y) - 0.5f};
    };
    // SDL gives fingers as fractions of the window, from the top left: y = 0.25 in a window 960
    // high becomes 720.
    auto fingerAt = [&](float x, float y) { return Vec2{x * width, (1.0f - y) * height}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PointerEvent p;
        // In this switch a `continue` drops the event after handling it here, while a `break` goes
        // on to pointers_.add() below. A new pointer event must therefore end in `break`.
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            continue;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                // A button let go over another window may never be reported to this one, so held
                // pointers are cancelled, at the time the focus went and not at the time of
                // polling.
                pointers_.cancelAll(clock_.toGameTime(e.window.timestamp));
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            // Hidden and minimised share one flag, and any of the three events below clears it.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                break;
            default:
                break;
            }
            continue;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))
                toggleFullscreen();
            continue;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::FingerDown
                     : e.type == SDL_FINGERUP ? PointerEvent::Kind::FingerUp
                                              : PointerEvent::Kind::FingerMove;
            p.device = e.tfinger.touchId;
            p.finger = e.tfinger.fingerId;
            p.position = fingerAt(e.tfinger.x, e.tfinger.y);
            p.timestamp = clock_.toGameTime(e.tfinger.timestamp);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            p.kind =
                e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::MouseDown : PointerEvent::Kind::MouseUp;
            // Only marked here: a mouse event made up from a touch still goes to pointers_.
            p.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            p.primaryButton = e.button.button == SDL_BUTTON_LEFT;
            p.position = mouseAt(e.button.x, e.button.y);
            p.timestamp = clock_.toGameTime(e.button.timestamp);
            break;
        case SDL_MOUSEMOTION:
            p.kind = PointerEvent::Kind::MouseMove;
            p.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            p.position = mouseAt(e.motion.x, e.motion.y);
            p.timestamp = clock_.toGameTime(e.motion.timestamp);
            break;
        default:
            continue;
        }
        pointers_.add(p);
    }
    pointers_.finishFrame(snapshot);
    // This is the size read at the top, the one the positions were computed with, so camera and
    // pointers agree even if the window was resized during the loop.
    engine_.camera().setScreenSize(width, height);
}

void SdlPlatform::render(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (software_)
        renderInSoftware(engine, w, h);
    else
        widgets_->draw(engine, w, h);
    SDL_RenderPresent(renderer_);
    if (!vsync_) {
        // No vertical sync to pace us: keep to about sixty frames a second instead of spinning.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // Counted from the last frameSeconds(), so the game's own work is part of it: 10 ms spent
        // leaves 6.67, and the cast cuts the delay to 6 ms. A longer frame gets no delay.
        if (spent < 1.0 / 60.0)
            SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
}

void SdlPlatform::renderInSoftware(Engine& engine, int width, int height) {
    software_->resize(width, height);
    software_->render(engine);
    // An output without area cannot have a texture; the target skipped its drawing for the same
    // reason.
    if (width <= 0 || height <= 0)
        return;
    int w = 0, h = 0;
    if (frame_)
        SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
    // The texture is kept between frames and made anew only when the output's size changes. If
    // that fails, frame_ is null and the next frame tries again.
    if (!frame_ || w != width || h != height) {
        if (frame_)
            SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                   height);
        if (!frame_)
            return;
        // The frame is opaque and covers the whole output, so it is copied without blending and
        // the renderer needs no clearing first.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    // SDL wants the row length in bytes: 1080 pixels make 4320.
    SDL_UpdateTexture(frame_, nullptr, software_->argb().data(), width * 4);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

} // namespace engine
