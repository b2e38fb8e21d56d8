/*
 * Checks the pool that hands out reusable objects by tag, and the timer that hides or removes an
 * object after a delay. PoolScene registers small templates, builds a scene around a given list of
 * pool entries and runs one frame so that the pool can make its copies. A copy counts as taken
 * while it is active, so activating and hiding it is all the bookkeeping there is. TimedScene does
 * the same for a single object with a TimedDestroy.
 */
#include "rhythm/RhythmObjectPooling.h"

#include "RhythmTestSupport.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/TimedDestroy.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Item = RhythmObjectPooling::ObjectPoolItem;

// The runner is built from *engine, and members are initialised in the order they are declared, so
// engine has to stay above run.
struct PoolScene {
    std::unique_ptr<engine::Engine> engine = test::makeGame();
    RhythmObjectPooling* pool = nullptr;
    engine::HeadlessRunner run{*engine};

    explicit PoolScene(std::vector<Item> items) {
        // Two templates that make objects with the same tag, told apart by name.
        for (const char* name : {"Spark A", "Spark B", "Label"})
            engine->registerTemplate(
                name, [name](engine::Engine& e, engine::GameObject* parent) -> engine::GameObject& {
                    // The name is captured by value because the template is called later, when the
                    // loop variable is gone.
                    auto& o = e.createObject(name, parent);
                    o.setTag(std::string(name) == "Label" ? "Perfect Text" : "Spark");
                    return o;
                });
        engine->registerScene("Pool", [this, items](engine::Engine& e) {
            // The entries are set while the scene is being built, before the pool starts and reads
            // them to make its copies.
            pool = &e.createObject("Pool").addComponent<RhythmObjectPooling>();
            pool->itemsToPool = items;
        });
        engine->loadSceneNow("Pool");
        run.runFrames(1);
    }
    // Activating the copy is what marks it as taken; GetPooledObjects alone would return the same
    // free copy on the next call.
    engine::GameObject* take(const char* tag) {
        engine::GameObject* o = pool->GetPooledObjects(tag);
        if (o)
            o->setActive(true);
        return o;
    }
};

TEST(RhythmObjectPooling, MakesItsCopiesInactiveWhenItStartsAndIsTheSceneWidePool) {
    PoolScene s({{"Spark A", "Spark", 2, false}, {"Label", "Perfect Text", 1, false}});
    EXPECT_EQ(RhythmObjectPooling::script(*s.engine), s.pool);
    ASSERT_EQ(s.pool->pooledObjects.size(), 3u);
    for (engine::GameObject* copy : s.pool->pooledObjects)
        EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(s.pool->pooledObjects[2]->tag(), "Perfect Text");
}

// The first request uses the ready copy of Spark A. The second finds none free, passes over Spark
// A's entry because it may not grow, and makes a Spark B. Hiding the first copy lets the third
// request reuse it, so the pool stays at two.
TEST(RhythmObjectPooling, HandsOutFreeCopiesByExactTagAndGrowsFromTheFirstEntryThatMay) {
    PoolScene s({{"Spark A", "Spark", 1, false}, {"Spark B", "Spark", 0, true}});
    engine::GameObject* first = s.take("Spark");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Spark A");
    EXPECT_EQ(s.pool->GetPooledObjects("spark"), nullptr) << "tags compare case by case";
    engine::GameObject* second = s.take("Spark");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Spark B") << "the first entry may not grow, the second may";
    EXPECT_EQ(s.pool->pooledObjects.size(), 2u);
    first->setActive(false);
    EXPECT_EQ(s.take("Spark"), first) << "a hidden copy is free again";
    EXPECT_EQ(s.pool->pooledObjects.size(), 2u);
}

// The pool starts empty and grows by one on the first request. As that copy is not activated, the
// second request gets the same one and the size stays 1.
TEST(RhythmObjectPooling, AnEntryOfZeroThatMayGrowMakesItsFirstCopyOnTheFirstRequest) {
    PoolScene s({{"Spark A", "Spark", 0, true}});
    EXPECT_TRUE(s.pool->pooledObjects.empty());
    engine::GameObject* copy = s.pool->GetPooledObjects("Spark");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf()) << "handed out inactive; the caller places and shows it";
    EXPECT_EQ(s.pool->GetPooledObjects("Spark"), copy) << "still free, so no growth";
    EXPECT_EQ(s.pool->pooledObjects.size(), 1u);
}

// The copy's own flag is still true, but its hidden parent keeps it off the screen. The pool
// therefore has to go by whether the copy is active in the hierarchy, or copies left under a
// closed parent would never be free again.
TEST(RhythmObjectPooling, ACopyUnderAnInactiveParentIsFree) {
    PoolScene s({{"Spark A", "Spark", 1, false}});
    engine::GameObject* copy = s.take("Spark");
    auto& hidden = s.engine->createObject("Hidden");
    hidden.setActive(false);
    copy->setParent(&hidden);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(s.pool->GetPooledObjects("Spark"), copy);
}

TEST(RhythmObjectPooling, UnknownOrExhaustedTagsGiveNothingAndCreateNothing) {
    PoolScene s({{"Spark A", "Spark", 1, false}});
    // The object count is taken before the requests, so a copy created and then not returned would
    // still be noticed.
    const size_t objects = s.engine->objects().size();
    EXPECT_EQ(s.pool->GetPooledObjects("Miss Text"), nullptr);
    ASSERT_NE(s.take("Spark"), nullptr);
    EXPECT_EQ(s.pool->GetPooledObjects("Spark"), nullptr);
    EXPECT_EQ(s.engine->objects().size(), objects);
}

// A destroyed copy is skipped at once, although it is still being removed; a frame later the
// pool's list has dropped it, so no pointer to it remains there.
TEST(RhythmObjectPooling, ACopyRemovedBySomeoneElseLeavesThePool) {
    PoolScene s({{"Spark A", "Spark", 2, false}});
    engine::GameObject* doomed = s.pool->pooledObjects[0];
    engine::GameObject* kept = s.pool->pooledObjects[1];
    doomed->destroy();
    EXPECT_EQ(s.pool->GetPooledObjects("Spark"), kept) << "a copy being removed is not handed out";
    s.run.runFrames(1);
    EXPECT_EQ(s.pool->pooledObjects, (std::vector<engine::GameObject*>{kept}));
}

// The mismatch is logged but does not make the entry useless: its copies are still found under the
// tag that the entry names.
TEST(RhythmObjectPooling, ATemplateWhoseTagDisagreesWithItsEntryIsReported) {
    PoolScene s({{"Label", "Great Text", 1, false}});
    EXPECT_TRUE(s.engine->log().contains("template \"Label\" makes objects tagged \"Perfect Text\""));
    EXPECT_NE(s.pool->GetPooledObjects("Great Text"), nullptr);
}

// No frame runs in the constructor, so the 1.0 s delay can be timed from the first frame a test
// runs. The toggle chooses between hiding the object and removing it.
struct TimedScene {
    std::unique_ptr<engine::Engine> engine = test::makeGame();
    engine::HeadlessRunner run{*engine};
    engine::GameObject* effect = nullptr;

    explicit TimedScene(bool toggle) {
        engine->registerScene("T", [this, toggle](engine::Engine& e) {
            effect = &e.createObject("Effect");
            auto& timer = effect->addComponent<TimedDestroy>();
            timer.destroyTime = 1.0f;
            timer.toggleInactivate = toggle;
        });
        engine->loadSceneNow("T");
    }
};

// Hidden at 0.5 s and shown again at 0.75 s, the effect is due to hide at 1.75 s. At 1.65 s it is
// still up, though the first delay would have ended at 1.0 s; at 1.8 s it is hidden but still
// exists.
TEST(TimedDestroy, HidesAgainAFullDelayAfterEachShowing) {
    TimedScene s(true);
    s.run.runSeconds(0.5);
    s.effect->setActive(false);
    s.run.runSeconds(0.25);
    s.effect->setActive(true);
    s.run.runSeconds(0.9);
    EXPECT_TRUE(s.effect->activeSelf()) << "the first showing's delay was cancelled by the early hiding";
    s.run.runSeconds(0.15);
    EXPECT_FALSE(s.effect->activeSelf());
    EXPECT_FALSE(s.effect->destroyed());
}

// Without the toggle the object leaves the scene, so find no longer returns it: it is there at
// 0.95 s and gone by 1.05 s.
TEST(TimedDestroy, RemovesAOneOffObjectOnceItsDelayIsOver) {
    TimedScene s(false);
    s.run.runSeconds(0.95);
    EXPECT_NE(s.engine->find("Effect"), nullptr);
    s.run.runSeconds(0.1);
    EXPECT_EQ(s.engine->find("Effect"), nullptr);
}

} // namespace
} // namespace game
