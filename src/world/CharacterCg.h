#pragma once

#include "world/Emotion.h"

#include <string>
#include <vector>

namespace game {

// One portrait of a character: the sprite shown for one expression.
struct CharacterExpressionData {
    Emotion characterEmotion = Emotion::NEUTRAL;
    std::string cgSprite;
};

// A member of a cutscene's cast: the name on the name plate and a portrait per expression.
struct CharacterCg {
    std::string characterName;
    std::vector<CharacterExpressionData> characterCgData;
};

} // namespace game
