#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// What a judged tap sounds and looks like at the note: a short tap sound (its own for a perfect) and a
// ring in the judgement's colour.
struct TapFeedback {
    static constexpr std::string_view kTapSound = "tap";
    static constexpr std::string_view kPerfectTapSound = "perfectTap";
    static constexpr const char* kGreatRing = "Great Ring";
    static constexpr const char* kPerfectRing = "Perfect Ring";

    static void sound(engine::Engine& engine, bool perfect);
    static void ring(engine::Engine& engine, bool perfect, engine::Vec2 notePosition);
};

} // namespace game
