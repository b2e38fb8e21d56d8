/*
 * Finds and caches sound clips and plays them through a backend that can be exchanged. Audio holds
 * the clip cache and the music and effects volumes, while an AudioSource opens one voice when it
 * first plays and controls it by its id, with 0 meaning no voice yet. The headless backend makes
 * no sound: it keeps each voice as a record whose position moves only in advance().
 */
#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/OggInfo.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioBackend::canLoad(const std::filesystem::path& file) const {
    // The error_code overload keeps a file system error from throwing; such a file just counts as
    // not loadable.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool HeadlessAudio::prepare(AudioClip& clip) {
    const auto length = oggLengthSeconds(clip.file);
    if (!length)
        return false;
    clip.length = *length;
    return true;
}

VoiceId HeadlessAudio::openVoice() {
    voices_[next_] = Voice{};
    return next_++;
}

// Indexing creates the record if the id is unknown, whereas the other methods ignore unknown ids.
// A null clip leaves the voice not playing.
void HeadlessAudio::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) {
    auto& v = voices_[voice];
    v.clip = std::move(clip);
    v.loop = loop;
    v.playing = v.clip != nullptr;
    v.position = from;
}

void HeadlessAudio::stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.playing = false;
        it->second.position = 0.0;
    }
}

void HeadlessAudio::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

bool HeadlessAudio::playing(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

double HeadlessAudio::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void HeadlessAudio::playOneShot(std::shared_ptr<const AudioClip> clip, float) {
    if (clip)
        oneShots_.push_back(clip->path);
}

void HeadlessAudio::advance(double dt) {
    for (auto& [id, v] : voices_) {
        if (!v.playing || !v.clip)
            continue;
        v.position += dt;
        const double length = v.clip->length;
        if (v.position < length)
            continue;
        // A loop keeps what ran past the end: at 1.9 s of a 2 s clip, a step of 0.3 s leads to 0.2
        // s. A clip of length 0 has to stop instead, since fmod by 0 gives NaN.
        if (v.loop && length > 0.0) {
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

Audio::Audio(Log& log, Resources& resources, std::unique_ptr<AudioBackend> backend)
    : log_(log), resources_(resources), backend_(std::move(backend)) {}
Audio::~Audio() = default;

// Clips were prepared by the old backend and voice ids belong to it, so both tables are emptied.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    clips_.clear();
    voiceVolumes_.clear();
}

// Tries the path as given, then with .ogg and .wav, and settles on the first file the backend can
// load. If that one cannot be prepared, the other extensions are not tried. A failure is cached as
// null, so asking again is cheap and does not log the error again.
std::shared_ptr<const AudioClip> Audio::clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end())
        return it->second;
    std::shared_ptr<AudioClip> loaded;
    bool found = false;
    for (const char* extension : {"", ".ogg", ".wav"}) {
        const std::string candidate = std::string(path) + extension;
        const auto file = resources_.resolve(candidate);
        if (!file || !backend_->canLoad(*file))
            continue;
        found = true;
        loaded = std::make_shared<AudioClip>();
        loaded->path = std::string(path);
        loaded->file = *file;
        if (!backend_->prepare(*loaded)) {
            log_.error("unreadable audio clip: \"" + candidate + "\"");
            loaded = nullptr;
        }
        break;
    }
    if (!found)
        log_.error("missing audio clip: \"" + std::string(path) + "\"");
    clips_[std::string(path)] = loaded;
    return loaded;
}

// The effects volume is applied once, at the start; a later setEffectsVolume() does not reach this
// sound.
void Audio::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (clip)
        backend_->playOneShot(clip, volume * effectsVolume_);
}

// voiceVolumes_ holds each voice's own volume without the music factor, so nothing is lost at 0: a
// voice at 0.5 plays at 0 with the music at 0 and returns to 0.5 with the music at 1.
void Audio::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    for (const auto& [voice, own] : voiceVolumes_)
        backend_->setVolume(voice, own * musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
}

void Audio::setVoiceVolume(VoiceId voice, float volume) {
    voiceVolumes_[voice] = volume;
    backend_->setVolume(voice, volume * musicVolume_);
}

AudioSource::~AudioSource() = default;

VoiceId AudioSource::voice() {
    if (!voice_)
        voice_ = engine().audio().backend().openVoice();
    return voice_;
}

void AudioSource::play() {
    if (!clip)
        return;
    Audio& audio = engine().audio();
    // The volume is set before playback starts, so the first sound is already at the right level.
    audio.setVoiceVolume(voice(), volume_);
    audio.backend().play(voice(), clip, loop, startAt_);
    // A start position serves one play(); the next one begins at 0 again.
    startAt_ = 0.0;
}

void AudioSource::prefetch() {
    if (clip)
        engine().audio().backend().prefetch(*clip);
}

void AudioSource::stop() {
    if (voice_)
        engine().audio().backend().stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ && engine().audio().backend().playing(voice_);
}

double AudioSource::time() const {
    return voice_ ? engine().audio().backend().position(voice_) : 0.0;
}

// A playing source is restarted at the new position; otherwise the position waits for the next
// play(). Negative values count as 0.
void AudioSource::setTime(double seconds) {
    startAt_ = std::max(seconds, 0.0);
    if (isPlaying())
        play();
}

void AudioSource::setVolume(float v) {
    volume_ = clamp01(v);
    if (voice_)
        engine().audio().setVoiceVolume(voice_, volume_);
}

// Clearing the id at the end keeps later calls such as stop() or time() away from the closed
// voice.
void AudioSource::onDestroy() {
    if (voice_) {
        engine().audio().forgetVoice(voice_);
        engine().audio().backend().closeVoice(voice_);
    }
    voice_ = 0;
}

} // namespace engine
