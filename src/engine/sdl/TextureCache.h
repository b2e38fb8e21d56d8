#pragma once

#include "engine/art/Pixmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Pictures made once (shapes, gradients, texts) kept as textures of one renderer, by key. When the cache
// grows past its budget, the least recently used textures go (never one used in the frame), a picture
// that was slow to paint counting as used that much later: a large backdrop outlives many small texts.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel fully covered: copied without blending
        uint64_t lastUsed = 0;
        double paintMs = 0; // what painting it again would cost
    };

    // The budget holds a battle screen's pictures (a full-screen background is 8 MB of them) and those
    // of the screens shown just before, so going back and forth paints nothing.
    explicit TextureCache(SDL_Renderer* renderer, size_t budgetBytes = size_t{32} << 20);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture for the key, made from the picture when it is not cached yet; nullptr when the
    // renderer cannot make it.
    const Entry* get(const std::string& key, const std::function<Pixmap()>& make);
    // Counts the key's texture as used in this frame, when it is cached.
    void touch(const std::string& key);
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
