/*
 * Loads the player's settings from JSON, brings them into range, writes them back and hands the
 * volumes to the audio engine. Loading has no failure result: a missing, unreadable or malformed
 * file gives the defaults, and whatever was read goes through clamped() before it is returned.
 * loadPlayerSettings stores the result in the process state, where the settings menu later edits
 * it.
 */
#include "world/Settings.h"

#include "combat/RecordReader.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

Settings Settings::clamped() const {
    Settings s = *this;
    // std::clamp would let a NaN through, since comparisons with it are false, so non-finite
    // volumes are caught first. They take the default, not the nearer limit: 1.4 becomes 1, but
    // infinity becomes 0.8.
    s.musicVolume = std::isfinite(musicVolume) ? std::clamp(musicVolume, 0.0f, 1.0f) : Settings{}.musicVolume;
    s.effectsVolume =
        std::isfinite(effectsVolume) ? std::clamp(effectsVolume, 0.0f, 1.0f) : Settings{}.effectsVolume;
    s.audioOffsetMs = std::clamp(audioOffsetMs, -kMaxAudioOffsetMs, kMaxAudioOffsetMs);
    return s;
}

Settings Settings::load(engine::Engine& engine) {
    engine::Log& log = engine.log();
    const std::string where = engine.storage().pathOf(kFile).string();
    if (!engine.storage().exists(kFile)) {
        log.info("settings: no \"" + where + "\" yet, using the defaults");
        return {};
    }
    const engine::FileContents file = engine.storage().read(kFile);
    if (!file) {
        log.warning("settings: cannot read \"" + where + "\" (" + file.error + "), using the defaults");
        return {};
    }
    // The final false turns exceptions off: malformed text gives a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(*file.bytes, nullptr, false);
    if (document.is_discarded()) {
        log.warning("settings: \"" + where + "\" is not JSON, using the defaults");
        return {};
    }
    // Each readable field is kept; a bad one keeps its default and is named in the log.
    Settings s;
    RecordReader reader(where, log);
    if (const auto root = reader.root(document)) {
        reader.read(*root, "musicVolume", s.musicVolume);
        reader.read(*root, "effectsVolume", s.effectsVolume);
        reader.read(*root, "audioOffsetMs", s.audioOffsetMs);
        reader.warnUnread(*root);
    }
    if (!reader.ok())
        log.warning("settings: \"" + where + "\" is damaged, its unreadable values are the defaults");
    // The comparison covers all three fields, so one value moved by clamping is enough to warn.
    if (s.clamped() != s)
        log.warning("settings: \"" + where + "\" holds values out of range, held to their limits");
    return s.clamped();
}

std::string Settings::toJson() const {
    // ordered_json writes the keys in the order they are inserted here; plain json would sort
    // them.
    nlohmann::ordered_json j;
    j["musicVolume"] = musicVolume;
    j["effectsVolume"] = effectsVolume;
    j["audioOffsetMs"] = audioOffsetMs;
    return j.dump(2) + "\n";
}

bool Settings::save(engine::Engine& engine) const {
    return engine.storage().writeAtomic(kFile, toJson());
}

void Settings::applyTo(engine::Audio& audio) const {
    audio.setMusicVolume(musicVolume);
    audio.setEffectsVolume(effectsVolume);
}

void loadPlayerSettings(engine::Engine& engine) {
    Settings& settings = processState(engine).settings;
    settings = Settings::load(engine);
    settings.applyTo(engine.audio());
}

} // namespace game
