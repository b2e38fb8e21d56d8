#pragma once

#include "scenes/AutoPlayer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// What the command line asked for. A new option is one field here and one entry in the table in
// CommandLine.cpp.
struct Options {
    // The game.
    bool headless = false;
    std::optional<double> seconds; // stop after this much game time
    std::optional<std::filesystem::path> screenshot;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir = DOWNBEAT_CONTENT_DIR;
    std::optional<std::string> scene;
    bool fullscreen = false;
    // A bot plays instead of the player.
    bool autoplay = false;
    AutoPlayer::Skill autoplaySkill = AutoPlayer::Skill::Perfect;

    // Commands that run instead of the game.
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dumpSave;
    std::optional<std::filesystem::path> validateContent;
    std::optional<int> simulate; // campaigns to play
};

class CommandLine {
public:
    struct Result {
        std::optional<Options> options; // nothing when the command line is wrong
        std::string error;              // one line, for the exit code 2
    };
    static Result parse(int argc, const char* const* argv);
    static std::string usage();
};

} // namespace game
