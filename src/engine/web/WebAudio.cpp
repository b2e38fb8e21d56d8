#include "engine/web/WebAudio.h"

#include "engine/Log.h"
#include "engine/backend/DecodedClips.h"

#include <algorithm>
#include <emscripten.h>

namespace engine {

namespace {

WebAudio* current = nullptr;

// clang-format off
EM_JS(void, openContext, (int rate, int frames), {
    const Context = window.AudioContext || window.webkitAudioContext;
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

WebAudio::WebAudio(Log& log) : log_(log), mixer_(kSampleRate) {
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

const float* WebAudio::mix(int frames, double playbackTime) {
    for (auto& [voice, view] : latched_)
        view.blockStart = mixer_.framesPlayed(voice);
    blockTime_ = playbackTime;
    block_.resize(static_cast<size_t>(frames) * 2);
    mixer_.mix(block_.data(), frames);
    return block_.data();
}

bool WebAudio::prepare(AudioClip& clip) {
    return decodedClips::prepare(clip, kSampleRate);
}

VoiceId WebAudio::openVoice() {
    const VoiceId id = mixer_.openVoice();
    latched_[id] = Latched{};
    return id;
}

void WebAudio::closeVoice(VoiceId voice) {
    mixer_.closeVoice(voice);
    latched_.erase(voice);
}

void WebAudio::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) {
    std::unique_ptr<OggStream> stream = decodedClips::openStream(clip.get(), kSampleRate, log_);
    latched_[voice] =
        Latched{stream != nullptr, stream ? from : 0.0, clip ? clip->length : 0.0, from, heardTime(), 0};
    mixer_.play(voice, std::move(stream), loop, from);
}

void WebAudio::stop(VoiceId voice) {
    mixer_.stop(voice);
    if (auto it = latched_.find(voice); it != latched_.end())
        it->second = Latched{};
}

void WebAudio::setVolume(VoiceId voice, float volume) {
    mixer_.setVolume(voice, volume);
}

bool WebAudio::playing(VoiceId voice) const {
    const auto it = latched_.find(voice);
    return it != latched_.end() && it->second.playing;
}

double WebAudio::position(VoiceId voice) const {
    const auto it = latched_.find(voice);
    return it == latched_.end() ? 0.0 : it->second.position;
}

void WebAudio::playOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    const std::shared_ptr<const PcmSound> sound = decodedClips::oneShotSound(clip.get(), kSampleRate, log_);
    if (!sound)
        return;
    mixer_.playOneShot(sound, volume);
}

void WebAudio::advance(double) {
    const double now = heardTime();
    const double block = static_cast<double>(kBlockFrames) / kSampleRate;
    for (auto& [voice, view] : latched_) {
        view.playing = mixer_.playing(voice);
        if (!view.playing) {
            view.position = 0.0;
            continue;
        }
        double position = view.from;
        if (blockTime_ >= 0 && blockTime_ >= view.startedAt) {
            // The newest block starts at blockStart and is heard from blockTime_ on; the speakers are
            // that far before (still in earlier blocks) or after its start.
            const double into = std::min(now - blockTime_, block);
            position = static_cast<double>(view.blockStart) / kSampleRate + into;
            position = std::clamp(position, 0.0, mixer_.position(voice));
        }
        if (view.length > 0.0)
            position = std::min(position, view.length);
        view.position = position;
    }
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const float* downbeat_mix(int frames, double playbackTime) {
    static std::vector<float> silence;
    if (engine::current)
        return engine::current->mix(frames, playbackTime);
    silence.assign(static_cast<size_t>(frames) * 2, 0.0f);
    return silence.data();
}
