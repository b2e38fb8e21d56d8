#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace engine {

namespace {
// Bytes B, G, R, A: the software target's ARGB8888 on a little-endian machine.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_BGRA32;
// Each millisecond a picture took to paint keeps it as long as being used this many frames later: a
// turn banner (about 15 ms) outlives half a minute of small texts.
constexpr double kFramesPerPaintMs = 120.0;
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
}

const TextureCache::Entry* TextureCache::get(const std::string& key, const std::function<Pixmap()>& make) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const auto start = std::chrono::steady_clock::now();
    Pixmap picture = make();
    const double paintMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (picture.width <= 0 || picture.height <= 0)
        return nullptr;
    // In the output's own format: a copy then never swaps channels pixel by pixel, and an opaque one
    // is a plain copy of rows.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture)
        return nullptr;
    bool opaque = true;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::swap(picture.rgba[i], picture.rgba[i + 2]); // RGBA to BGRA, in place
        opaque = opaque && picture.rgba[i + 3] == 255;
    }
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bytes_ += picture.rgba.size();
    auto [it, inserted] =
        entries_.emplace(key, Entry{texture, picture.width, picture.height, opaque, frame_, paintMs});
    return &it->second;
}

void TextureCache::touch(const std::string& key) {
    if (auto it = entries_.find(key); it != entries_.end())
        it->second.lastUsed = frame_;
}

void TextureCache::endFrame() {
    if (bytes_ > budget_) {
        std::vector<std::unordered_map<std::string, Entry>::iterator> old;
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame_)
                old.push_back(it);
        const auto keptUntil = [](const Entry& e) {
            return static_cast<double>(e.lastUsed) + e.paintMs * kFramesPerPaintMs;
        };
        std::sort(old.begin(), old.end(),
                  [&](auto a, auto b) { return keptUntil(a->second) < keptUntil(b->second); });
        for (auto it : old) {
            if (bytes_ <= budget_)
                break;
            bytes_ -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

} // namespace engine
