/*
 * Drives an engine in fixed steps with simulated taps. The runner installs its platform on
 * construction and removes it on destruction, so the engine must outlive it. Taps are queued on
 * the platform and handed over by the next pollInput, so they take effect only once a frame is
 * stepped.
 */
#include "engine/HeadlessRunner.h"

#include "engine/Widgets.h"

namespace engine {

void HeadlessPlatform::pollInput(InputSnapshot& snapshot) {
    snapshot = std::move(next_);
    // Emptied after the move so that queued input is delivered once.
    next_ = {};
    // Touches that began last frame lift now, as a quick tap does.
    for (Touch t : endNextFrame_) {
        t.phase = TouchPhase::Ended;
        snapshot.touches.push_back(t);
    }
    endNextFrame_.clear();
    // Runs after the clear and matches only new touches, so a tap is Began in one poll, Ended in
    // the next and absent from the third.
    for (const Touch& t : snapshot.touches)
        if (t.phase == TouchPhase::Began)
            endNextFrame_.push_back(t);
}

HeadlessRunner::HeadlessRunner(Engine& engine, float step) : engine_(engine), step_(step) {
    engine_.setPlatform(&platform_);
}

HeadlessRunner::~HeadlessRunner() {
    engine_.setPlatform(nullptr);
}

void HeadlessRunner::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_.step(step_);
}

void HeadlessRunner::runSeconds(double seconds) {
    // The small margin absorbs rounding: steps that add up to just under the target do not cost an
    // extra frame. The loop ends only as game time advances, so the engine must not be paused.
    const double end = engine_.time().time() + seconds - 1e-6;
    while (engine_.time().time() < end)
        engine_.step(step_);
}

// Tests before each step and once after the last, so a condition that already holds costs no
// frame.
bool HeadlessRunner::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        engine_.step(step_);
    }
    return condition();
}

void HeadlessPlatform::queueTap(Vec2 screenPosition, double timestamp, int fingerId) {
    if (fingerId >= 0)
        queueTouch(Touch{fingerId, TouchPhase::Began, screenPosition, timestamp});
    // The primary finger also presses widgets, as a phone's pointer does.
    queuePress(Press{screenPosition, timestamp, fingerId, {}, {}, nullptr});
}

void HeadlessRunner::tapScreen(Vec2 screen, Pointer pointer, double timestampOffset) {
    // Stamped with the time the next frame will reach, less the offset: at 2.0 with a step of 0.02
    // and an offset of 0.005, that is 2.015.
    const double when = engine_.time().time() + step_ - timestampOffset;
    // The mouse's -1 queues a press without a touch. Finger ids rotate, so a new tap does not
    // share its id with the one still lifting.
    platform_.queueTap(screen, when, pointer == Pointer::Mouse ? -1 : nextFinger_++ % 10);
}

void HeadlessRunner::tapCanvas(Vec2 canvasPoint, Pointer pointer, double timestampOffset) {
    tapScreen(engine_.camera().canvasToScreen(canvasPoint), pointer, timestampOffset);
}

void HeadlessRunner::tapWorld(Vec2 worldPoint, Pointer pointer, double timestampOffset) {
    tapScreen(engine_.camera().worldToScreen(worldPoint), pointer, timestampOffset);
}

bool HeadlessRunner::pressButton(std::string_view objectName) {
    for (auto& o : engine_.objects()) {
        if (o->name() != objectName || !o->activeInHierarchy() || o->destroyed() ||
            !o->getComponent<Button>())
            continue;
        const auto* widget = o->getComponent<Widget>();
        if (!widget)
            continue;
        const Widget::Rect r = widget->rect();
        const Vec2 centre = (r.min + r.max) * 0.5f;
        const Vec2 screen = engine_.camera().canvasToScreen(centre);
        // A button covered by something else counts as not pressable, and the search ends there
        // without trying a later object of the same name.
        if (engine_.pressTarget(screen) != o.get())
            return false;
        tapScreen(screen, Pointer::Mouse, 0.0);
        return true;
    }
    return false;
}

} // namespace engine
