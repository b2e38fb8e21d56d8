#include "engine/render/SpreadPainter.h"

#include <utility>

namespace engine {

Pixmap SpreadPainter::paint(const PictureSpec& spec, const PaintWhole& whole) {
    if (spec.kind != PictureSpec::Kind::Sprite || !spec.sprite)
        return whole(spec);
    // Painted again (its stand-in was let go): begun anew.
    std::erase_if(unfinished_, [&](const Unfinished& u) { return u.key == spec.key; });
    ScreenPainting painting(*spec.sprite, spec.width, spec.height, spec.baked.a / 255.0f, stand_);
    Pixmap first = painting.takeFirst();
    bakeTint(first, spec.baked);
    if (!painting.finished())
        unfinished_.push_back({spec.key, spec.baked, std::move(painting)});
    return first;
}

void SpreadPainter::paintOn(const Backend& backend) {
    // What is not drawn any more is not finished.
    std::erase_if(unfinished_, [&](const Unfinished& u) {
        if (backend.drawn(u.key))
            return false;
        backend.letGo(u.key);
        return true;
    });
    bool painted = false;
    const auto timeIsUp = [&] { return painted && clock_() - frameStart_ >= kFrameShareMs; };
    while (!unfinished_.empty()) {
        Unfinished& next = unfinished_.front();
        if (timeIsUp())
            return;
        const double bandStart = clock_();
        next.painting.paintBand();
        next.paintMs += clock_() - bandStart;
        painted = true;
        // Putting a big picture in place takes a pass over it: left for the next frame when this one
        // has had its share.
        if (!next.painting.finished() || timeIsUp())
            continue;
        Pixmap whole = next.painting.takeWhole();
        bakeTint(whole, next.baked);
        Unfinished done = std::move(next);
        unfinished_.pop_front();
        backend.finished(done.key, std::move(whole), done.paintMs);
    }
}

} // namespace engine
