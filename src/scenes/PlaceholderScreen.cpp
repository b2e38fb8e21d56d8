/*
 * Builds a simple one-button scene: a shaded background, two lines of text and a button on one
 * canvas, then a fade on a second canvas. The wording and the button's action come from the
 * caller's PlaceholderScreen; the layout, colours and half-second fade setting are fixed here.
 */
#include "scenes/PlaceholderScreen.h"

#include "engine/Engine.h"
#include "scenes/ScreenFade.h"
#include "scenes/UiBuilder.h"

namespace scenes {

void buildPlaceholderScreen(engine::Engine& engine, const PlaceholderScreen& screen) {
    UiBuilder ui(engine);
    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    ui.sprite("Background", &canvas, {}, {1080.0f, 1920.0f}, "forestBackground", engine::Color::white());
    ui.sprite("Shade", &canvas, {}, {1080.0f, 1920.0f}, "rect", {0.02f, 0.02f, 0.08f, 0.55f});
    engine::Text& title = ui.text("Title", &canvas, {0.0f, 380.0f}, {1000.0f, 160.0f}, screen.title, 110.0f,
                                  {1.0f, 0.93f, 0.75f, 1.0f});
    title.bold = true;
    title.outlineDistance = {5.0f, 5.0f};
    ui.text("Caption", &canvas, {0.0f, 220.0f}, {960.0f, 120.0f}, screen.caption, 44.0f,
            {0.85f, 0.88f, 1.0f, 1.0f});

    // The click handler runs after this call has returned, so it keeps its own copy of the action
    // and a plain engine pointer. onButton must hold a function, since calling an empty
    // std::function throws.
    engine::Engine* e = &engine;
    auto onButton = screen.onButton;
    engine::Button& button =
        ui.button(screen.buttonName, &canvas, {0.0f, -300.0f}, {560.0f, 160.0f}, "Button",
                  {0.98f, 0.72f, 0.25f, 1.0f}, [e, onButton] { onButton(*e); });
    ui.text("Label", &button.gameObject(), {}, {520.0f, 120.0f}, screen.buttonLabel, 60.0f,
            {0.18f, 0.1f, 0.02f, 1.0f})
        .bold = true;

    engine::GameObject& managers = engine.createObject("Game Managers");
    engine::GameObject& front = engine.createObject("FrontCanvas");
    front.addComponent<engine::Canvas>().sortingOrder = 100;
    buildScreenFade(engine, managers, front, 0.5f);
}

} // namespace scenes
