#pragma once

#include "engine/art/Pixmap.h"
#include "engine/render/PictureCache.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Pictures made once (shapes, gradients, texts) kept as textures of one renderer, by key, within a
// budget (see PictureCache).
class TextureCache {
public:
    struct Entry {
        struct Destroy {
            void operator()(SDL_Texture* texture) const;
        };
        std::unique_ptr<SDL_Texture, Destroy> texture;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel fully covered: copied without blending

        size_t bytes() const {
            return texture ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
        }
    };

    using Clock = PictureCache<Entry>::Clock;

    // The budget holds a battle screen's pictures (a full-screen background is 8 MB of them) and those
    // of the screens shown just before, so going back and forth paints nothing.
    explicit TextureCache(SDL_Renderer* renderer, size_t budgetBytes = size_t{32} << 20,
                          Clock clock = steadyMilliseconds);

    // The texture for the key, made from the picture when it is not cached yet; nullptr when the
    // renderer cannot make it.
    const Entry* get(const std::string& key, const std::function<Pixmap()>& make);
    bool usedThisFrame(const std::string& key) const { return textures_.usedThisFrame(key); }
    void erase(const std::string& key) { textures_.erase(key); }
    // Puts the texture of a better picture in the place of the key's (one shown from a stand-in while
    // it was being finished), when it is still cached.
    // A texture that cannot be made lets the stand-in go too, so the picture is painted anew.
    void replace(const std::string& key, Pixmap picture, double paintMs) {
        if (!textures_.replace(key, upload(std::move(picture)), paintMs))
            textures_.erase(key);
    }
    // Counts the key's texture as used in this frame, when it is cached.
    void touch(const std::string& key) { textures_.touch(key); }
    // Ends a frame: drops the least recently used textures while over budget (never this frame's).
    void endFrame() { textures_.endFrame(); }

    size_t bytes() const { return textures_.bytes(); }
    size_t size() const { return textures_.size(); }

private:
    Entry upload(Pixmap picture) const;

    SDL_Renderer* renderer_;
    PictureCache<Entry> textures_;
};

} // namespace engine
