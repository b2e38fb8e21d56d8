#include "ScratchDir.h"
#include "app/App.h"
#include "engine/sdl/PngFile.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// `downbeat --headless --seconds S --screenshot FILE`: the battle, run headless, leaves a real picture.
TEST(App, AHeadlessRunWritesItsLastFrameAsAScreenshot) {
    const ScratchDir dir("downbeat-app-screenshot");
    game::Options options;
    options.headless = true;
    options.seconds = 0.5;
    options.seed = 7;
    options.dataDir = dir / "data";
    options.screenshot = dir / "shot.png";
    std::ostringstream out, err;
    ASSERT_EQ(game::App(options, out, err).run(), 0) << err.str();

    const auto shot = engine::readPng(*options.screenshot);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1080);
    EXPECT_EQ(shot->height, 1920);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot->rgba.size(); i += 4 * 97)
        colours.insert(shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u); // a painted screen, not a blank one
}

} // namespace
