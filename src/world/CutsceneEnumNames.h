#pragma once

#include "combat/Enumerations.h"
#include "world/Emotion.h"

#include <array>
#include <string_view>

namespace game {

// The cutscene enumerations as authored in content, indexed by value.
template <> struct EnumNames<Emotion> {
    static constexpr std::array<std::string_view, 7> names{"NEUTRAL",  "HAPPY", "ANNOYED",   "ANGRY",
                                                           "CONFUSED", "SAD",   "DETERMINED"};
};
template <> struct EnumNames<DialogueMood> {
    static constexpr std::array<std::string_view, 3> names{"NORMAL", "EXCLAMATION", "CONFUSED"};
};

} // namespace game
