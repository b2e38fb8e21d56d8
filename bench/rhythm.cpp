// The rhythm stage: the cost of one stage frame with eight notes on screen, judgement labels rising and
// fingers on the glass, beside the reference of the same run; and how exactly taps are judged when frames
// come unevenly (8 to 25 ms).
//
// Judging error: a tap's true age is its moment on the song's clock less the note's show time (its beat
// less half a lifetime), which is what the player aims at. The judged age is the age the note judged
// the tap by. "frame-timed" shows, for comparison, the error of judging at the frame's time by a timer
// started in the frame the note appeared.

#include "Reference.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/RhythmObjectPooling.h"
#include "scenes/RhythmStageBuilder.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

using engine::GameObject;

constexpr int kBattleSong = 1;

// The battle's rhythm stage on the game's own content, with the battle song playing and a move far
// longer than any stage, so notes keep coming.
struct Stage {
    engine::Engine engine{std::make_unique<game::ProcessState>()};
    engine::HeadlessPlatform platform;
    game::RhythmStage stage;
    game::MusicManagerScript* music = nullptr;
    int finger = 0;

    Stage() {
        engine.setPlatform(&platform);
        engine.registerScene("Stage", [this](engine::Engine& e) {
            GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            music = game::buildMusicManager(e, {kBattleSong, false}).getComponent<game::MusicManagerScript>();
            game::buildSoundManager(e);
            GameObject& player = e.createObject("Player");
            player.setTag("Player");
            player.addComponent<game::PlayerStateManager>().player->currHP = 100;
            GameObject& enemy = e.createObject("Enemy");
            enemy.setTag("Enemy");
            enemy.addComponent<game::EnemyStateManager>().enemy.currHP = 100;
            stage = game::buildRhythmStage(e, {&canvas, nullptr, nullptr, {}});
        });
        engine.loadSceneNow("Stage");
        engine.step(1.0f / 60.0f);
        music->currentTrack()->play();
        stage.noteGenerator->numberOfNotes = 100000;
        auto& counts = game::processState(engine).noteGenerator;
        counts.minNoteReq = 100000;
        counts.comboNoteNo = 100000;
        stage.rhythmStageObject->setActive(true);
        stage.rhythmGameControllers->setActive(true);
    }
    ~Stage() { engine.setPlatform(nullptr); }

    std::vector<game::NoteHandler*> notes() const {
        std::vector<game::NoteHandler*> shown;
        for (GameObject* o : engine.findAllWithTag(game::NoteGenerator::kNoteTag))
            shown.push_back(o->getComponent<game::NoteHandler>());
        return shown;
    }
    void tap(engine::Vec2 world, double timestamp) {
        platform.queueTap(engine.camera().worldToScreen(world), timestamp, finger++ % 10);
    }
};

void BM_StageFrameWithEightNotes(benchmark::State& state) {
    Stage s;
    game::NoteGenerator& spawner = *s.stage.noteGenerator;
    game::RhythmObjectPooling& pool = *s.stage.pool;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Eight notes, three labels and two fingers on screen in every measured frame, and now and then
        // a note tapped.
        for (size_t n = s.notes().size(); n < 8; ++n)
            spawner.DisplayNote(game::NoteGenerator::kNoteTag, spawner.drawPosition());
        for (const char* label : {"Perfect Text", "Great Text", "Miss Text"})
            if (!s.engine.findWithTag(label))
                if (GameObject* copy = pool.GetPooledObjects(label))
                    copy->setActive(true);
        const double next = s.engine.time().time() + 1.0 / 60.0;
        s.tap({-4.0f, 4.0f}, next);
        s.tap({4.0f, 4.0f}, next);
        if (++frame % 10 == 0)
            s.tap(s.notes().front()->gameObject().worldPosition(), next);
        state.ResumeTiming();
        s.engine.step(1.0f / 60.0f);
    }
    bench::addMemcpyReference(state);
}
BENCHMARK(BM_StageFrameWithEightNotes);

struct ErrorStats {
    std::vector<double> ms;
    void add(double seconds) { ms.push_back(std::fabs(seconds) * 1000.0); }
    double mean() const {
        double sum = 0.0;
        for (double v : ms)
            sum += v;
        return ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    }
    double max() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
};

// Plays the stage with frames 8 to 25 ms long and taps every note at a random age.
void measureJudgingError() {
    Stage s;
    game::NoteGenerator& spawner = *s.stage.noteGenerator;
    const double m = spawner.missTime;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> frameTime(0.008f, 0.025f);
    std::uniform_real_distribution<double> aim(0.05, 0.95);

    struct Planned {
        game::NoteHandler* note;
        double shownAt;      // as the note counts it
        double appearedAt;   // the frame it appeared in
        double trueShowTime; // on the game clock
        double tapAt;
        double trueAge;
    };
    std::vector<Planned> planned;
    ErrorStats judged, frameTimed;
    int judgedTaps = 0;

    for (int frame = 0; frame < 20000 && judgedTaps < 600; ++frame) {
        const float dt = frameTime(rng);
        const double frameEnd = s.engine.time().time() + dt;
        std::vector<Planned> landing;
        for (const Planned& p : planned)
            if (p.tapAt <= frameEnd) {
                s.tap(p.note->gameObject().worldPosition(), p.tapAt);
                landing.push_back(p);
            }
        std::erase_if(planned, [&](const Planned& p) { return p.tapAt <= frameEnd; });
        std::vector<std::pair<game::NoteHandler*, double>> before;
        for (game::NoteHandler* note : s.notes())
            before.emplace_back(note, note->shownAt());
        s.engine.step(dt);

        for (const Planned& p : landing) {
            if (p.note->gameObject().activeSelf())
                continue; // another note was in front of it
            ++judgedTaps;
            // The note judges by its age as a float, measured from the moment it counts as shown.
            judged.add(static_cast<double>(static_cast<float>(p.tapAt - p.shownAt)) - p.trueAge);
            frameTimed.add((s.engine.time().time() - p.appearedAt) - p.trueAge);
        }
        for (game::NoteHandler* note : s.notes()) {
            if (std::find(before.begin(), before.end(), std::make_pair(note, note->shownAt())) !=
                before.end())
                continue; // shown before this frame
            // The show time this note stands for, from the spawner's lists, on the song's clock (which
            // starts over when the song loops).
            const double now = s.engine.time().time();
            const double shownSong = s.music->currentTrack()->time() - (now - note->shownAt());
            double best = 1e9;
            for (const auto* list : {&spawner.spawnTimeList, &spawner.loopedSpawnTime})
                for (float show : *list)
                    if (std::fabs(show - shownSong) < std::fabs(best - shownSong))
                        best = show;
            const double trueShow = note->shownAt() + (best - shownSong);
            const double age = aim(rng) * m;
            planned.push_back({note, note->shownAt(), now, trueShow, trueShow + age, age});
        }
    }
    std::printf("judging error over %d taps, frames of 8 to 25 ms:\n", judgedTaps);
    std::printf("  by the tap's timestamp and the note's show time: mean %.5f ms, max %.5f ms\n",
                judged.mean(), judged.max());
    std::printf("  frame-timed, for comparison:                      mean %.2f ms, max %.2f ms\n",
                frameTimed.mean(), frameTimed.max());
}

} // namespace

int main(int argc, char** argv) {
    measureJudgingError();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
