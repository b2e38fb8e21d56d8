#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <utility>

namespace engine {

namespace {
// Bytes B, G, R, A: ARGB8888 on a little-endian machine, the window's and the layer's own format.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_BGRA32;
} // namespace

void TextureCache::Entry::Destroy::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

TextureCache::TextureCache(SDL_Renderer* renderer, size_t budgetBytes, Clock clock)
    : renderer_(renderer), textures_(budgetBytes, std::move(clock)) {}

const TextureCache::Entry* TextureCache::get(const std::string& key, const std::function<Pixmap()>& make) {
    return textures_.get(key, [&] { return upload(make()); });
}

TextureCache::Entry TextureCache::upload(Pixmap picture) const {
    Entry entry;
    if (picture.width <= 0 || picture.height <= 0)
        return entry;
    // In the output's own format: a copy then never swaps channels pixel by pixel, and an opaque one
    // is a plain copy of rows.
    entry.texture.reset(
        SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height));
    if (!entry.texture)
        return entry;
    bool opaque = true;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::swap(picture.rgba[i], picture.rgba[i + 2]); // RGBA to BGRA, in place
        opaque = opaque && picture.rgba[i + 3] == 255;
    }
    SDL_UpdateTexture(entry.texture.get(), nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = picture.width;
    entry.height = picture.height;
    entry.opaque = opaque;
    return entry;
}

} // namespace engine
