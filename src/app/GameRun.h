#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ArtLibrary;
class Engine;
class Platform;
} // namespace engine

namespace game {

class Autoplay;

// One run of the game, set up alike on the desktop and in the page: the engine on the content and the
// save folder, with the run's seed, the player's settings and every scene; then the scene to start in,
// with the bot at the controls when asked. What differs stays with each: the window or the
// canvas, where the saves are kept, and who drives the frames.
class GameRun {
public:
    // Where the saves go when the options name no folder.
    struct SaveFolders {
        std::optional<std::filesystem::path> player; // none: the engine's per-application folder
        std::filesystem::path bot;                   // the bot's victories are not the player's
    };
    // The folder this run saves into; none for the engine's own.
    static std::optional<std::filesystem::path> saveFolder(const Options& options, const SaveFolders& saves);

    // `out` takes the bot's lines.
    GameRun(const Options& options, const SaveFolders& saves, std::ostream& out);
    ~GameRun();

    // The scene the options ask for, else the first; empty, with the reason told, when there is none.
    std::string sceneToStart(std::ostream& err) const;
    // Loads the scene, with the bot's fingers in front of the platform when it plays. A null platform
    // leaves the engine's own (headless), or gives the bot none.
    void start(const std::string& scene, engine::Platform* platform);

    engine::Engine& engine() { return *engine_; }
    // Read when something is first drawn: a headless run without a screenshot needs none.
    engine::ArtLibrary& art();
    // The bot, once started with --autoplay; else null.
    Autoplay* autoplay() { return autoplay_.get(); }

private:
    Options options_;
    std::ostream& out_;
    uint64_t seed_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ArtLibrary> art_;
    std::unique_ptr<Autoplay> autoplay_;
};

} // namespace game
