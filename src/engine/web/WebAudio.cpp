#include "engine/web/WebAudio.h"

#include "engine/Log.h"
#include "engine/backend/DecodedClips.h"

#include <emscripten.h>

namespace engine {

namespace {

WebAudio* current = nullptr;

// clang-format off
EM_JS(void, openContext, (int rate, int frames), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context)
        return;
    let context;
    try {
        context = new Context({sampleRate: rate, latencyHint: 'interactive'});
    } catch (e) {
        context = new Context();
    }
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (e) => {
        const out = e.outputBuffer;
        const at = Module._downbeat_mix(out.length, e.playbackTime) >> 2;
        const left = out.getChannelData(0), right = out.getChannelData(1);
        for (let i = 0; i < out.length; ++i) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    node.connect(context.destination);
    Module.audioContext = context;
    Module.audioNode = node; // kept, or some browsers collect it and go quiet
    // The sound runs once the player has tapped (browsers allow it to start only from a gesture) and
    // while the game is not held.
    let tapped = false, held = false;
    const apply = () => {
        if (held)
            context.suspend().catch(() => {});
        else if (tapped)
            context.resume().catch(() => {});
    };
    Module.holdAudio = (hold) => {
        tapped = tapped || context.state === 'running'; // a context that ran may run again
        held = hold;
        apply();
    };
    Module.unlockAudio = () => {
        tapped = true;
        apply();
    };
});

EM_JS(void, holdContext, (int held), {
    if (Module.holdAudio)
        Module.holdAudio(held !== 0);
});

// What the speakers play now, on the context's clock.
EM_JS(double, heardTime, (), {
    const context = Module.audioContext;
    if (!context)
        return -1;
    if (context.getOutputTimestamp) {
        const stamp = context.getOutputTimestamp();
        if (stamp.contextTime > 0)
            return stamp.contextTime;
    }
    return Math.max(0, context.currentTime - (context.outputLatency || context.baseLatency || 0));
});

EM_JS(int, contextRate, (), { return Module.audioContext ? Module.audioContext.sampleRate : 0; });
// clang-format on

} // namespace

WebAudio::WebAudio(Log& log, const std::filesystem::path& fetchList)
    : MixerBackend(log), fetched_(log, fetchList) {
    current = this;
    openContext(kSampleRate, kBlockFrames);
    const int rate = contextRate();
    if (rate == 0)
        log_.warning("no WebAudio in this browser: playing silently");
    else if (rate != kSampleRate)
        log_.warning("audio runs at " + std::to_string(rate) + " Hz; songs are pitched for " +
                     std::to_string(kSampleRate));
}

WebAudio::~WebAudio() {
    if (current == this)
        current = nullptr;
}

bool WebAudio::canLoad(const std::filesystem::path& file) const {
    return fetched_.listedLength(file) || MixerBackend::canLoad(file);
}

bool WebAudio::prepare(AudioClip& clip) {
    if (const auto length = fetched_.listedLength(clip.file)) {
        decodedClips::prepare(clip, *length);
        return true;
    }
    return MixerBackend::prepare(clip);
}

void WebAudio::prefetch(const AudioClip& clip) {
    fetched_.want(clip.file);
}

bool WebAudio::clipReady(const AudioClip& clip) {
    return fetched_.want(clip.file);
}

const float* WebAudio::mix(int frames, double playbackTime) {
    block_.resize(static_cast<size_t>(frames) * 2);
    mixBlock(block_.data(), frames);
    blockTime_ = playbackTime;
    return block_.data();
}

void WebAudio::setPaused(bool paused) {
    // A suspended context's clock stands still, and so do the blocks it asks for: the queue's depth
    // reads the same when it runs again, and the song goes on from the frame it was held at.
    holdContext(paused ? 1 : 0);
}

double WebAudio::secondsUntilNewestBlockHeard() {
    // Before the first block (the context waits for the player's first tap) nothing has been mixed.
    return blockTime_ < 0 ? 0.0 : blockTime_ - heardTime();
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const float* downbeat_mix(int frames, double playbackTime) {
    static std::vector<float> silence;
    if (engine::current)
        return engine::current->mix(frames, playbackTime);
    silence.assign(static_cast<size_t>(frames) * 2, 0.0f);
    return silence.data();
}
