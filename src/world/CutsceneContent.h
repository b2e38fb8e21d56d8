#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

struct CharacterCg;
struct CutsceneSequence;

// Reads cutscenes and their cast from content.
//
// content/Cutscenes/<name>.json, one per cutscene:
//   "sceneToTransition": the scene loaded when it ends ("CombatTest", "Overworld", "Credit Screen");
//   "characterCGData":   the cast, a list of character names (files of Characters/);
//   "dialogueList":      the lines in playing order. Each line needs "dialogue" and "talkingCharacter"
//                        (an index into the cast); "emotionToShow" ("NEUTRAL"...), "dialogueMood"
//                        ("NORMAL", "EXCLAMATION", "CONFUSED"), "changeName" with "nameToChange",
//                        "hideCharacter", "thoughtBubble", "showCg" with "sceneCg" (a sprite),
//                        "changeSong" with "newSongIndex" may be left out and default to off.
// content/Characters/<name>.json, one per character:
//   "characterName" and "characterCgData", a list of {"characterEmotion", "cgSprite"}.
//
// A missing or broken file yields nothing, after a diagnostic naming the file and the field.
class CutsceneContent {
public:
    static constexpr std::string_view cutsceneFolder = "Cutscenes/";
    static constexpr std::string_view characterFolder = "Characters/";

    static std::string cutscenePath(std::string_view name);
    static std::string characterPath(std::string_view name);

    static std::shared_ptr<const CutsceneSequence> load(engine::Engine& engine, std::string_view name);
    static std::shared_ptr<const CharacterCg> loadCharacter(engine::Engine& engine, std::string_view name);
};

} // namespace game
