#pragma once

#include "engine/art/Pixmap.h"
#include "engine/art/SoftArt.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

namespace engine {

// Big sprites painted over several frames, so that no frame stops for one: the frame that first shows
// one draws it from a stand-in painted at a quarter of each side, and the rest is painted a band of
// rows at a time after each frame's drawing, until the frame has taken kFrameShareMs (a band at least).
// Texts, and sprites that are small or soft, are painted whole at once. Every backend that paints its
// pictures on the CPU keeps one.
class SpreadPainter {
public:
    // Milliseconds on any steady clock.
    using Clock = std::function<double()>;
    using PaintWhole = std::function<Pixmap(const PictureSpec&)>;
    // What a backend does with the pictures being finished: says whether the key's picture was drawn
    // in this frame (only then is it worth finishing: one of a size a widget has grown past is not);
    // takes a finished picture (tint baked in), which took paintMs more to paint than its stand-in; and
    // lets go of a stand-in no longer drawn, so that it is painted anew if it comes back.
    struct Backend {
        std::function<bool(const std::string& key)> drawn;
        std::function<void(const std::string& key, Pixmap picture, double paintMs)> finished;
        std::function<void(const std::string& key)> letGo;
    };

    // Well inside a 60 Hz frame, and under the median frame we aim for on one core: painting fills a
    // frame up to this while something is being finished.
    static constexpr double kFrameShareMs = 3.5;

    // stand: how the backend shows a stand-in (a GPU stretches it as it draws, so screen-sized
    // pictures are spread too).
    explicit SpreadPainter(ScreenPainting::Stand stand, Clock clock = steadyMilliseconds)
        : stand_(stand), clock_(std::move(clock)) {}

    // Notes when the frame began: its painting share counts from here.
    void startFrame() { frameStart_ = clock_(); }
    // The picture to show now: the sprite's painting or its stand-in, or `whole` for anything else.
    Pixmap paint(const PictureSpec& spec, const PaintWhole& whole);
    // Paints on, after the frame's drawing.
    void paintOn(const Backend& backend);
    // Pictures still shown from their stand-ins.
    size_t unfinished() const { return unfinished_.size(); }
    // Whether the key's picture is being finished (what was painted for it so far is its stand-in).
    bool finishing(const std::string& key) const {
        return std::any_of(unfinished_.begin(), unfinished_.end(),
                           [&](const Unfinished& u) { return u.key == key; });
    }

private:
    struct Unfinished {
        std::string key;
        Tint baked;
        ScreenPainting painting;
        double paintMs = 0;
    };

    ScreenPainting::Stand stand_;
    Clock clock_;
    double frameStart_ = 0;
    std::deque<Unfinished> unfinished_;
};

} // namespace engine
