#pragma once

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

inline constexpr const char* kRhythmContent = DOWNBEAT_TEST_DATA_DIR "/rhythm";

inline std::unique_ptr<engine::Engine> makeGame(const char* content = kRhythmContent) {
    static const ScratchDir data("downbeat-rhythm-tests");
    engine::EngineConfig config;
    config.contentRoot = content;
    config.dataDir = data.path();
    return std::make_unique<engine::Engine>(std::make_unique<ProcessState>(), config);
}

// A song of the given length that the headless backend plays without a file behind it.
inline std::shared_ptr<const engine::AudioClip> silentClip(double seconds, const char* name = "test song") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = name;
    clip->length = seconds;
    return clip;
}

// Takes any file for a clip (the fixture's sound files are empty) and records each one-shot with its
// volume.
class RecordingAudio : public engine::HeadlessAudio {
public:
    struct Shot {
        std::string path;
        float volume;
        bool operator==(const Shot&) const = default;
    };
    std::vector<Shot>* shots;
    explicit RecordingAudio(std::vector<Shot>& s) : shots(&s) {}
    bool prepare(engine::AudioClip& clip) override {
        clip.length = 1.0;
        return true;
    }
    void playOneShot(std::shared_ptr<const engine::AudioClip> clip, float volume) override {
        shots->push_back({clip->path, volume});
    }
};

} // namespace game::test
