#pragma once

#include "engine/backend/MixerBackend.h"
#include "engine/web/FetchedFiles.h"

#include <filesystem>
#include <vector>

namespace engine {

class Log;

// The page's sound: our mixer feeding a WebAudio script processor. The context says when each block it
// asks for will be heard and what the speakers play now (its output timestamp), so the time until the
// newest block is heard is read off the context's own clock, output latency included. Songs are not
// in the page's first download: each is fetched when the game first wants it (fetchList names them).
class WebAudio : public MixerBackend {
public:
    // Opens the context (suspended until the player first taps, as browsers ask: the page then calls
    // Module.unlockAudio()).
    WebAudio(Log& log, const std::filesystem::path& fetchList);
    ~WebAudio() override;

    bool canLoad(const std::filesystem::path& file) const override;
    bool prepare(AudioClip& clip) override;
    void prefetch(const AudioClip& clip) override;
    // The game is held (the page is hidden): the context is suspended until it goes on.
    void setPaused(bool paused) override;

    // The script processor asks for the next block, to be heard at `playbackTime` on the context's clock.
    const float* mix(int frames, double playbackTime);

protected:
    double secondsUntilNewestBlockHeard() override;
    bool clipReady(const AudioClip& clip) override;

private:
    FetchedFiles fetched_;
    std::vector<float> block_;
    double blockTime_ = -1.0;
};

} // namespace engine
