#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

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
    audio->deviceFrames_ = have.samples;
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
    audio->mixBlock(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
    audio->lastBlockAt_ = SDL_GetPerformanceCounter();
}

double SdlAudio::secondsUntilNewestBlockHeard() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double sinceBlock = now > lastBlockAt_ ? static_cast<double>(now - lastBlockAt_) / frequency : 0.0;
    return static_cast<double>(deviceFrames_) / kSampleRate - sinceBlock;
}

void SdlAudio::lockOutput() {
    SDL_LockAudioDevice(device_);
}

void SdlAudio::unlockOutput() {
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    if (!paused) {
        // The device starts over with its buffer full again, not with a long-finished block.
        lockOutput();
        lastBlockAt_ = SDL_GetPerformanceCounter();
        unlockOutput();
    }
}

} // namespace engine
