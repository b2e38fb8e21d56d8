/*
 * Builds a scene's fade in two halves: the TransitionFade component under the managers, and a
 * full-screen layer on the front canvas. The component comes first, because the layer's half
 * writes the layer into its fadeColour. A scene that calls the halves itself keeps that order and
 * gives the second the component made by the first.
 */
#include "scenes/ScreenFade.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "scenes/UiBuilder.h"
#include "world/TransitionFade.h"

namespace scenes {

game::TransitionFade& buildScreenFade(engine::Engine& engine, engine::GameObject& holder,
                                      engine::GameObject& frontCanvas, float seconds) {
    game::TransitionFade& fade = buildTransitionFade(engine, holder, seconds);
    buildFadeLayer(engine, frontCanvas, fade);
    return fade;
}

game::TransitionFade& buildTransitionFade(engine::Engine& engine, engine::GameObject& holder, float seconds) {
    auto& fade = UiBuilder(engine).node("Transition Fade", &holder).addComponent<game::TransitionFade>();
    fade.customTransitionTime = seconds;
    return fade;
}

void buildFadeLayer(engine::Engine& engine, engine::GameObject& frontCanvas, game::TransitionFade& fade) {
    engine::Image& layer = UiBuilder(engine).image("Fade", &frontCanvas, {}, {1080.0f, 1920.0f}, "rect",
                                                   {0.02f, 0.02f, 0.05f, 1.0f});
    layer.gameObject().addComponent<engine::Animator>().setController(
        engine::AnimatorController::load(engine.resources(), engine.log(), "Animations/Fade"));
    // The layer leaves here inactive, with its animation already set.
    layer.gameObject().setActive(false);
    fade.fadeColour = &layer.gameObject();
}

} // namespace scenes
