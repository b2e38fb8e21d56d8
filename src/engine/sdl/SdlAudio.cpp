#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/backend/DecodedClips.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The device's lock, held for a scope.
class DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t device_;
};

} // namespace

std::unique_ptr<AudioBackend> SdlAudio::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("no audio device (") + SDL_GetError() + "): playing silently");
        return std::make_unique<HeadlessAudio>();
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudio::callback;
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the hardware wants, our mixer always runs at one rate.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio->device_ == 0) {
        log.warning(std::string("no audio device (") + SDL_GetError() + "): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<HeadlessAudio>();
    }
    // SDL tells no latency; the buffer it chose is the depth the device holds ahead of the speaker.
    audio->queue_ = Mixer::OutputQueue{kBlockFrames, have.samples};
    log.info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(kSampleRate) +
             " Hz, " + std::to_string(have.samples) + " frames buffered");
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    audio->mixer_.mix(reinterpret_cast<float*>(stream), frames);
    audio->queue_.blockFrames = frames;
    audio->lastBlockAt_ = SDL_GetPerformanceCounter();
}

bool SdlAudio::prepare(AudioClip& clip) {
    return decodedClips::prepare(clip, kSampleRate);
}

VoiceId SdlAudio::openVoice() {
    const DeviceLock lock(device_);
    const VoiceId id = mixer_.openVoice();
    latched_[id] = Latched{};
    return id;
}

void SdlAudio::closeVoice(VoiceId voice) {
    const DeviceLock lock(device_);
    mixer_.closeVoice(voice);
    latched_.erase(voice);
}

void SdlAudio::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) {
    // The file is opened before taking the lock, so the device never waits for the disk.
    std::unique_ptr<OggStream> stream = decodedClips::openStream(clip.get(), kSampleRate, log_);
    latched_[voice] = Latched{stream != nullptr, stream ? from : 0.0};
    const DeviceLock lock(device_);
    mixer_.play(voice, std::move(stream), loop, from);
}

void SdlAudio::stop(VoiceId voice) {
    {
        const DeviceLock lock(device_);
        mixer_.stop(voice);
    }
    if (auto it = latched_.find(voice); it != latched_.end())
        it->second = Latched{};
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
    const DeviceLock lock(device_);
    mixer_.setVolume(voice, volume);
}

bool SdlAudio::playing(VoiceId voice) const {
    const auto it = latched_.find(voice);
    return it != latched_.end() && it->second.playing;
}

double SdlAudio::position(VoiceId voice) const {
    const auto it = latched_.find(voice);
    return it == latched_.end() ? 0.0 : it->second.position;
}

void SdlAudio::playOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    const std::shared_ptr<const PcmSound> sound = decodedClips::oneShotSound(clip.get(), kSampleRate, log_);
    if (!sound)
        return;
    const DeviceLock lock(device_);
    mixer_.playOneShot(sound, volume);
}

void SdlAudio::advance(double) {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const DeviceLock lock(device_);
    const double sinceBlock = now > lastBlockAt_ ? static_cast<double>(now - lastBlockAt_) / frequency : 0.0;
    const double queued = queue_.framesQueued(sinceBlock, kSampleRate);
    for (auto& [voice, view] : latched_) {
        view.playing = mixer_.playing(voice);
        view.position = view.playing ? mixer_.heardPosition(voice, queued) : 0.0;
    }
}

void SdlAudio::setPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    if (!paused) {
        // The device starts over with its buffer full again, not with a long-finished block.
        const DeviceLock lock(device_);
        lastBlockAt_ = SDL_GetPerformanceCounter();
    }
}

} // namespace engine
