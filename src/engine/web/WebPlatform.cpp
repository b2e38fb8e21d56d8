/*
 * Opens a WebGL context on the page's canvas and feeds the browser's pointer and visibility events
 * to the engine. The page's listeners call the exported C functions at the bottom, which forward
 * to the one current platform. Pointer events are only queued there; the next pollInput turns
 * their browser times into game times, hands them to the pointer translator and then refits the
 * canvas. Render draws with the size that this refit stored. Hiding the page runs one last frame
 * at once through the callback, if one is set.
 */
#include "engine/web/WebPlatform.h"

#include "engine/Engine.h"
#include "engine/web/TrueTypeFonts.h"
#include "engine/web/WebGlRenderer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// The platform the exported C functions forward to, since a call from the page carries no object.
// It does not own the platform: open sets it and the destructor clears it.
WebPlatform* current = nullptr;

// clang-format off
// Canvas size in device pixels, kept to the window's size times its pixel ratio.
EM_JS(void, fitCanvas, (), {
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
        // Assigning a canvas dimension clears the canvas even when the value is the same, so it is
        // done only on a real change.
        canvas.width = w;
        canvas.height = h;
    }
});
EM_JS(int, canvasWidth, (), { return Module.canvas.width; });
EM_JS(int, canvasHeight, (), { return Module.canvas.height; });

// Pointer events go to the game with their own time stamps; the page never scrolls or zooms for them.
EM_JS(void, listenToPointers, (), {
    const canvas = Module.canvas;
    const kinds = {pointerdown : 0, pointermove : 1, pointerup : 2, pointercancel : 2};
    for (const type of Object.keys(kinds)) {
        // The listener is registered as not passive because preventDefault has no effect in a
        // passive one. Positions are scaled from CSS pixels to canvas pixels: on a canvas 400 CSS
        // pixels wide and 800 device pixels wide, a press 100 from the left edge arrives as x =
        // 200. Capturing the pointer keeps its moves and its release coming after it leaves the
        // canvas.
        canvas.addEventListener(type, (e) => {
            e.preventDefault();
            if (type === 'pointerdown' && canvas.setPointerCapture)
                canvas.setPointerCapture(e.pointerId);
            const rect = canvas.getBoundingClientRect();
            const x = (e.clientX - rect.left) * canvas.width / rect.width;
            const y = (e.clientY - rect.top) * canvas.height / rect.height;
            Module._downbeat_pointer(kinds[type], e.pointerId, e.pointerType === 'mouse' ? 1 : 0, e.button, x, y,
                                     e.timeStamp);
        }, {passive : false});
    }
    document.addEventListener('visibilitychange',
                              () => Module._downbeat_visibility(document.hidden ? 1 : 0, performance.now()));
});
EM_JS(int, pageHidden, (), { return document.hidden ? 1 : 0; });

EM_JS(double, nowMs, (), { return performance.now(); });
// clang-format on

} // namespace

std::unique_ptr<WebPlatform> WebPlatform::open(Engine& engine, ArtLibrary& art, const char* fontFolder) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.antialias = false;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        engine.log().error("no WebGL in this browser: the game cannot be drawn");
        return nullptr;
    }
    // The renderer's constructor needs a current context, so this comes before it is built. The
    // fonts are built first because the renderer refers to them; as members they are declared
    // before it and so are destroyed after it.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebPlatform> platform(new WebPlatform(engine));
    platform->fonts_ = std::make_unique<TrueTypeFonts>(engine.log(), fontFolder);
    platform->renderer_ = std::make_unique<WebGlRenderer>(art, engine.log(), *platform->fonts_);
    current = platform.get();
    // The page reports only changes of visibility, so a page that starts out hidden has to be
    // asked here.
    platform->hidden_ = pageHidden() != 0;
    listenToPointers();
    platform->resize();
    return platform;
}

WebPlatform::WebPlatform(Engine& engine) : engine_(engine) {}

WebPlatform::~WebPlatform() {
    if (current == this)
        current = nullptr;
}

void WebPlatform::resize() {
    fitCanvas();
    width_ = canvasWidth();
    height_ = canvasHeight();
    engine_.camera().setScreenSize(static_cast<float>(width_), static_cast<float>(height_));
}

void WebPlatform::pointer(int kind, int id, bool mouse, int button, double x, double y, double timeMs) {
    PointerEvent p;
    if (mouse) {
        p.kind = kind == 0   ? PointerEvent::Kind::MouseDown
                 : kind == 2 ? PointerEvent::Kind::MouseUp
                             : PointerEvent::Kind::MouseMove;
        // The browser gives button -1 for a move in which no button changed and 0 for the main
        // button, so both count as primary.
        p.primaryButton = button <= 0;
    } else {
        p.kind = kind == 0   ? PointerEvent::Kind::FingerDown
                 : kind == 2 ? PointerEvent::Kind::FingerUp
                             : PointerEvent::Kind::FingerMove;
        p.finger = id;
    }
    // Screen positions have their origin at the bottom left.
    p.position = Vec2{static_cast<float>(x), static_cast<float>(height_ - y)};
    queued_.push_back({p, timeMs});
}

void WebPlatform::visibilityChanged(bool hidden, double timeMs) {
    if (hidden == hidden_)
        return;
    // The new state is stored before the frame below runs, so that frame already sees suspended()
    // as true.
    hidden_ = hidden;
    if (!hidden)
        return;
    // Set before the frame runs, so that its pollInput already cancels the pointers that are down.
    hiddenAt_ = timeMs;
    if (runFrame_)
        runFrame_();
}

void WebPlatform::pollInput(InputSnapshot& snapshot) {
    // Events came in since the last frame's poll; the clock places them after its game time.
    clock_.startFrame(static_cast<uint32_t>(nowMs()), engine_.time().time());
    for (Queued& q : queued_) {
        // Event time stamps and performance.now() count from the same origin, so both can be cut
        // to whole milliseconds and compared by the clock.
        q.event.timestamp = clock_.toGameTime(static_cast<uint32_t>(q.timeMs));
        pointers_.add(q.event);
    }
    queued_.clear();
    // The cancel follows the queued events so that a finger pressed just before the page was
    // hidden is lifted too. A negative time means there is nothing to cancel.
    if (hiddenAt_ >= 0) {
        pointers_.cancelAll(clock_.toGameTime(static_cast<uint32_t>(hiddenAt_)));
        hiddenAt_ = -1;
    }
    pointers_.finishFrame(snapshot);
    // Done after the queue is emptied: the queued positions were flipped with the height known
    // when they arrived.
    resize();
}

void WebPlatform::render(Engine& engine) {
    renderer_->draw(engine, width_, height_);
}

} // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void downbeat_pointer(int kind, int id, int mouse, int button, double x, double y,
                                           double timeMs) {
    // The page's listeners stay registered when the platform is destroyed; events that come after
    // that are dropped here.
    if (engine::current)
        engine::current->pointer(kind, id, mouse != 0, button, x, y, timeMs);
}
EMSCRIPTEN_KEEPALIVE void downbeat_visibility(int hidden, double timeMs) {
    if (engine::current)
        engine::current->visibilityChanged(hidden != 0, timeMs);
}
}
