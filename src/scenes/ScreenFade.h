#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {
class TransitionFade;
}

namespace scenes {

// The scene's screen fade: a "Transition Fade" object under holder carrying the TransitionFade, and the
// full-screen "Fade" layer with its animation as the next child of the front canvas, which covers the
// screen until the scene's fade clears it.
game::TransitionFade& buildScreenFade(engine::Engine& engine, engine::GameObject& holder,
                                      engine::GameObject& frontCanvas, float seconds);

// Its two halves, for scenes that build their managers and their front canvas apart.
game::TransitionFade& buildTransitionFade(engine::Engine& engine, engine::GameObject& holder, float seconds);
void buildFadeLayer(engine::Engine& engine, engine::GameObject& frontCanvas, game::TransitionFade& fade);

} // namespace scenes
