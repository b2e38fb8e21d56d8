#pragma once

#include "engine/Math.h"

namespace engine {

// The 1080 x 1920 portrait canvas letterboxed into the window, and the orthographic world camera,
// 10 units tall and centred on the origin (192 canvas pixels per unit).
class Camera {
public:
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;
    static constexpr float kWorldHeight = 10.0f;
    static constexpr float kPixelsPerUnit = kCanvasHeight / kWorldHeight;

    struct Viewport {
        float x, y, width, height; // in screen pixels, origin bottom left
    };

    void setScreenSize(float width, float height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    Viewport viewport() const;

    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToWorld(Vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }
    Vec2 worldToScreen(Vec2 world) const { return canvasToScreen(worldToCanvas(world)); }
    static Vec2 canvasToWorld(Vec2 canvas) { return canvas * (1.0f / kPixelsPerUnit); }
    static Vec2 worldToCanvas(Vec2 world) { return world * kPixelsPerUnit; }

private:
    float screenWidth_ = kCanvasWidth;
    float screenHeight_ = kCanvasHeight;
};

} // namespace engine
