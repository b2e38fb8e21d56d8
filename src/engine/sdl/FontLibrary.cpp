#include "engine/sdl/FontLibrary.h"

#include "engine/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {

class FontLibrary::Weight {
public:
    Weight(TTF_Font* font, int size, Log& log) : font_(font), size_(size), log_(log) {}
    ~Weight() { TTF_CloseFont(font_); }
    Weight(const Weight&) = delete;
    Weight& operator=(const Weight&) = delete;

    TTF_Font* at(int pixelSize) {
        if (pixelSize != size_) {
            if (TTF_SetFontSize(font_, pixelSize) == 0) {
                size_ = pixelSize;
            } else if (!reported_) {
                reported_ = true;
                log_.error("text drawn at the wrong size: the font cannot be set to " +
                           std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            }
        }
        return font_;
    }

private:
    TTF_Font* font_;
    int size_;
    Log& log_;
    bool reported_ = false;
};

namespace {

class TtfFace : public GlyphFace {
public:
    TtfFace(FontLibrary::Weight& weight, int pixelSize) : weight_(weight), size_(pixelSize) {}

    int width(const std::string& utf8) override {
        int w = 0, h = 0;
        TTF_SizeUTF8(font(), utf8.c_str(), &w, &h);
        return w;
    }
    int lineSkip() override { return TTF_FontLineSkip(font()); }
    Coverage render(const std::string& utf8) override {
        Coverage c;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs)
            return c;
        c.width = glyphs->w;
        c.height = glyphs->h;
        c.alpha.resize(static_cast<size_t>(c.width) * c.height);
        for (int y = 0; y < c.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                                static_cast<ptrdiff_t>(y) * glyphs->pitch);
            for (int x = 0; x < c.width; ++x)
                c.alpha[static_cast<size_t>(y) * c.width + x] =
                    static_cast<uint8_t>(row[x] >> 24); // ARGB8888
        }
        SDL_FreeSurface(glyphs);
        return c;
    }

private:
    TTF_Font* font() { return weight_.at(size_); }

    FontLibrary::Weight& weight_;
    int size_;
};

} // namespace

FontLibrary::FontLibrary(Log& log, std::filesystem::path folder) : log_(log), folder_(std::move(folder)) {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        log_.error(std::string("text is not drawn: SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    faces_.clear();
    weights_.clear();
    if (ready_)
        TTF_Quit();
}

FontLibrary::Weight* FontLibrary::weight(bool bold) {
    if (auto it = weights_.find(bold); it != weights_.end())
        return it->second.get();
    const auto file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    constexpr int kFirstSize = 16; // any: each face sets its own before use
    TTF_Font* font = TTF_OpenFont(file.c_str(), kFirstSize);
    if (!font && !reported_) {
        reported_ = true;
        log_.error("text is not drawn: cannot open the font \"" + file.string() + "\": " + TTF_GetError());
    }
    auto& slot = weights_[bold];
    if (font)
        slot = std::make_unique<Weight>(font, kFirstSize, log_);
    return slot.get();
}

GlyphFace* FontLibrary::face(int pixelSize, bool bold) {
    if (!ready_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second.get();
    Weight* w = weight(bold);
    if (!w)
        return nullptr;
    auto& slot = faces_[key];
    slot = std::make_unique<TtfFace>(*w, pixelSize);
    return slot.get();
}

} // namespace engine
