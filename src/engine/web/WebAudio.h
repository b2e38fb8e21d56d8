#pragma once

#include "engine/backend/MixerBackend.h"

#include <vector>

namespace engine {

class Log;

// The page's sound: our mixer feeding a WebAudio script processor. The context says when each block it
// asks for will be heard and what the speakers play now (its output timestamp), so the time until the
// newest block is heard is read off the context's own clock, output latency included.
class WebAudio : public MixerBackend {
public:
    // Opens the context (suspended until the player first taps, as browsers ask).
    explicit WebAudio(Log& log);
    ~WebAudio() override;

    // The script processor asks for the next block, to be heard at `playbackTime` on the context's clock.
    const float* mix(int frames, double playbackTime);

protected:
    double secondsUntilNewestBlockHeard() override;

private:
    std::vector<float> block_;
    double blockTime_ = -1.0;
};

} // namespace engine
