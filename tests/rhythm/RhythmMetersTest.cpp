/*
 * Checks the meters and effects around a rhythm stage: the rage meter with its sparks, the
 * floating judgement labels, the power counter and the drifting shards. Each test builds the scene
 * through StageFixture without opening a stage, sets the shared battle state or shows an object
 * directly, and then reads the scene objects. Changes take effect as frames run, so a check comes
 * after the frames its effect needs.
 */
#include "RhythmStageFixture.h"
#include "rhythm/RageEnergy.h"
#include "rhythm/RhythmObjectPooling.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::StageFixture;

// Looks up path1 beneath path0 and returns a reference, so that callers can go straight on to
// getComponent. A failed lookup is reported with the path that was missing.
engine::GameObject& child(const StageFixture& s, const char* path0, const char* path1) {
    engine::GameObject* o = s.engine->find(path0);
    EXPECT_NE(o, nullptr) << path0;
    engine::GameObject* c = o->findChild(path1);
    EXPECT_NE(c, nullptr) << path1;
    return *c;
}

// Rage 5 of 20 fills a quarter of the meter within 15 frames, a quarter of a second. Rage 26 of 20
// would be 1.3, but the fill stops at exactly 1.0 and rageFull is set, which ends the following
// for good.
TEST(EnemyRageFill, FollowsTheRageQuicklyAndOnceFullStaysFull) {
    StageFixture s;
    auto& fill = *child(s, "Rage Meter", "Fill").getComponent<engine::Image>();
    engine::GameObject& glow = child(s, "Rage Meter", "Full Rage");
    BattleTurnHandler& turn = s.state().battleTurnHandler;
    turn.enemyMaxRage = 20;
    turn.enemyCurrRage = 5;
    s.run.runFrames(15);
    EXPECT_NEAR(fill.fillAmount, 0.25f, 1e-3f);
    EXPECT_FALSE(glow.activeSelf());

    turn.enemyCurrRage = 26; // beyond the maximum: the meter holds at full
    s.run.runUntil([&] { return s.state().enemyRageFill.rageFull; }, 300);
    EXPECT_EQ(fill.fillAmount, 1.0f);
    s.run.runFrames(1);
    EXPECT_TRUE(glow.activeSelf());
    turn.enemyCurrRage = 0;
    // These 30 frames are twice what the meter needed to reach its first value, so it would have
    // visibly dropped if it still followed the rage.
    s.run.runFrames(30);
    EXPECT_EQ(fill.fillAmount, 1.0f) << "no longer follows the rage";
    EXPECT_TRUE(s.state().enemyRageFill.rageFull);
}

// With a maximum of 0 the share 5 / 0 has no usable value; the meter has to read 0 instead of
// filling up.
TEST(EnemyRageFill, AnEnemyWithoutRageLeavesTheMeterEmpty) {
    StageFixture s;
    s.state().battleTurnHandler.enemyCurrRage = 5; // and a maximum of 0
    s.run.runFrames(10);
    EXPECT_EQ(child(s, "Rage Meter", "Fill").getComponent<engine::Image>()->fillAmount, 0.0f);
}

struct Sparks {
    StageFixture s;
    RageEnergy* energy = nullptr;
    Sparks() { energy = child(s, "Rage Meter", "Sparks").getComponent<RageEnergy>(); }
    // Game times at which a spark was shown while the burst ran, with a second miss at `againAfter`.
    std::vector<double> burst(double againAfter) {
        std::vector<double> shown;
        // Being a reference, this lets the loop notice when the component clears the flag at the
        // end of the burst.
        bool& charge = s.state().rageEnergy.charge;
        charge = true;
        const double begin = s.engine->time().time();
        bool again = false;
        float count = energy->chargeCount;
        // The frame limit stops the loop after ten seconds should the flag stay set.
        for (int frame = 0; frame < 600 && charge; ++frame) {
            if (!again && s.engine->time().time() >= begin + againAfter) {
                charge = again = true;
            }
            s.run.runFrames(1);
            // A spark is recognised by a change of the count. Comparing for inequality also
            // catches the frame in which the count falls back to 0.
            if (energy->chargeCount != count)
                shown.push_back(s.engine->time().time());
            count = energy->chargeCount;
        }
        return shown;
    }
};

// Eight sparks have seven gaps of at least 0.05 s, so the burst lasts 0.35 s or more and the
// second miss at 0.2 s surely falls inside it. That miss must neither add sparks nor start the
// count again.
TEST(RageEnergy, AMissGivesEightSparksAndASecondMissWithinTheBurstAddsNone) {
    Sparks sparks;
    const auto shown = sparks.burst(0.2);
    ASSERT_EQ(shown.size(), 8u);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i] - shown[i - 1], 0.05 - 1e-9);
        // A gap is seen only in whole frames, so one frame is allowed on top of the longest gap of
        // 0.1 s.
        EXPECT_LE(shown[i] - shown[i - 1], 0.1 + 1.0 / 60.0);
    }
    EXPECT_FALSE(sparks.s.state().rageEnergy.charge);
    EXPECT_EQ(sparks.energy->chargeCount, 0.0f);
}

TEST(RageEnergy, AFullMeterShowsASparkEveryFewTenthsOfASecond) {
    Sparks sparks;
    sparks.s.state().enemyRageFill.rageFull = true;
    int shown = 0;
    // Sparks that are already up are hidden first, so that only those shown during the two seconds
    // are counted.
    for (engine::GameObject* spark : sparks.energy->rageEnergySpties)
        spark->setActive(false);
    for (int frame = 0; frame < 120; ++frame) { // two seconds
        sparks.s.run.runFrames(1);
        for (engine::GameObject* spark : sparks.energy->rageEnergySpties)
            if (spark->activeSelf()) {
                // Hiding a spark as soon as it is counted keeps it from being counted again in
                // each later frame of its life. Between 5 and 11 sparks in two seconds means one
                // every 0.18 to 0.4 s on average.
                ++shown;
                spark->setActive(false);
            }
    }
    EXPECT_GE(shown, 5);
    EXPECT_LE(shown, 11);
}

// The two checks fall 0.09 s and 0.34 s after the showing, so the spark's own delay must end
// between them.
TEST(RageEnergyDestroy, ASparkHidesItselfShortlyAfterItIsShown) {
    Sparks sparks;
    engine::GameObject* spark = sparks.energy->rageEnergySpties.front();
    spark->setActive(true);
    sparks.s.run.runSeconds(0.09);
    EXPECT_TRUE(spark->activeSelf());
    sparks.s.run.runSeconds(0.25);
    EXPECT_FALSE(spark->activeSelf());
}

// Follows one pooled label through two showings. From y = 1.0 it rises to 2.0 in a second while
// its alpha falls from 1 to 0.5; the second showing must carry over neither the height nor the
// fading.
TEST(RhythmPlayText, RisesFadesHidesAndStartsAfreshWhenShownAgain) {
    StageFixture s;
    RhythmObjectPooling& pool = *s.stage.pool;
    engine::GameObject* label = pool.GetPooledObjects("Great Text");
    ASSERT_NE(label, nullptr);
    auto& words = *label->getComponent<engine::Text>();
    const engine::Color original = words.color;
    label->setWorldPosition({0.5f, 1.0f});
    label->setActive(true);
    s.run.runSeconds(1.0);
    EXPECT_NEAR(label->worldPosition().y, 2.0f, 0.02f) << "up speed 1 unit per second";
    EXPECT_NEAR(words.color.a, 0.5f, 0.02f) << "fade speed 0.5 per second";
    s.run.runSeconds(2.05);
    EXPECT_FALSE(label->activeSelf()) << "hidden three seconds after it was shown";

    s.run.runSeconds(1.0);
    EXPECT_EQ(pool.GetPooledObjects("Great Text"), label);
    label->setWorldPosition({-1.0f, 0.0f});
    label->setActive(true);
    // No frame has run since the label was activated, so the activation itself must have restored
    // the colour.
    EXPECT_EQ(words.color, original);
    s.run.runFrames(1);
    EXPECT_NEAR(label->worldPosition().x, -1.0f, 1e-6f);
    // One frame at 1 unit per second adds 1/60 to the new y of 0, so the rise starts from where
    // the label was just placed.
    EXPECT_NEAR(label->worldPosition().y, 1.0f / 60.0f, 1e-4f);
}

// The number shown is the current gauge minus the one from the previous turn: 4 - 9 gives -5 and
// 12 - 2 gives +10. Zero also carries a plus sign.
TEST(PowerCounter, ShowsTheCrimsonGainedWithItsSign) {
    StageFixture s;
    auto& text = *s.engine->find("Power Counter")->getComponent<engine::Text>();
    struct Case {
        int current;
        int previous;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, 0, "+0"}, Case{5, 0, "+5"}, Case{-3, 0, "-3"}, Case{4, 9, "-5"}, Case{12, 2, "+10"}}) {
        s.state().battleTurnHandler.currCrimsonGauge = c.current;
        s.state().battleTurnHandler.prevTurnCrimsonGauge = c.previous;
        s.run.runFrames(1);
        EXPECT_EQ(text.text, c.shown);
    }
}

TEST(FloatingShards, DriftUpAndDownWithinTheirOwnSpanOfAtMostTwentyEightUnits) {
    StageFixture s;
    engine::GameObject* shards = s.engine->find("Shards");
    ASSERT_NE(shards, nullptr);
    const size_t count = shards->childCount();
    // The extremes start far outside the possible range, so the first frame's position replaces
    // both.
    std::vector<float> low(count, 1e9f), high(count, -1e9f);
    std::vector<float> x(count);
    for (size_t i = 0; i < count; ++i)
        x[i] = shards->child(i)->localPosition().x;
    for (int frame = 0; frame < 1200; ++frame) {
        s.run.runFrames(1);
        for (size_t i = 0; i < count; ++i) {
            const engine::Vec2 p = shards->child(i)->localPosition();
            EXPECT_FLOAT_EQ(p.x, x[i]);
            low[i] = std::min(low[i], p.y);
            high[i] = std::max(high[i], p.y);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        EXPECT_LE(high[i] - low[i], 28.0f + 1e-3f);
        // One unit up and one unit down make the least span of 2; twenty seconds of frames give
        // each shard time to cover it.
        EXPECT_GE(high[i] - low[i], 2.0f - 1e-3f) << "each way at least one unit";
    }
}

} // namespace
} // namespace game
