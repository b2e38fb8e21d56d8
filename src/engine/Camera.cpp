/*
 * Maps points between window pixels and the fixed canvas by fitting the canvas, undistorted and
 * centred, into whatever window size was last set.
 */
#include "engine/Camera.h"

#include <algorithm>

namespace engine {

Camera::Viewport Camera::viewport() const {
    // The tighter side decides: a 1080 x 1080 window gives min(1, 0.5625), so a 607.5 x 1080
    // viewport starting at x = 236.25.
    const float scale = std::min(screenWidth_ / kCanvasWidth, screenHeight_ / kCanvasHeight);
    const float w = kCanvasWidth * scale;
    const float h = kCanvasHeight * scale;
    return {(screenWidth_ - w) * 0.5f, (screenHeight_ - h) * 0.5f, w, h};
}

// Canvas coordinates have their origin at the centre, y up.
Vec2 Camera::screenToCanvas(Vec2 screen) const {
    const Viewport v = viewport();
    return {(screen.x - v.x) / v.width * kCanvasWidth - kCanvasWidth * 0.5f,
            (screen.y - v.y) / v.height * kCanvasHeight - kCanvasHeight * 0.5f};
}

Vec2 Camera::canvasToScreen(Vec2 canvas) const {
    const Viewport v = viewport();
    return {(canvas.x + kCanvasWidth * 0.5f) / kCanvasWidth * v.width + v.x,
            (canvas.y + kCanvasHeight * 0.5f) / kCanvasHeight * v.height + v.y};
}

} // namespace engine
