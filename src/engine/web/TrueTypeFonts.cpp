/*
 * Measures and rasterizes text with stb_truetype. Each font file is read once into memory, and
 * face() makes one StbFace per pixel size and weight on demand, keeping it for later calls. A face
 * lays text out by moving a fractional pen along the baseline; measuring and drawing take their
 * steps from the same advance(), so a text fits the width reported for it.
 */
#include "engine/web/TrueTypeFonts.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>
#include <vector>

namespace engine {

// The parsed info points into bytes, so the two live together and bytes must not change after
// stbtt_InitFont.
struct TrueTypeFonts::File {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

class StbFace : public GlyphFace {
public:
    StbFace(const stbtt_fontinfo& font, int pixelSize) : font_(font) {
        scale_ = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
        ascent_ = static_cast<int>(std::lround(ascent * scale_));
        // The descent is negative below the baseline, so subtracting it adds: 15 above and -4
        // below give a height of 19.
        height_ = ascent_ - static_cast<int>(std::lround(descent * scale_));
        skip_ = static_cast<int>(std::lround((ascent - descent + gap) * scale_));
    }

    int width(const std::string& utf8) override {
        float x = 0;
        // Each visit gets the pen after its glyph's step, so the last one leaves the full advance
        // in x; an empty text leaves 0.
        walk(codePoints(utf8), [&](int, float pen) { x = pen; });
        return static_cast<int>(std::ceil(x));
    }
    int lineSkip() override { return skip_; }

    Coverage render(const std::string& utf8) override {
        const std::vector<int> text = codePoints(utf8);
        Coverage c;
        c.width = width(utf8);
        c.height = height_;
        if (c.width <= 0 || c.height <= 0)
            return c;
        c.alpha.assign(static_cast<size_t>(c.width) * c.height, 0);
        float pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const int glyph = stbtt_FindGlyphIndex(&font_, text[i]);
            // The glyph is rasterized at the pen's fraction and placed at its whole part: a pen at
            // 10.25 gives a shift of 0.25 and column 10. Rounding the pen instead would make the
            // spacing uneven.
            const float shift = pen - std::floor(pen);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale_, scale_, shift, 0, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
                stbtt_MakeGlyphBitmapSubpixel(&font_, bitmap.data(), w, h, w, scale_, scale_, shift, 0,
                                              glyph);
                // The box is relative to the baseline, with y0 negative above it: ascent_ 15 and
                // y0 -11 put the glyph's top at row 4.
                const int left = static_cast<int>(std::floor(pen)) + x0, top = ascent_ + y0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int tx = left + x, ty = top + y;
                        // A glyph's ink may reach outside its advance, for instance to the left of
                        // the first pen position, so pixels beyond the bitmap are skipped.
                        if (tx < 0 || ty < 0 || tx >= c.width || ty >= c.height)
                            continue;
                        uint8_t& px = c.alpha[static_cast<size_t>(ty) * c.width + tx];
                        // Neighbouring boxes can overlap; the larger coverage wins, so an empty
                        // corner does not erase ink and a sum cannot overflow the byte.
                        px = std::max<uint8_t>(px, bitmap[static_cast<size_t>(y) * w + x]);
                    }
            }
            pen += advance(text, i);
        }
        return c;
    }

private:
    // Kerning depends on the glyph that follows, so the last one gets its plain advance.
    float advance(const std::vector<int>& text, size_t i) const {
        int step = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_, text[i], &step, &bearing);
        float a = step * scale_;
        if (i + 1 < text.size())
            a += stbtt_GetCodepointKernAdvance(&font_, text[i], text[i + 1]) * scale_;
        return a;
    }
    template <class Visit> void walk(const std::vector<int>& text, Visit visit) const {
        float pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            pen += advance(text, i);
            visit(text[i], pen);
        }
    }

    // Refers to the info inside a File, which must outlive the face: faces_ is declared after the
    // files and is therefore destroyed first.
    const stbtt_fontinfo& font_;
    float scale_ = 1;
    int ascent_ = 0, height_ = 0, skip_ = 0;
};

std::unique_ptr<TrueTypeFonts::File> load(const std::filesystem::path& path, Log& log) {
    auto file = std::make_unique<TrueTypeFonts::File>();
    std::ifstream in(path, std::ios::binary);
    file->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened leaves bytes empty and is reported just like one that is not a
    // font.
    if (file->bytes.empty() || !stbtt_InitFont(&file->info, file->bytes.data(), 0)) {
        log.error("text is not drawn: cannot read the font \"" + path.string() + "\"");
        return nullptr;
    }
    return file;
}

} // namespace

TrueTypeFonts::TrueTypeFonts(Log& log, const std::filesystem::path& folder)
    : regular_(load(folder / "DejaVuSans.ttf", log)), bold_(load(folder / "DejaVuSans-Bold.ttf", log)) {}

TrueTypeFonts::~TrueTypeFonts() = default;

GlyphFace* TrueTypeFonts::face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // A missing bold font falls back to the regular one; a missing regular font has no fallback,
    // and the caller gets null.
    const File* file = bold && bold_ ? bold_.get() : regular_.get();
    if (!file)
        return nullptr;
    // The key holds the clamped size, so requests for 0 and 1 share a face. The map keeps
    // ownership of what is returned.
    auto& slot = faces_[{pixelSize, bold}];
    if (!slot)
        slot = std::make_unique<StbFace>(file->info, pixelSize);
    return slot.get();
}

} // namespace engine
