#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace {

// A song's position, read in any frame, is the game time since the frame it was started in, however
// uneven the frames are. Judging taps against the song relies on this.
TEST(AudioClock, ASongsPositionFollowsTheGameClockFrameByFrame) {
    engine::Engine e(std::make_unique<engine::ProcessStateBase>());
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 100.0;
    auto& song = e.createObject("song").addComponent<engine::AudioSource>();
    song.clip = clip;
    e.step(0.016f);
    song.play();
    const double started = e.time().time();
    for (float dt : {0.008f, 0.025f, 0.011f, 0.019f, 0.025f, 0.008f}) {
        e.step(dt);
        EXPECT_DOUBLE_EQ(song.time(), e.time().time() - started);
    }
}

} // namespace
