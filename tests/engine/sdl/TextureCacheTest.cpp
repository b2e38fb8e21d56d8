#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

engine::Pixmap square() {
    engine::Pixmap p(64, 64);
    std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{200});
    return p;
}

struct TextureCacheTest : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    int painted = 0;
    double clock = 0; // milliseconds: painting a picture takes what the test says
    engine::TextureCache::Clock readClock() {
        return [this] { return clock; };
    }

    ~TextureCacheTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // One frame that uses the key, painting it when it is not kept.
    void use(engine::TextureCache& cache, const std::string& key, double paintMs = 0) {
        cache.get(key, [&] {
            ++painted;
            clock += paintMs;
            return square();
        });
        cache.endFrame();
    }
};

// Room for two pictures: the third pushes one out. Plain least-recent use would drop the slow one; a
// picture that was slow to paint is kept over cheap ones used since.
TEST_F(TextureCacheTest, ASlowPictureOutlivesCheapOnesUsedLater) {
    ASSERT_TRUE(renderer);
    engine::TextureCache cache(renderer, 2 * 64 * 64 * 4, readClock());
    use(cache, "slow", 40);
    use(cache, "cheap a");
    use(cache, "cheap b");
    EXPECT_EQ(cache.size(), 2u);
    painted = 0;
    use(cache, "slow");
    EXPECT_EQ(painted, 0);
    use(cache, "cheap a");
    EXPECT_EQ(painted, 1);
}

// Within the budget nothing goes, and a picture used in the frame is never dropped, over budget or not.
TEST_F(TextureCacheTest, KeepsWhatFitsAndWhatTheFrameUses) {
    ASSERT_TRUE(renderer);
    engine::TextureCache cache(renderer, 64 * 64 * 4);
    cache.get("a", square);
    cache.get("b", square);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 2u);
    use(cache, "a");
    EXPECT_EQ(cache.size(), 1u);
    painted = 0;
    use(cache, "a");
    EXPECT_EQ(painted, 0);
}

} // namespace
