#include "app/App.h"

#include "app/Autoplay.h"
#include "app/DumpSave.h"
#include "app/RunWatch.h"
#include "app/Simulate.h"
#include "app/ValidateContent.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/ProcessHeap.h"
#include "engine/art/ArtLibrary.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#if DOWNBEAT_HAVE_SDL
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#endif

#include <algorithm>
#include <ostream>
#include <random>

namespace game {

App::App(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

App::~App() = default;

int App::run() {
    if (options_.help) {
        out_ << CommandLine::usage();
        return 0;
    }
    if (options_.version) {
        out_ << "downbeat " << DOWNBEAT_VERSION << '\n';
        return 0;
    }
    if (options_.dumpSave)
        return dumpSave(*options_.dumpSave, out_, err_);
    if (options_.validateContent)
        return validateContent(*options_.validateContent, out_);
    if (options_.simulate)
        return simulate(options_, out_, err_);
    return play();
}

int App::play() {
    engine::shareOneHeap();
    engine::EngineConfig config;
    config.contentRoot = options_.contentDir;
    config.dataDir = options_.dataDir;
    // The bot's victories are not the player's: unless told otherwise it keeps its save elsewhere.
    if (options_.autoplay && !config.dataDir)
        config.dataDir = std::filesystem::temp_directory_path() / "downbeat-autoplay";
    // Without a seed every run plays differently; the seed is logged so a run can be repeated.
    config.seed = options_.seed ? *options_.seed : std::random_device{}();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<ProcessState>(), config);
    engine_->log().setEcho(true);
    engine_->log().info("seed " + std::to_string(config.seed));
    // The player's volumes and audio offset, from their own file beside the save.
    loadPlayerSettings(*engine_);
    scenes::registerAll(*engine_);
    scene_ = startScene();
    if (scene_.empty())
        return 2;
    if (options_.autoplay)
        autoplay_ = std::make_unique<Autoplay>(*engine_, options_.autoplaySkill, config.seed, out_,
                                               scene_ == "CombatTest");
    int code = options_.headless ? runHeadless() : runWindowed();
    if (autoplay_)
        autoplay_->report();
    // A victory that was not saved is not a success.
    if (const int failed = processState(*engine_).dataSaveManager.failedSaves; failed > 0) {
        err_ << "downbeat: " << failed << (failed == 1 ? " save" : " saves")
             << " could not be written (see the log)\n";
        code = std::max(code, 1);
    }
    return code;
}

engine::ArtLibrary& App::art() {
    // Read when something is first drawn: a headless run without a screenshot needs none.
    if (!art_)
        art_ = std::make_unique<engine::ArtLibrary>(engine_->resources(), engine_->log());
    return *art_;
}

std::string App::startScene() {
    if (options_.scene) {
        if (engine_->sceneIndex(*options_.scene))
            return *options_.scene;
        std::string known;
        for (int i = 0; i < engine_->sceneCount(); ++i)
            known += (i ? ", " : "") + engine_->sceneName(i);
        err_ << "downbeat: unknown scene '" << *options_.scene << "' (scenes: " << known << ")\n";
        return "";
    }
    if (engine_->sceneCount() > 0)
        return engine_->sceneName(0);
    err_ << "downbeat: no scene to start\n";
    return "";
}

bool App::done() const {
    return (options_.seconds && engine_->time().time() >= *options_.seconds - 1e-9) ||
           (autoplay_ && autoplay_->finished());
}

int App::runHeadless() {
    engine::HeadlessRunner runner(*engine_);
    if (autoplay_)
        autoplay_->takeControls(nullptr);
    engine_->loadSceneNow(scene_);
    RunWatch watch(options_.seconds, autoplay_ != nullptr);
    while (!done()) {
        if (const std::string stop =
                watch.check(engine_->time().time(), autoplay_ ? autoplay_->presses() : 0);
            !stop.empty()) {
            err_ << "downbeat: " << stop << '\n';
            if (options_.screenshot)
                writeScreenshot();
            return 1;
        }
        runner.runFrames(1);
    }
    return options_.screenshot ? writeScreenshot() : 0;
}

#if DOWNBEAT_HAVE_SDL

int App::runWindowed() {
    engine_->audio().setBackend(engine::SdlAudio::open(engine_->log()));
    engine::SdlPlatform::Options window;
    window.fullscreen = options_.fullscreen;
    std::string error;
    auto platform = engine::SdlPlatform::open(*engine_, art(), window, error);
    if (!platform) {
        err_ << "downbeat: cannot open a window (" << error << "); --headless runs without one\n";
        return 1;
    }
    if (autoplay_)
        autoplay_->takeControls(platform.get());
    else
        engine_->setPlatform(platform.get());
    engine_->loadSceneNow(scene_);
    platform->frameSeconds();
    while (!platform->quitRequested() && !done())
        engine_->step(platform->frameSeconds());
    engine_->setPlatform(nullptr);
    return options_.screenshot ? writeScreenshot() : 0;
}

int App::writeScreenshot() {
    engine::SoftwareRenderTarget target(art(), engine_->log());
    if (!target.ready()) {
        err_ << "downbeat: cannot draw the screenshot\n";
        return 1;
    }
    target.render(*engine_);
    if (!engine::writePng(target.pixels(), *options_.screenshot)) {
        err_ << "downbeat: cannot write " << options_.screenshot->string() << '\n';
        return 1;
    }
    return 0;
}

#else

int App::runWindowed() {
    err_ << "downbeat: built without SDL, so there is no window; --headless runs without one\n";
    return 1;
}

int App::writeScreenshot() {
    err_ << "downbeat: built without SDL, so there are no screenshots\n";
    return 1;
}

#endif

} // namespace game
