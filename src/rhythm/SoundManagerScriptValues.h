#pragma once

#include "engine/Audio.h"

#include <memory>

namespace game {

// The effect clips, loaded again by every sound manager that starts, and the player they go out on.
struct SoundManagerScriptValues {
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip button1, button2, button3, hit, land, thud, magic1, magic2, magic3, magic4, magic5, zap, burn,
        poison, metal1, healspell1, movement1, movement2, tap, perfectTap;
    // The most recently started manager's own player; cleared when it goes with its scene.
    engine::AudioSource* audioSrc = nullptr;
};

} // namespace game
