#pragma once

#include "engine/backend/MixerBackend.h"

#include <cstdint>
#include <memory>

namespace engine {

class Log;

// The desktop's sound: one SDL audio device whose callback runs our mixer. Songs stream from their
// Ogg files as they play; one-shots are decoded whole the first time they play. The block the device
// took last begins to be heard once the buffer the device holds ahead of the speaker has played out.
class SdlAudio : public MixerBackend {
public:
    // The device, or when there is none (no sound card, no server: CI) the headless backend, with a
    // diagnostic saying so.
    static std::unique_ptr<AudioBackend> open(Log& log);
    ~SdlAudio() override;

    void setPaused(bool paused) override;

protected:
    double secondsUntilNewestBlockHeard() override;
    void lockOutput() override;
    void unlockOutput() override;

private:
    explicit SdlAudio(Log& log) : MixerBackend(log) {}
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int deviceFrames_ = 0;     // the device's own buffer, ahead of the speaker
    uint64_t lastBlockAt_ = 0; // written by the callback
};

} // namespace engine
