/*
 * Turns the parsed options into one action and an exit code: a command that prints or checks
 * something and returns, or a played game. A played game is built first, then asked for its
 * starting scene, and only then started by the headless or the windowed loop. Both loops share one
 * test for the end and can finish with a screenshot drawn from the engine's last state. The bot's
 * report and the count of failed saves come after the loop, while the game object is still alive.
 */
#include "app/App.h"

#include "app/Autoplay.h"
#include "app/DumpSave.h"
#include "app/GameRun.h"
#include "app/RunWatch.h"
#include "app/Simulate.h"
#include "app/ValidateContent.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/ProcessHeap.h"
#include "world/ProcessState.h"

#if DOWNBEAT_HAVE_SDL
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#endif

#include <algorithm>
#include <ostream>

namespace game {

// The streams are kept as references, so they must outlive this object.
App::App(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// Defined here because the header only declares GameRun, and unique_ptr needs the full type to
// delete it.
App::~App() = default;

// The first match wins and the rest is ignored: help together with a simulation prints the usage
// and returns 0.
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
    // The bot's victories are not the player's: unless told otherwise it keeps its save elsewhere.
    const GameRun::SaveFolders saves{std::nullopt,
                                     std::filesystem::temp_directory_path() / "downbeat-autoplay"};
    game_ = std::make_unique<GameRun>(options_, saves, out_);
    scene_ = game_->sceneToStart(err_);
    if (scene_.empty())
        return 2;
    int code = options_.headless ? runHeadless() : runWindowed();
    if (game_->autoplay())
        game_->autoplay()->report();
    // A victory that was not saved is not a success.
    if (const int failed = processState(game_->engine()).dataSaveManager.failedSaves; failed > 0) {
        err_ << "downbeat: " << failed << (failed == 1 ? " save" : " saves")
             << " could not be written (see the log)\n";
        // Raises a 0 to 1 but never lowers a code that already reports a failure.
        code = std::max(code, 1);
    }
    return code;
}

// Game time is a sum of frame steps and can land a hair below the limit; the 1e-9 stops that from
// costing one more frame. With neither a time limit nor a bot this stays false, and the loops need
// another way out.
bool App::done() {
    engine::Engine& engine = game_->engine();
    return (options_.seconds && engine.time().time() >= *options_.seconds - 1e-9) ||
           (game_->autoplay() && game_->autoplay()->finished());
}

int App::runHeadless() {
    engine::Engine& engine = game_->engine();
    engine::HeadlessRunner runner(engine);
    game_->start(scene_, nullptr);
    Autoplay* bot = game_->autoplay();
    RunWatch watch(options_.seconds, bot != nullptr);
    // The end is tested before the watch, so a run that has just finished is not reported as
    // stopped.
    while (!done()) {
        if (const std::string stop = watch.check(engine.time().time(), bot ? bot->presses() : 0);
            !stop.empty()) {
            // The screenshot is still attempted, to show where the run stood, but its result
            // cannot change the exit code of 1.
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
    engine::Engine& engine = game_->engine();
    engine.audio().setBackend(engine::SdlAudio::open(engine.log()));
    engine::SdlPlatform::Options window;
    window.fullscreen = options_.fullscreen;
    std::string error;
    auto platform = engine::SdlPlatform::open(engine, game_->art(), window, error);
    if (!platform) {
        err_ << "downbeat: cannot open a window (" << error << "); --headless runs without one\n";
        return 1;
    }
    game_->start(scene_, platform.get());
    // This reading is dropped so that the time spent starting the scene does not go into the first
    // step.
    platform->frameSeconds();
    while (!platform->quitRequested() && !done())
        engine.step(platform->frameSeconds());
    // The platform dies with this function while the engine lives on in the game object, so the
    // engine must let go of it first.
    engine.setPlatform(nullptr);
    return options_.screenshot ? writeScreenshot() : 0;
}

// Paints through a software target of its own, so it works without a window and after one has
// closed. Callers check that a screenshot path is set.
int App::writeScreenshot() {
    engine::SoftwareRenderTarget target(game_->art(), game_->engine().log());
    if (!target.ready()) {
        err_ << "downbeat: cannot draw the screenshot\n";
        return 1;
    }
    target.render(game_->engine());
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

// A headless run that asked for a screenshot therefore ends with 1, even when the game itself went
// well.
int App::writeScreenshot() {
    err_ << "downbeat: built without SDL, so there are no screenshots\n";
    return 1;
}

#endif

} // namespace game
