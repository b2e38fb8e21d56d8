#pragma once

#include "engine/Engine.h"
#include "engine/Platform.h"

#include <functional>
#include <string_view>

namespace engine {

// No window: input comes from a script, nothing is drawn.
class HeadlessPlatform : public Platform {
public:
    void pollInput(InputSnapshot& snapshot) override;
    void render(Engine&) override {}
    bool quitRequested() const override { return false; }

    // Input for the next frame.
    void queueTouch(Touch touch) { next_.touches.push_back(touch); }
    void queuePress(Press press) { next_.presses.push_back(press); }
    // A quick tap at a screen point: a finger that comes down (and lifts a frame later) and presses what
    // is under it, or with fingerId -1 a mouse click.
    void queueTap(Vec2 screenPosition, double timestamp, int fingerId);

private:
    InputSnapshot next_;
    std::vector<Touch> endNextFrame_;
};

// Drives an engine frame by frame at a fixed step, with scripted taps and button presses.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, float step = 1.0f / 60.0f);
    ~HeadlessRunner();

    Engine& engine() { return engine_; }
    float stepSeconds() const { return step_; }

    void runFrames(int frames);
    void runSeconds(double seconds);
    // Runs until the condition holds; false when it still does not after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);

    enum class Pointer { Touch, Mouse };
    // A tap lands during the next frame: a touch begins (and ends a frame later), or the mouse is
    // pressed. timestampOffset moves the event's timestamp back from the frame's time.
    void tapCanvas(Vec2 canvasPoint, Pointer pointer = Pointer::Touch, double timestampOffset = 0.0);
    void tapWorld(Vec2 worldPoint, Pointer pointer = Pointer::Touch, double timestampOffset = 0.0);
    // Taps the centre of the first active object of that name with a Button; false when there is none
    // or another widget in front of it would take the press.
    bool pressButton(std::string_view objectName);

private:
    void tapScreen(Vec2 screen, Pointer pointer, double timestampOffset);

    Engine& engine_;
    HeadlessPlatform platform_;
    float step_;
    int nextFinger_ = 0;
};

} // namespace engine
