#include "app/GameRun.h"

#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"
#include "world/Settings.h"

#include <ostream>
#include <random>

namespace game {

std::optional<std::filesystem::path> GameRun::saveFolder(const Options& options, const SaveFolders& saves) {
    if (options.dataDir)
        return options.dataDir;
    return options.autoplay ? std::optional(saves.bot) : saves.player;
}

GameRun::GameRun(const Options& options, const SaveFolders& saves, std::ostream& out)
    : options_(options), out_(out) {
    engine::EngineConfig config;
    config.contentRoot = options.contentDir;
    config.dataDir = saveFolder(options, saves);
    // Without a seed every run plays differently; the seed is logged so a run can be repeated.
    seed_ = config.seed = options.seed ? *options.seed : std::random_device{}();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<ProcessState>(), config);
    engine_->log().setEcho(true);
    engine_->log().info("seed " + std::to_string(seed_));
    // The player's volumes and audio offset, from their own file beside the save.
    loadPlayerSettings(*engine_);
    scenes::registerAll(*engine_);
}

GameRun::~GameRun() = default;

engine::ArtLibrary& GameRun::art() {
    if (!art_)
        art_ = std::make_unique<engine::ArtLibrary>(engine_->resources(), engine_->log());
    return *art_;
}

std::string GameRun::sceneToStart(std::ostream& err) const {
    if (options_.scene) {
        if (engine_->sceneIndex(*options_.scene))
            return *options_.scene;
        std::string known;
        for (int i = 0; i < engine_->sceneCount(); ++i)
            known += (i ? ", " : "") + engine_->sceneName(i);
        err << "downbeat: unknown scene '" << *options_.scene << "' (scenes: " << known << ")\n";
        return "";
    }
    if (engine_->sceneCount() > 0)
        return engine_->sceneName(0);
    err << "downbeat: no scene to start\n";
    return "";
}

void GameRun::start(const std::string& scene, engine::Platform* platform) {
    if (options_.autoplay) {
        // Started on the battle alone, the bot plays that one battle; else the campaign.
        autoplay_ =
            std::make_unique<Autoplay>(*engine_, options_.autoplaySkill, seed_, out_, scene == "CombatTest");
        autoplay_->takeControls(platform);
    } else if (platform) {
        engine_->setPlatform(platform);
    }
    engine_->loadSceneNow(scene);
}

} // namespace game
