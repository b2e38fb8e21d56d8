#pragma once

#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <memory>

namespace game::test {

inline constexpr const char* kRhythmContent = DOWNBEAT_TEST_DATA_DIR "/rhythm";

inline std::unique_ptr<engine::Engine> makeGame(const char* content = kRhythmContent) {
    engine::EngineConfig config;
    config.contentRoot = content;
    config.dataDir = std::filesystem::temp_directory_path() / "downbeat-rhythm-tests";
    return std::make_unique<engine::Engine>(std::make_unique<ProcessState>(), config);
}

// A song of the given length that the headless backend plays without a file behind it.
inline std::shared_ptr<const engine::AudioClip> silentClip(double seconds, const char* name = "test song") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = name;
    clip->length = seconds;
    return clip;
}

} // namespace game::test
