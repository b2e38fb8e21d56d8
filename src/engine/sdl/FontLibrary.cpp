#include "engine/sdl/FontLibrary.h"

#include "engine/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {

FontLibrary::FontLibrary(Log& log, std::filesystem::path folder) : log_(log), folder_(std::move(folder)) {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        log_.error(std::string("text is not drawn: SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    if (ready_)
        TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    if (!ready_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    const auto file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !reported_) {
        reported_ = true;
        log_.error("text is not drawn: cannot open the font \"" + file.string() + "\": " + TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

} // namespace engine
