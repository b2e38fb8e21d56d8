#pragma once

#include "FixtureTree.h"
#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/NoteHandler.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// The rhythm fixture, laid out once for all the engines of a run: its tests only read it. It has every
// sound effect of the game but "zap".
inline const std::filesystem::path& rhythmContent() {
    static const FixtureTree tree("rhythm", {"SoundFX"}, {"SoundFX/zap.ogg"});
    return tree.content();
}

inline std::unique_ptr<engine::Engine> makeGame(const std::filesystem::path& content = rhythmContent()) {
    static const ScratchDir data("downbeat-rhythm-tests");
    engine::EngineConfig config;
    config.contentRoot = content;
    config.dataDir = data.path();
    return std::make_unique<engine::Engine>(std::make_unique<ProcessState>(), config);
}

// Runs to the frame in which the note reaches `age` seconds and taps it there, stamped at that exact
// moment.
inline void tapAtAge(engine::HeadlessRunner& run, engine::Engine& engine, NoteHandler& note, double age,
                     engine::HeadlessRunner::Pointer pointer = engine::HeadlessRunner::Pointer::Touch) {
    const double when = note.shownAt() + age;
    while (engine.time().time() + run.stepSeconds() < when)
        run.runFrames(1);
    const double offset = engine.time().time() + run.stepSeconds() - when;
    run.tapWorld(note.gameObject().worldPosition(), pointer, offset);
    run.runFrames(1);
}

// A song of the given length that the headless backend plays without a file behind it.
inline std::shared_ptr<const engine::AudioClip> silentClip(double seconds, const char* name = "test song") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = name;
    clip->length = seconds;
    return clip;
}

// Records each one-shot with its volume.
class RecordingAudio : public engine::HeadlessAudio {
public:
    struct Shot {
        std::string path;
        float volume;
        bool operator==(const Shot&) const = default;
    };
    std::vector<Shot>* shots;
    explicit RecordingAudio(std::vector<Shot>& s) : shots(&s) {}
    void playOneShot(std::shared_ptr<const engine::AudioClip> clip, float volume) override {
        shots->push_back({clip->path, volume});
    }
};

} // namespace game::test
