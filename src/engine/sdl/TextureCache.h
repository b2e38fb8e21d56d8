#pragma once

#include "engine/art/Pixmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Pictures made once (shapes, gradients, texts) kept as textures of one renderer, by key. Textures not
// used for a while go when the cache grows past its budget.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel fully covered: copied without blending
        uint64_t lastUsed = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer, size_t budgetBytes = size_t{256} << 20);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture for the key, made from the picture when it is not cached yet; nullptr when the
    // renderer cannot make it.
    const Entry* get(const std::string& key, const std::function<Pixmap()>& make);
    // Ends a frame: drops the least recently used textures while over budget (never this frame's).
    void endFrame();

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
