#include "scenes/CampaignRun.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Long enough for the first battles of a campaign.
constexpr double kOpening = 300.0;

// Runs on threads of their own play exactly what the same seeds play one after another.
TEST(CampaignRun, RunsOnSeveralThreadsPlayAsTheyWouldAlone) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "wasm here runs on one thread";
#endif
    const auto together =
        CampaignRun::playMany(DOWNBEAT_CONTENT_DIR, AutoPlayer::Skill::Perfect, 21, 2, 2, kOpening);
    ASSERT_EQ(together.size(), 2u);
    for (size_t i = 0; i < together.size(); ++i) {
        const CampaignRun::Result alone =
            CampaignRun::play(DOWNBEAT_CONTENT_DIR, AutoPlayer::Skill::Perfect, 21 + i, kOpening);
        ASSERT_EQ(together[i].battles.size(), alone.battles.size()) << i;
        for (size_t b = 0; b < alone.battles.size(); ++b)
            EXPECT_EQ(together[i].battles[b].line(), alone.battles[b].line()) << i << " battle " << b;
        ASSERT_FALSE(alone.battles.empty());
        EXPECT_EQ(alone.battles.front().node, (std::pair{0, 0}));
    }
}

} // namespace
} // namespace game
