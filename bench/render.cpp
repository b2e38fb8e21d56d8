// Frame time of drawing in software (our compositor) at 1080 x 1920, one frame at a time:
// - a busy screen of the kind the battle shows (background, lights, panels, buttons with labels, bars,
//   notes growing and closing, judgement labels, numbers that change), animated from frame to frame,
//   with 1, 2 and 4 times the notes and floating numbers, to show how the cost grows with the work;
// - the battle scene as the game builds it, a few seconds in;
// - a whole battle played by the bot, every frame counted (frames that show something new included),
//   and apart from them the frames of the rhythm stage.
// Counters in milliseconds: the first frame (pictures painted), the median and the 99th percentile,
// beside the reference of the same run (a memcpy of one frame, an opaque and an alpha-blended
// full-screen copy).

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

class BusyScreen {
public:
    // work: how many times the notes and floating numbers of one battle screen.
    explicit BusyScreen(int work) {
        GameObject& world = e_.createObject("World");
        sprite(world, {0, 0}, {5.625f, 10.0f}, "BattleBackground", {1, 1, 1, 1});
        sprite(world, {-1.5f, 2.4f}, {3.4f, 3.4f}, "LightGlow", {1.0f, 0.85f, 0.6f, 0.5f});
        sprite(world, {1.6f, 0.4f}, {3.4f, 3.4f}, "LightGlow", {0.45f, 0.6f, 1.0f, 0.4f});
        for (int i = 0; i < 6 * work; ++i) {
            GameObject& note = e_.createObject("Note", &world);
            note.setLocalPosition(
                {-2.0f + 0.8f * static_cast<float>(i % 6),
                 -1.0f + 0.3f * static_cast<float>(i % 3) - 0.9f * static_cast<float>(i / 6)});
            notes_.push_back(&note);
            sprite(note, {}, {1.2f, 1.2f}, "Note", {1, 1, 1, 1});
            sprite(note, {-0.9f, 0}, {0.3f, 0.45f}, "Note.IndicatorLeft", {1, 1, 1, 1});
            sprite(note, {0.9f, 0}, {0.3f, 0.45f}, "Note.IndicatorRight", {1, 1, 1, 1});
        }

        GameObject& canvas = e_.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        const Color panel{0.09f, 0.1f, 0.17f, 0.92f};
        for (float y : {800.0f, -300.0f}) {
            sprite(canvas, {0, y}, {1040, 160}, "Panel", panel);
            bars_.push_back(&bar(canvas, {60, y - 10}, {0.36f, 0.87f, 0.45f, 1}));
            text(canvas, {-200, y + 50}, {460, 48}, "<b>Aria</b>  <color=#ffc84dff>Lv 12</color>", 40,
                 engine::Text::Align::Left);
        }
        sprite(canvas, {0, -650}, {1040, 460}, "Panel", panel);
        const char* labels[] = {"ATTACK", "SHIELD", "SPELL", "ITEMS"};
        for (int i = 0; i < 4; ++i) {
            const Vec2 at{i % 2 ? 258.0f : -258.0f, i < 2 ? -525.0f : -675.0f};
            sprite(canvas, at, {480, 130}, "Button", {0.24f, 0.3f, 0.55f, 1});
            text(canvas, at, {460, 110}, labels[i], 50).outlineDistance = {2, -2};
            auto& cooldown =
                sprite<engine::Image>(canvas, at + Vec2{-190, 0}, {76, 76}, "circle", {1, 1, 1, 0.8f});
            cooldown.fillMethod = engine::Image::FillMethod::Radial;
            wheels_.push_back(&cooldown);
        }
        sprite(canvas, {-318, -815}, {380, 96}, "Button", {0.62f, 0.2f, 0.24f, 1});
        sprite(canvas, {200, -815}, {620, 96}, "Button", {1.0f, 0.78f, 0.3f, 1});
        sprite(canvas, {-270, 300}, {380, 120}, "Label.Perfect", {1, 1, 1, 1});
        text(canvas, {-270, 305}, {380, 120}, "PERFECT", 58).outlineDistance = {3, -3};
        sprite(canvas, {200, 300}, {320, 110}, "Label.Great", {1, 1, 1, 1});
        text(canvas, {200, 305}, {320, 110}, "GREAT", 52).outlineDistance = {3, -3};
        for (int i = 0; i < 8 * work; ++i)
            damage_.push_back(&text(
                canvas,
                {-400.0f + 110.0f * static_cast<float>(i % 8), 500.0f - 90.0f * static_cast<float>(i / 8)},
                {200, 80}, "", 64));
        for (auto& d : damage_)
            d->outlineDistance = {3, -3};
    }

    // Moves everything a little, as a battle frame does.
    void animate(int frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        for (size_t i = 0; i < notes_.size(); ++i) {
            const float age = std::fmod(t + 0.2f * static_cast<float>(i % 6), 1.2f);
            const float s = age < 0.6f ? 0.3f + age / 0.6f * 0.7f : 1.0f - (age - 0.6f) / 0.6f * 0.7f;
            notes_[i]->setLocalScale({s, s});
            notes_[i]->child(1)->setLocalPosition({-0.9f + age, 0});
            notes_[i]->child(2)->setLocalPosition({0.9f - age, 0});
        }
        for (auto* b : bars_)
            b->fillAmount = 0.5f + 0.5f * std::sin(t);
        for (auto* w : wheels_)
            w->fillAmount = std::fmod(t * 0.5f, 1.0f);
        // A new damage number now and then: its text is painted once, then reused.
        for (size_t i = static_cast<size_t>(frame / 6) % 8; i < damage_.size(); i += 8)
            damage_[i]->text = std::to_string(100 + frame % 57);
    }

    engine::Engine& engine() { return e_; }

private:
    template <class W = engine::Sprite>
    W& sprite(GameObject& parent, Vec2 at, Vec2 size, const char* image, Color colour) {
        GameObject& o = e_.createObject(image, &parent);
        o.setLocalPosition(at);
        auto& w = o.addComponent<W>();
        w.image = image;
        w.size = size;
        w.color = colour;
        return w;
    }
    engine::Text& text(GameObject& parent, Vec2 at, Vec2 size, const char* content, float fontSize,
                       engine::Text::Align align = engine::Text::Align::Center) {
        GameObject& o = e_.createObject("Text", &parent);
        o.setLocalPosition(at);
        auto& t = o.addComponent<engine::Text>();
        t.text = content;
        t.size = size;
        t.fontSize = fontSize;
        t.align = align;
        return t;
    }
    engine::Image& bar(GameObject& parent, Vec2 at, Color colour) {
        sprite(parent, at, {730, 54}, "BarBack", {0.04f, 0.04f, 0.08f, 0.9f});
        auto& fill = sprite<engine::Image>(parent, at, {712, 36}, "BarFill", colour);
        sprite(parent, at + Vec2{0, 8}, {704, 14}, "BarGloss", {1, 1, 1, 0.18f});
        return fill;
    }

    engine::Engine e_{std::make_unique<engine::ProcessStateBase>()};
    std::vector<GameObject*> notes_;
    std::vector<engine::Image*> bars_, wheels_;
    std::vector<engine::Text*> damage_;
};

void BM_BusyScreenSoftware1080x1920(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    engine::ArtLibrary art(screen.engine().resources(), screen.engine().log());
    engine::SoftwareRenderTarget target(art, screen.engine().log());
    target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints
    const double first = bench::timeMs([&] { target.render(screen.engine()); });
    // One round of every animation first: the pictures of growing notes are painted once, then reused.
    int frame = 0;
    while (frame < 150) {
        screen.animate(++frame);
        target.render(screen.engine());
    }
    bench::FrameTimes frames;
    for (auto _ : state) {
        screen.animate(++frame);
        frames.time([&] { target.render(screen.engine()); });
    }
    bench::reportDrawnFrames(state, first, frames);
}
BENCHMARK(BM_BusyScreenSoftware1080x1920)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The battle scene as the game builds it, a few seconds in.
void BM_BattleSceneSoftware1080x1920(benchmark::State& state) {
    engine::Engine e(std::make_unique<game::ProcessState>());
    scenes::registerAll(e);
    e.loadSceneNow("CombatTest");
    for (int i = 0; i < 180; ++i)
        e.step(1.0f / 60.0f);
    engine::ArtLibrary art(e.resources(), e.log());
    engine::SoftwareRenderTarget target(art, e.log());
    target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints
    const double first = bench::timeMs([&] { target.render(e); });
    bench::FrameTimes frames;
    for (auto _ : state) {
        e.step(1.0f / 60.0f);
        frames.time([&] { target.render(e); });
    }
    bench::reportDrawnFrames(state, first, frames);
}
BENCHMARK(BM_BattleSceneSoftware1080x1920)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Draws every frame the game shows, timing each, as the window does.
class TimedScreen : public engine::Platform {
public:
    TimedScreen(engine::SoftwareRenderTarget& target, engine::Engine& engine)
        : target_(target), engine_(engine) {}
    void pollInput(engine::InputSnapshot&) override {}
    void render(engine::Engine& engine) override {
        const double ms = frames.time([&] { target_.render(engine); });
        if (engine_.find("Rhythm Stage"))
            stageFrames.add(ms);
    }
    bool quitRequested() const override { return false; }
    bench::FrameTimes frames, stageFrames;

private:
    engine::SoftwareRenderTarget& target_;
    engine::Engine& engine_;
};

// The default battle as the bot plays it, its first minute: the frames that show a picture for the
// first time are in the figures. Counters: all frames, and the rhythm stage's apart.
void BM_BattlePlayedByTheBotSoftware1080x1920(benchmark::State& state) {
    for (auto _ : state) {
        engine::EngineConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "downbeat-bench-render";
        config.seed = 7;
        engine::Engine e(std::make_unique<game::ProcessState>(), config);
        scenes::registerAll(e);
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints
        TimedScreen screen(target, e);
        game::AutoPlayer bot(e, game::AutoPlayer::Skill::Good, 7);
        game::BotPlatform platform(bot, &screen);
        e.setPlatform(&platform);
        e.loadSceneNow("CombatTest");
        while (bot.results().empty() && e.time().time() < 60.0)
            e.step(1.0f / 60.0f);
        e.setPlatform(nullptr);
        state.counters["frames"] = static_cast<double>(screen.frames.count());
        screen.frames.report(state);
        screen.stageFrames.report(state, "stage_");
    }
    bench::addDrawingReference(state);
}
BENCHMARK(BM_BattlePlayedByTheBotSoftware1080x1920)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
