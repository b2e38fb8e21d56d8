/*
 * Lays out the start-up screen and wires its loading bar to the loader. The visible parts are
 * built first, because the LevelLoader is then given pointers to the bar and to the ContentWarmup
 * beside it. The fade comes last and gets the loader's object and a canvas of its own.
 */
#include "scenes/LoaderScene.h"

#include "engine/Engine.h"
#include "scenes/ScreenFade.h"
#include "scenes/UiBuilder.h"
#include "world/ContentWarmup.h"
#include "world/LevelLoader.h"

namespace scenes {

namespace {

constexpr engine::Color kGold{1.0f, 0.84f, 0.45f, 1.0f};
constexpr engine::Color kPale{0.82f, 0.86f, 1.0f, 1.0f};
constexpr float kWaitSeconds = 1.5f;

} // namespace

void buildLoader(engine::Engine& engine) {
    UiBuilder ui(engine);
    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    ui.sprite("Background", &canvas, {}, {1080.0f, 1920.0f}, "forestBackground", engine::Color::white());
    // Lies over the background at 45 percent opacity, so the picture is dimmed behind the pale
    // text.
    ui.sprite("Shade", &canvas, {}, {1080.0f, 1920.0f}, "rect", {0.02f, 0.02f, 0.08f, 0.45f});
    ui.sprite("Halo", &canvas, {0.0f, 260.0f}, {900.0f, 900.0f}, "Glow", {0.6f, 0.5f, 1.0f, 0.35f});
    engine::Text& name =
        ui.text("Game Name", &canvas, {0.0f, 300.0f}, {1040.0f, 220.0f}, "DOWNBEAT", 150.0f, kGold);
    name.bold = true;
    name.outlineColor = {0.15f, 0.05f, 0.25f, 1.0f};
    name.outlineDistance = {7.0f, 7.0f};
    ui.text("Tagline", &canvas, {0.0f, 140.0f}, {960.0f, 80.0f}, "a rhythm adventure", 52.0f, kPale);

    engine::Slider& bar =
        ui.bar("Loading Bar", &canvas, {0.0f, -560.0f}, {760.0f, 56.0f}, UiBuilder::kBarTrough, kGold);
    ui.text("Loading Text", &canvas, {0.0f, -650.0f}, {760.0f, 70.0f}, "Loading...", 44.0f, kPale);

    engine::GameObject& loaderObject = engine.createObject("Level Loader");
    auto& warmup = loaderObject.addComponent<game::ContentWarmup>();
    auto& loader = loaderObject.addComponent<game::LevelLoader>();
    loader.waitTime = kWaitSeconds;
    // Both pointers refer to components of this scene, so the bar and the warmup must live as long
    // as the loader uses them.
    loader.warmup = &warmup;
    loader.progressBar = &bar;

    // A separate canvas with a high sorting order keeps the fade over everything on the first one.
    engine::GameObject& front = engine.createObject("FrontCanvas");
    front.addComponent<engine::Canvas>().sortingOrder = 100;
    buildScreenFade(engine, loaderObject, front, 0.4f);
}

} // namespace scenes
