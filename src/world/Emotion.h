#pragma once

#include <cstdint>

namespace game {

// A character's expression on a cutscene line; each portrait is drawn for one of them.
enum class Emotion : int32_t {
    NEUTRAL = 0,
    HAPPY = 1,
    ANNOYED = 2,
    ANGRY = 3,
    CONFUSED = 4,
    SAD = 5,
    DETERMINED = 6
};

// The small effect shown with a cutscene line.
enum class DialogueMood : int32_t { NORMAL = 0, EXCLAMATION = 1, CONFUSED = 2 };

} // namespace game
