#pragma once

#include "engine/art/Pixmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpreadPainter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A picture kept for drawing in software: premultiplied ARGB (0xAARRGGBB), rows top to bottom.
struct SoftPicture {
    int width = 0, height = 0;
    bool opaque = false; // every pixel fully covered: copied without blending
    std::vector<uint32_t> pixels;

    // From a painted picture (straight RGBA), converted where it lies.
    static SoftPicture of(Pixmap&& painted);
    size_t bytes() const { return pixels.size() * sizeof(uint32_t); }
};

// Draws a frame's draw list into a picture in memory, on the CPU, with no backend: the output of
// screenshots, tests, benchmarks and of a window that has no graphics card to draw with. Pictures are
// painted once per key and kept premultiplied; the list's backdrop is composed once into a layer of its
// own; while it stands, each frame copies back from it only what the last frame drew over.
class SoftCompositor {
public:
    using Painter = std::function<Pixmap(const PictureSpec&)>;

    // Whole: every picture is painted whole in the frame that first shows it (screenshots, tests).
    // Spread: big sprites are painted over several frames (see SpreadPainter), so no frame stalls on
    // one (a window, a benchmark).
    enum class Painting { Whole, Spread };

    // The budget holds a battle screen's pictures (a full-screen background is 8 MB of them) and those
    // of the screens shown just before, so going back and forth paints nothing.
    explicit SoftCompositor(Painter paint, size_t budgetBytes = size_t{32} << 20,
                            PictureCache<SoftPicture>::Clock clock = steadyMilliseconds);

    void draw(const DrawList& list);
    void setPainting(Painting painting) { painting_ = painting; }
    // Pictures still shown from their stand-ins.
    size_t unfinishedPictures() const { return spread_.unfinished(); }

    // The last frame: opaque ARGB (0xFFRRGGBB), `width()` pixels a row.
    const std::vector<uint32_t>& pixels() const { return output_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels [from, to) of a row.
    struct Span {
        int from = 1 << 30, to = 0;
    };

    // Room the row loops reuse from command to command.
    struct Scratch {
        std::vector<uint32_t> row;     // one row of source pixels, sampled or tinted
        std::vector<uint32_t> texels;  // a row of a picture blended with the next
        std::vector<int> columns;      // each pixel's left texel along an upright row
        std::vector<uint16_t> weights; // and the weight of the texel right of it, 0..256
    };

private:
    // keepWritten: note in `written_` what each row had drawn over it.
    void drawCommands(const DrawList& list, size_t from, size_t to, std::vector<uint32_t>& into,
                      bool keepWritten);
    // The picture of a key not kept yet, or its stand-in.
    SoftPicture paint(const PictureSpec& spec);
    SoftPicture stretched(const SoftPicture& picture, int width, int height);
    // Paints on the pictures shown from their stand-ins, after a frame's drawing.
    void paintOn(const DrawList& list);

    Painter paint_;
    PictureCache<SoftPicture> pictures_;
    Painting painting_ = Painting::Whole;
    SpreadPainter spread_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> output_, layer_;
    uint64_t layerVersion_ = 0;
    bool layerValid_ = false;
    // The output holds the layer but for what was drawn over it in the last frame (`written_`).
    bool overLayer_ = false;
    std::vector<Span> written_;
    Scratch scratch_;
};

} // namespace engine
