#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// The scene "Cutscene": a dialogue scene over a background, with the speaker's portrait, a full-screen
// scene picture, the dialogue box with its name plate and continue sign, the two mood marks, and one
// tap area over the whole screen. It plays the cutscene its caller handed over, or the tuning's
// default one when entered directly.
void buildCutscene(engine::Engine& engine);

} // namespace scenes
