/*
 * Runs the battle scene headless until the state machine reaches the player's turn, then renders
 * single frames in software and checks their pixels. The fixture's setup does the waiting, so each
 * test starts from that same state and draws when it chooses. One test counts distinct colours in
 * a frame; the other draws with and without the HUD's words and compares the two frames inside
 * each text's box.
 */
#include "battle/CombatStateMachine.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The shipped battle, drawn by the software renderer at the player's first choice.
class BattleRender : public ::testing::Test {
protected:
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        // The process id keeps test processes running at once out of each other's data. It also
        // stays the same for the whole run, so TearDown can call config() again and get the same
        // folder to remove.
        c.dataDir =
            std::filesystem::temp_directory_path() / ("downbeat-battle-render-" + std::to_string(::getpid()));
        c.seed = 11;
        return c;
    }

    // Declaration order matters: the members below are built from the engine, and being declared
    // later they are destroyed before it.
    engine::Engine engine{std::make_unique<game::ProcessState>(), config()};
    engine::HeadlessRunner run{engine};
    engine::ArtLibrary art{engine.resources(), engine.log()};
    engine::SoftwareRenderTarget target{art, engine.log()};

    void SetUp() override {
        scenes::registerAll(engine);
        engine.loadSceneNow("CombatTest");
        ASSERT_TRUE(run.runUntil(
            [&] {
                // Looked up afresh on each call; while the object or its component is absent the
                // condition is just false and the run goes on.
                auto* manager = engine.find("BattleStateManager");
                auto* battle = manager ? manager->getComponent<game::CombatStateMachine>() : nullptr;
                return battle && battle->m_currentState == battle->m_playerTurnState.get();
            },
            60 * 10))
            << "the battle never reached the player's choice";
        ASSERT_TRUE(target.ready());
    }
    void TearDown() override { std::filesystem::remove_all(*config().dataDir); }

    engine::Pixmap draw() {
        target.render(engine);
        return target.pixels();
    }

    // The HUD's texts: every visible text of the two unit panels, the turn counter and the mana gauge.
    std::vector<engine::Text*> hudTexts() {
        std::vector<engine::Text*> texts;
        for (const char* panel : {"Enemy Panel", "Player Panel", "Turn Counter", "Mana Gauge"}) {
            engine::GameObject* root = engine.find(panel);
            // ASSERT_NE would not compile in a function that returns a value, hence the separate
            // null check.
            EXPECT_NE(root, nullptr) << panel;
            if (root)
                collect(*root, texts);
        }
        return texts;
    }

    static void collect(engine::GameObject& o, std::vector<engine::Text*>& out) {
        // An inactive object ends the walk here, so its children are passed over too.
        if (!o.activeInHierarchy())
            return;
        if (auto* t = o.getComponent<engine::Text>(); t && t->enabled() && !t->text.empty())
            out.push_back(t);
        for (auto* c : o.children())
            collect(*c, out);
    }

    // Pixels of the text's box that differ between two frames.
    static int changedPixels(const engine::Pixmap& a, const engine::Pixmap& b, const engine::Text& text) {
        const auto r = text.rect();
        // Text boxes are centred on the origin with y up, while pixels count from the top left of
        // a 1080 x 1920 frame: x -540 is column 0, y 960 is row 0. Clamping keeps the loops inside
        // the frame.
        const int x0 = std::max(0, static_cast<int>(r.min.x + 540)),
                  x1 = std::min(1080, static_cast<int>(r.max.x + 540));
        const int y0 = std::max(0, static_cast<int>(960 - r.max.y)),
                  y1 = std::min(1920, static_cast<int>(960 - r.min.y));
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                changed += !std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y));
        return changed;
    }
};

TEST_F(BattleRender, FrameIsAPaintedScreen) {
    const engine::Pixmap frame = draw();
    std::set<uint32_t> colours;
    // A step of 31 pixels does not divide the 1080 wide row, so the samples shift column from row
    // to row.
    for (size_t i = 0; i < frame.rgba.size(); i += 4 * 31)
        colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the battle frame is blank or nearly so";
    EXPECT_FALSE(engine.log().contains("unknown sprite")) << "a sprite the battle shows has no art";
}

TEST_F(BattleRender, EveryHudTextIsDrawn) {
    const auto texts = hudTexts();
    ASSERT_GE(texts.size(), 6u) << "names, hit points, mana and the turn counter";
    const engine::Pixmap withText = draw();
    std::vector<std::string> saved;
    // The words stay cleared, as gtest builds a new fixture for each test; the copies only serve
    // the failure message.
    for (auto* t : texts) {
        saved.push_back(t->text);
        t->text.clear();
    }
    const engine::Pixmap without = draw();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_GT(changedPixels(withText, without, *texts[i]), 20)
            << "HUD text \"" << saved[i] << "\" on \"" << texts[i]->gameObject().name() << "\" is not drawn";
}

} // namespace
