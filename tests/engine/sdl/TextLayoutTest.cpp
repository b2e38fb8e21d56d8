/*
 * Checks text layout by measuring texts as they are really painted, not by estimating them. One
 * test lets a bot play a battle while a platform wrapped by the bot's own looks at the draw list
 * on rhythm stage frames and collects faults, which are reported once the battle is over. The
 * other opens the spell menu and puts each spell description on each card in turn. Both get their
 * rectangles from the same measuring class, which paints a text once and remembers its size, so
 * checking the same words again is cheap.
 */
#include "battle/CombatStateMachine.h"
#include "combat/MoveTemplates.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/render/TextPainter.h"
#include "engine/sdl/FontLibrary.h"
#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using Rect = engine::Widget::Rect;

// Texts as the renderer lays them out: the picture the text rasterizer makes for a text, placed on
// its widget as the renderer places it, in canvas pixels.
class DrawnTexts {
public:
    explicit DrawnTexts(engine::Log& log) : fonts_(log) {}

    struct Box {
        Rect rect;
        std::string words;
    };

    // Takes the engine's draw list, so only what is about to be drawn counts. Texts that are empty
    // or nearly faded out (alpha 0.05 or less) are left out, since a reader would not see them
    // collide.
    std::vector<Box> onScreen(const engine::Engine& e) {
        std::vector<Box> boxes;
        for (const engine::Engine::DrawItem& item : e.drawList()) {
            const auto* t = dynamic_cast<const engine::Text*>(item.widget);
            if (!t || t->text.empty() || t->color.a <= 0.05f)
                continue;
            boxes.push_back(onScreen(*t, item.screenSpace));
        }
        return boxes;
    }

    // Screen-space texts are already in canvas pixels, so their unit is 1. World texts are scaled
    // by the camera's pixels per unit, which puts both kinds in the same coordinates and lets them
    // be compared.
    Box onScreen(const engine::Text& t, bool screenSpace) {
        return {drawn(t, screenSpace ? 1.0f : engine::Camera::kPixelsPerUnit), t.text};
    }

private:
    // The painted text can be narrower than its widget's box, so alignment decides where the ink
    // lands. With a 400 pixel box centred at 0 and ink 100 wide, left alignment gives x = 0 - 200
    // + 50 = -150, a rectangle from -200 to -100; right alignment gives 100 to 200. Vertically the
    // ink is centred on the widget.
    Rect drawn(const engine::Text& t, float unit) {
        const engine::GameObject& o = t.gameObject();
        const engine::Vec2 centre = o.worldPosition() * unit;
        const engine::Vec2 scale = o.worldScale();
        const float boxWidth = std::fabs(t.size.x * scale.x) * unit;
        engine::TextStyle style;
        // The font follows the vertical scale only, in whole pixels: size 40 at scale 0.5 is
        // painted at 20. The absolute value keeps a mirrored widget from asking for a negative
        // size.
        style.pixelSize = static_cast<int>(std::lround(t.fontSize * std::fabs(scale.y) * unit));
        style.wrapWidth = std::round(boxWidth);
        style.align = t.align;
        style.outlineOffset = t.outlineDistance * (std::fabs(scale.y) * unit);
        const engine::Vec2 size = measure(t, style);
        float x = centre.x;
        if (t.align == engine::Text::Align::Left)
            x = centre.x - boxWidth * 0.5f + size.x * 0.5f;
        else if (t.align == engine::Text::Align::Right)
            x = centre.x + boxWidth * 0.5f - size.x * 0.5f;
        return {{x - size.x * 0.5f, centre.y - size.y * 0.5f}, {x + size.x * 0.5f, centre.y + size.y * 0.5f}};
    }

    // The inked size: the picture without the room left round it, plus the outline's own offset.
    engine::Vec2 measure(const engine::Text& t, const engine::TextStyle& style) {
        // The separators keep neighbouring values from running together, so that 12 then 3 does
        // not give the same key as 1 then 23.
        std::ostringstream key;
        key << t.text << '|' << style.pixelSize << '|' << style.wrapWidth << '|' << t.bold << '|'
            << style.outlineOffset.x;
        auto found = sizes_.find(key.str());
        if (found != sizes_.end())
            return found->second;
        std::vector<engine::Text::Run> runs = t.runs();
        const engine::PaintedText r = engine::paintText(fonts_, runs, style);
        const float pad = static_cast<float>(r.padding);
        // Padding is on both sides, hence twice. The outline widens the ink whichever way it
        // points, hence the absolute value: a picture 220 wide with padding 10 and an offset of -3
        // measures 220 - 20 + 3 = 203.
        const engine::Vec2 size{
            static_cast<float>(r.pixels.width) - 2.0f * pad + std::fabs(style.outlineOffset.x),
            static_cast<float>(r.pixels.height) - 2.0f * pad + std::fabs(style.outlineOffset.y)};
        return sizes_[key.str()] = size;
    }

    engine::FontLibrary fonts_;
    std::map<std::string, engine::Vec2> sizes_;
};

// Whether two boxes share more than `margin` pixels each way.
bool overlap(const Rect& r, const Rect& q, float margin) {
    // Negative when the boxes are apart. Spans 0 to 100 and 90 to 200 share 10 pixels, which is
    // over a margin of 8; merely touching edges share 0, which does not count even with a margin
    // of 0.
    const float across = std::min(r.max.x, q.max.x) - std::max(r.min.x, q.min.x);
    const float down = std::min(r.max.y, q.max.y) - std::max(r.min.y, q.min.y);
    return across > margin && down > margin;
}

// After every frame of the rhythm stage: each text the player can read sits inside the canvas and
// covers no other text by more than a sliver.
class TextChecker : public engine::Platform {
public:
    static constexpr float kMargin = 8.0f;

    explicit TextChecker(engine::Log& log) : texts(log) {}
    void pollInput(engine::InputSnapshot&) override {}
    bool quitRequested() const override { return false; }
    void render(engine::Engine& e) override {
        if (!inStage(e))
            return;
        // Counted so the test can tell a clean stage from one that was never looked at.
        ++stageFrames;
        const auto boxes = texts.onScreen(e);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Rect& r = boxes[i].rect;
            // The canvas has its origin at the centre, so its edges lie half its size away each
            // way. One pixel of slack absorbs rounding.
            const float w = engine::Camera::kCanvasWidth * 0.5f, h = engine::Camera::kCanvasHeight * 0.5f;
            if (r.min.x < -w - 1 || r.max.x > w + 1 || r.min.y < -h - 1 || r.max.y > h + 1)
                report(e, "\"" + boxes[i].words + "\" leaves the canvas");
            // Starting after i compares each pair once and no text with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (overlap(r, boxes[j].rect, kMargin))
                    report(e, "\"" + boxes[i].words + "\" and \"" + boxes[j].words + "\" overlap");
            }
        }
    }

    DrawnTexts texts;
    int stageFrames = 0;
    std::vector<std::string> faults;

private:
    // The stage is recognised by this object's name. If it is renamed, no frame is checked and the
    // test fails on its count of stage frames.
    static bool inStage(engine::Engine& e) {
        const engine::GameObject* controls = e.find("Rhythm Controls");
        return controls != nullptr;
    }
    void report(engine::Engine& e, const std::string& what) {
        // A fault usually lasts many frames, so the list stops at 12 entries to keep the output
        // readable.
        if (faults.size() < 12)
            faults.push_back("at " + std::to_string(e.time().time()) + " s: " + what);
    }
};

TEST(TextLayout, DuringTheStagesOfABattleNoTextCoversAnotherOrLeavesTheScreen) {
    engine::EngineConfig config;
    config.dataDir =
        std::filesystem::temp_directory_path() / ("downbeat-text-layout-" + std::to_string(::getpid()));
    config.seed = 5;
    engine::Engine e(std::make_unique<game::ProcessState>(), config);
    scenes::registerAll(e);
    TextChecker checker(e.log());
    // A good player: perfects, greats and the odd miss, so every kind of label and text turns up.
    game::AutoPlayer bot(e, game::AutoPlayer::Skill::Good, 5);
    game::BotPlatform platform(bot, &checker);
    e.setPlatform(&platform);
    e.loadSceneNow("CombatTest");
    // Ends with the first battle result, or after 54000 steps, which is 15 minutes of game time.
    for (int frame = 0; frame < 60 * 900 && bot.results().empty(); ++frame)
        e.step(1.0f / 60.0f);
    // The platform, bot and checker are destroyed before the engine, being declared after it, so
    // the engine must let go of them first.
    e.setPlatform(nullptr);
    std::filesystem::remove_all(*config.dataDir);

    // Reported before the assertion below, which would leave the test and lose them if the battle
    // had not ended.
    for (const std::string& fault : checker.faults)
        ADD_FAILURE() << fault;
    ASSERT_FALSE(bot.results().empty())
        << "the battle did not end; " << checker.stageFrames << " stage frames";
    const auto& battle = bot.results().front();
    EXPECT_GT(battle.perfect + battle.great + battle.miss, 20) << "a stage of many notes was played";
    // More than ten seconds of stage at 60 frames a second.
    EXPECT_GT(checker.stageFrames, 600);
}

// A quiet screen: nothing pressed, nothing drawn.
class QuietPlatform : public engine::Platform {
public:
    void pollInput(engine::InputSnapshot&) override {}
    void render(engine::Engine&) override {}
    bool quitRequested() const override { return false; }
};

bool inside(const Rect& text, const Rect& card) {
    return text.min.x >= card.min.x && text.max.x <= card.max.x && text.min.y >= card.min.y &&
           text.max.y <= card.max.y;
}

// Each card of the spell menu with each spell's description in turn: every text is readable on a phone
// (32 px at least), stays on its card and clear of the card's other texts (a long description takes
// three lines).
TEST(TextLayout, OnTheSpellMenuEveryCardKeepsItsTextsOnTheCardAndApart) {
    engine::EngineConfig config;
    config.dataDir =
        std::filesystem::temp_directory_path() / ("downbeat-spell-cards-" + std::to_string(::getpid()));
    engine::Engine e(std::make_unique<game::ProcessState>(), config);
    scenes::registerAll(e);
    QuietPlatform quiet;
    e.setPlatform(&quiet);
    e.loadSceneNow("CombatTest");
    engine::GameObject* spellButton = nullptr;
    // Waits up to ten seconds of game time for the button to exist.
    for (int frame = 0; frame < 60 * 10 && !spellButton; ++frame) {
        e.step(1.0f / 60.0f);
        spellButton = e.find("Spell Button");
    }
    ASSERT_NE(spellButton, nullptr) << "the player's turn never came";
    // Clicked directly, because the quiet platform delivers no input. The second of frames after
    // it gives the menu time to open.
    spellButton->getComponent<engine::Button>()->click();
    for (int frame = 0; frame < 60; ++frame)
        e.step(1.0f / 60.0f);

    std::vector<std::string> descriptions;
    // Reading the folder covers a newly added spell without touching the test. Each file name
    // without its extension must name a spell template, or the test stops here.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(DOWNBEAT_SOURCE_DIR) /
                                                                "content" / "Spell Skills")) {
        const game::MoveTemplate* spell =
            game::moveTemplates(e).find("Spell Skills/", file.path().stem().string());
        ASSERT_TRUE(spell && spell->spell) << file.path();
        descriptions.push_back(spell->spell->spellStats.spellDescription);
    }
    // With no descriptions the loops below would pass without checking anything.
    ASSERT_FALSE(descriptions.empty());

    DrawnTexts texts(e.log());
    for (const char* cardName : {"Spell 1", "Spell 2", "Spell 3"}) {
        const engine::GameObject* card = e.find(cardName);
        ASSERT_NE(card, nullptr) << cardName << " is not shown";
        const Rect cardRect = card->getComponent<engine::Widget>()->rect();
        // Relies on the order of the card's children: the second one must be the description.
        // Another text placed before it would be overwritten instead.
        auto* description = card->child(1)->getComponent<engine::Text>();
        for (const std::string& words : descriptions) {
            // No engine step runs between this and the measuring, so scene code has no chance to
            // put the old words back.
            description->text = words;
            std::vector<DrawnTexts::Box> boxes;
            for (const engine::GameObject* child : card->children())
                if (const auto* text = child->getComponent<engine::Text>();
                    text && child->activeInHierarchy() && !text->text.empty()) {
                    EXPECT_GE(text->fontSize, 32.0f)
                        << cardName << ": \"" << text->text << "\" is too small to read";
                    // Measured as screen space, to be in the same canvas pixels as the card's
                    // rectangle.
                    boxes.push_back(texts.onScreen(*text, true));
                }
            for (size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(inside(boxes[i].rect, cardRect))
                    << cardName << ": \"" << boxes[i].words << "\" leaves its card";
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    // Stricter than during the stage: with no margin, texts may touch but not
                    // share any area.
                    EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect, 0.0f))
                        << cardName << ": \"" << boxes[i].words << "\" and \"" << boxes[j].words
                        << "\" overlap";
                }
            }
        }
    }
    e.setPlatform(nullptr);
    std::filesystem::remove_all(*config.dataDir);
}

} // namespace
