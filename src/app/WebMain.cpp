// The page's program: the game in a browser, with the save kept in the browser's IndexedDB.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebPlatform.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"

#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the page's data package puts the content and the fonts, and where the saves live: the
// player's, and the bot's apart from them (?autoplay), each its own IndexedDB.
constexpr const char* kContent = "/content";
constexpr const char* kFonts = "/fonts";
constexpr const char* kPlayerSaves = "/save";
constexpr const char* kBotSaves = "/save-autoplay";
// The songs left out of the data, fetched as they are wanted.
constexpr const char* kFetchList = "/fetched.json";

// clang-format off
// The save folder is IndexedDB's: read back before the game starts, written after every save.
EM_JS(void, mountSaves, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error)
            console.warn('downbeat: the saved game could not be read back', error);
        Module._downbeat_start();
    });
});
EM_JS(void, keepSaves, (), {
    FS.syncfs(false, (error) => {
        if (error)
            console.warn('downbeat: the save could not be kept', error);
        Module.savesKept = (Module.savesKept || 0) + 1;
    });
});
// The page's query as options: ?scene=CombatTest&seed=7 reads as --scene CombatTest --seed 7.
EM_JS(char*, pageQuery, (), {
    return allocateUTF8(location.search.slice(1));
});
// The page shows its loading and "tap to start" screen until the first frame is drawn.
EM_JS(void, firstFrameDrawn, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});
// clang-format on

struct Page {
    game::Options options;
    std::unique_ptr<game::GameRun> run;
    std::unique_ptr<engine::WebPlatform> platform;
    double lastMs = -1;
    bool drawn = false;
};
Page* page = nullptr;

game::Options queryOptions() {
    char* raw = pageQuery();
    std::string query = raw;
    std::free(raw);
    std::vector<std::string> args{"downbeat"};
    std::stringstream pairs(query);
    for (std::string pair; std::getline(pairs, pair, '&');) {
        if (pair.empty())
            continue;
        const auto eq = pair.find('=');
        args.push_back("--" + pair.substr(0, eq));
        if (eq != std::string::npos)
            args.push_back(pair.substr(eq + 1));
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    auto parsed = game::CommandLine::parse(static_cast<int>(argv.size()), argv.data());
    if (parsed.options)
        return *parsed.options;
    emscripten_log(EM_LOG_WARN, "%s", parsed.error.c_str());
    return {};
}

game::GameRun::SaveFolders saveFolders() {
    return {kPlayerSaves, kBotSaves};
}

void step(float dt) {
    page->run->engine().step(dt);
    if (!page->drawn) {
        page->drawn = true;
        firstFrameDrawn();
    }
}

EM_BOOL frame(double timeMs, void*) {
    // After the page was hidden the gap is long, but the game's first frame back takes no time.
    const double dt = page->lastMs < 0 ? 1.0 / 60.0 : (timeMs - page->lastMs) / 1000.0;
    page->lastMs = timeMs;
    step(static_cast<float>(dt));
    return EM_TRUE;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void downbeat_start() {
    game::Options& options = page->options;
    options.contentDir = kContent;
    page->run = std::make_unique<game::GameRun>(options, saveFolders(), std::cout);
    engine::Engine& e = page->run->engine();
    e.storage().onWritten(keepSaves);
    e.audio().setBackend(std::make_unique<engine::WebAudio>(e.log(), kFetchList));
    page->platform = engine::WebPlatform::open(e, page->run->art(), kFonts);
    if (!page->platform)
        return;
    page->platform->onHidden([] { step(0.0f); });
    // A page asked for a scene it does not know says so in the console and starts at the beginning.
    std::ostringstream err;
    std::string scene = page->run->sceneToStart(err);
    if (scene.empty()) {
        emscripten_log(EM_LOG_WARN, "%s", err.str().c_str());
        scene = e.sceneName(0);
    }
    page->run->start(scene, page->platform.get());
    emscripten_request_animation_frame_loop(frame, nullptr);
}

// What a player sees, for the page's own checks and the browser's console: where a shown button is, and
// the notes on screen, in screen pixels from the bottom left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* downbeat_locate(const char* name) {
    static std::string answer;
    answer.clear();
    engine::Engine& e = page->run->engine();
    const engine::GameObject* object = e.find(name);
    const auto* widget = object ? object->getComponent<engine::Widget>() : nullptr;
    if (widget) {
        const engine::Widget::Rect r = widget->rect();
        const engine::Vec2 at = e.camera().canvasToScreen((r.min + r.max) * 0.5f);
        answer = std::to_string(at.x) + " " + std::to_string(at.y);
    }
    return answer.c_str();
}

// Judgements on screen now: perfect and great ones, then misses.
extern "C" EMSCRIPTEN_KEEPALIVE const char* downbeat_judgements() {
    static std::string answer;
    engine::Engine& e = page->run->engine();
    const size_t hits = e.findAllWithTag("Perfect Text").size() + e.findAllWithTag("Great Text").size();
    answer = std::to_string(hits) + " " + std::to_string(e.findAllWithTag("Miss Text").size());
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* downbeat_notes() {
    static std::string answer;
    answer = "[";
    engine::Engine& e = page->run->engine();
    for (engine::GameObject* note : e.findAllWithTag(game::NoteGenerator::kNoteTag)) {
        const auto* handler = note->getComponent<game::NoteHandler>();
        if (!handler || !handler->noteGO)
            continue;
        const engine::Vec2 at = e.camera().worldToScreen(note->worldPosition());
        answer += (answer.size() > 1 ? "," : "") + std::string("[") + std::to_string(at.x) + "," +
                  std::to_string(at.y) + "," + std::to_string(handler->noteGO->localScale().x) + "]";
    }
    answer += "]";
    return answer.c_str();
}

// The game's clock and the song's position, in seconds: held together while the page is away, and in
// step once it is back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* downbeat_clocks() {
    static std::string answer;
    engine::Engine& e = page->run->engine();
    engine::GameObject* music = e.find(game::MusicManagerScript::kObjectName);
    auto* manager = music ? music->getComponent<game::MusicManagerScript>() : nullptr;
    const engine::AudioSource* song = manager ? manager->currentTrack() : nullptr;
    answer = std::to_string(e.time().time()) + " " +
             (song && song->isPlaying() ? std::to_string(song->time()) : "-");
    return answer.c_str();
}

int main() {
    page = new Page;
    page->options = queryOptions();
    mountSaves(game::GameRun::saveFolder(page->options, saveFolders())->c_str());
    // The page lives on after main returns: the frames come from the browser.
    emscripten_exit_with_live_runtime();
    return 0;
}
