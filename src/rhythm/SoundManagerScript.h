#pragma once

#include "engine/Component.h"
#include "rhythm/SoundManagerScriptValues.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {
class Engine;
}

namespace game {

// Plays short effects by name from anywhere: each request is one one-shot on the manager's own player,
// so effects overlap each other and never touch the music. Loads its clips from "SoundFX/"
// when it starts.
class SoundManagerScript : public engine::Component {
public:
    using ClipField = SoundManagerScriptValues::Clip SoundManagerScriptValues::*;
    // Every effect's name, which is also its clip field and its resource under "SoundFX/".
    static constexpr std::array<std::pair<std::string_view, ClipField>, 20> kSounds{{
        {"button1", &SoundManagerScriptValues::button1},
        {"button2", &SoundManagerScriptValues::button2},
        {"button3", &SoundManagerScriptValues::button3},
        {"hit", &SoundManagerScriptValues::hit},
        {"land", &SoundManagerScriptValues::land},
        {"thud", &SoundManagerScriptValues::thud},
        {"magic1", &SoundManagerScriptValues::magic1},
        {"magic2", &SoundManagerScriptValues::magic2},
        {"magic3", &SoundManagerScriptValues::magic3},
        {"magic4", &SoundManagerScriptValues::magic4},
        {"magic5", &SoundManagerScriptValues::magic5},
        {"zap", &SoundManagerScriptValues::zap},
        {"burn", &SoundManagerScriptValues::burn},
        {"poison", &SoundManagerScriptValues::poison},
        {"metal1", &SoundManagerScriptValues::metal1},
        {"healspell1", &SoundManagerScriptValues::healspell1},
        {"movement1", &SoundManagerScriptValues::movement1},
        {"movement2", &SoundManagerScriptValues::movement2},
        // Every judged tap on a note; a perfect has its own.
        {"tap", &SoundManagerScriptValues::tap},
        {"perfectTap", &SoundManagerScriptValues::perfectTap},
    }};

    // Plays the effect with exactly this name once; any other name plays nothing.
    static void PlaySound(engine::Engine& engine, std::string_view clip);
    // A battle button's click: "button" followed by its number, so only buttons 1 to 3 are heard.
    static void PlayButtonSound(engine::Engine& engine, int buttonNumber);

protected:
    void onStart() override;
    void onDestroy() override;
};

} // namespace game
