#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The battle as the bot plays it, drawn frame after frame by the software renderer and compared with
// the pictures kept in tests/data/screens: a faster renderer must show the player the same screens.
// After a change meant to alter what the battle looks like, rerun with DOWNBEAT_UPDATE_SCREENS=1 to
// keep the new pictures (and look at them).
const std::filesystem::path kScreens = std::filesystem::path(DOWNBEAT_TEST_DATA_DIR) / "screens";

// Draws every frame into one target while asked to, as the game's window does.
class DrawingPlatform : public engine::Platform {
public:
    explicit DrawingPlatform(engine::SoftwareRenderTarget& target) : target_(target) {}
    void pollInput(engine::InputSnapshot&) override {}
    void render(engine::Engine& engine) override {
        if (drawing)
            target_.render(engine);
    }
    bool quitRequested() const override { return false; }
    bool drawing = false;

private:
    engine::SoftwareRenderTarget& target_;
};

struct Difference {
    int pixels = 0;  // pixels with a channel beyond the tolerance
    int largest = 0; // the largest channel difference
};

// A pixel matches when some pixel of the other picture within one pixel of it is within the tolerance
// on every channel: a widget caught mid-animation may land its edges a fraction of a pixel off, which
// nobody sees, while anything missing, moved or recoloured shows as a patch of mismatches.
Difference compare(const engine::Pixmap& a, const engine::Pixmap& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int best = 256;
            for (int ny = std::max(0, y - 1); ny <= std::min(a.height - 1, y + 1) && best > tolerance; ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(a.width - 1, x + 1) && best > tolerance;
                     ++nx) {
                    int worst = 0;
                    for (int c = 0; c < 3; ++c)
                        worst = std::max(worst, std::abs(a.pixel(x, y)[c] - b.pixel(nx, ny)[c]));
                    best = std::min(best, worst);
                }
            d.largest = std::max(d.largest, best);
            d.pixels += best > tolerance;
        }
    return d;
}

TEST(Screens, TheBattleAndTheRhythmStageLookAsTheyDid) {
    engine::EngineConfig config;
    config.dataDir =
        std::filesystem::temp_directory_path() / ("downbeat-screens-" + std::to_string(::getpid()));
    config.seed = 7;
    engine::Engine e(std::make_unique<game::ProcessState>(), config);
    scenes::registerAll(e);
    engine::ArtLibrary art(e.resources(), e.log());
    engine::SoftwareRenderTarget target(art, e.log());
    ASSERT_TRUE(target.ready());
    DrawingPlatform screen(target);
    game::AutoPlayer bot(e, game::AutoPlayer::Skill::Perfect, 7);
    game::BotPlatform platform(bot, &screen);
    e.setPlatform(&platform);
    e.loadSceneNow("CombatTest");

    // Moments of the battle: the first choice, a spell's banner, the stage with notes growing, a
    // judgement. The frames before each are drawn too, so pictures of widgets in motion are used.
    struct Moment {
        const char* name;
        int frame;
    };
    const Moment moments[] = {
        {"battle-choice", 150}, {"battle-banner", 360}, {"stage-notes", 650}, {"stage-judgement", 720}};
    constexpr int kDrawnBefore = 20;
    const bool update = std::getenv("DOWNBEAT_UPDATE_SCREENS") != nullptr;
    int frame = 0;
    for (const Moment& moment : moments) {
        while (frame < moment.frame) {
            screen.drawing = frame >= moment.frame - kDrawnBefore;
            e.step(1.0f / 60.0f);
            ++frame;
        }
        const engine::Pixmap shot = target.pixels();
        const auto file = kScreens / (std::string(moment.name) + ".png");
        if (update) {
            std::filesystem::create_directories(kScreens);
            ASSERT_TRUE(engine::writePng(shot, file));
            continue;
        }
        const auto kept = engine::readPng(file);
        ASSERT_TRUE(kept) << file << " is missing: run with DOWNBEAT_UPDATE_SCREENS=1 to make it";
        ASSERT_EQ(kept->width, shot.width);
        ASSERT_EQ(kept->height, shot.height);
        // Blending in the output's format rounds a little differently, soft pictures may be painted at a
        // lower resolution, and a widget in motion is drawn from one picture scaled: a difference too
        // small to see is allowed, a larger one along edges only (a missing or moved widget is more).
        const Difference d = compare(shot, *kept, 4);
        EXPECT_LE(d.pixels, shot.width * shot.height / 100)
            << moment.name << ": " << d.pixels << " pixels differ, by up to " << d.largest
            << " (DOWNBEAT_UPDATE_SCREENS=1 keeps the new pictures when the change is meant)";
    }
    e.setPlatform(nullptr);
    std::filesystem::remove_all(*config.dataDir);
}

} // namespace
