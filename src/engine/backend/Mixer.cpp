/*
 * Adds the playing voices and one-shots into one block at a time and works out which moment of a
 * voice's source is being heard. mix() advances a running count of mixed frames; play() and each
 * loop leave an anchor pairing that count with a source frame. heardPosition() subtracts the
 * frames still queued and measures from the newest anchor already reached. A voice keeps its id
 * and volume from one source to the next, while one-shots are erased once played through.
 */
#include "engine/backend/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Mixer::openVoice() {
    voices_[nextVoice_] = Voice{};
    return nextVoice_++;
}

void Mixer::play(int voice, std::unique_ptr<SampleSource> source, bool loop, double from) {
    Voice& v = voices_[voice];
    // What the voice played before is still heard until the queue has played it out.
    if (!v.playing)
        v.anchors.clear();
    v.source = std::move(source);
    v.loop = loop;
    v.playing = v.source != nullptr;
    v.frame = 0;
    // The new source starts at the set volume at once; only changes made while it plays are
    // ramped.
    v.gain = v.volume;
    if (!v.playing) {
        v.anchors.clear();
        return;
    }
    const auto start = static_cast<int64_t>(std::llround(std::max(from, 0.0) * rate_));
    // With a start at or past the end, or a failed seek, the voice counts from frame 0.
    if (start > 0 && start < v.source->lengthFrames() && v.source->seek(start))
        v.frame = start;
    anchor(v, framesMixed_, v.frame);
}

void Mixer::anchor(Voice& voice, int64_t mixFrame, int64_t sourceFrame) {
    // A few are plenty: loops are seconds apart, far longer than any output queue.
    constexpr size_t kKept = 8;
    voice.anchors.push_back(Anchor{mixFrame, sourceFrame});
    if (voice.anchors.size() > kKept)
        voice.anchors.pop_front();
}

double Mixer::OutputQueue::framesQueued(int sampleRate) const {
    // With 1024 frames in the block and 0.01 s to go at 44100 Hz, 1024 + 441 = 1465 are queued;
    // 0.01 s after it began, 583.
    return std::max(static_cast<double>(newestBlockFrames) + secondsUntilHeard * sampleRate, 0.0);
}

double Mixer::heardPosition(int voice, double framesQueued) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing || it->second.anchors.empty())
        return 0.0;
    const std::deque<Anchor>& anchors = it->second.anchors;
    const double heard = static_cast<double>(framesMixed_) - framesQueued;
    // Searched from the newest back. With anchors at mix frames 0 and 44100, a heard frame of
    // 40000 still falls under the first, so the old position runs on until the loop itself is
    // heard.
    auto at = std::find_if(anchors.rbegin(), anchors.rend(),
                           [heard](const Anchor& a) { return static_cast<double>(a.mixFrame) <= heard; });
    if (at == anchors.rend())
        return static_cast<double>(anchors.front().sourceFrame) / rate_;
    return (static_cast<double>(at->sourceFrame) + heard - static_cast<double>(at->mixFrame)) / rate_;
}

void Mixer::stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.playing = false;
        it->second.frame = 0;
        it->second.source.reset();
        it->second.anchors.clear();
    }
}

void Mixer::setVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::playing(int voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

int64_t Mixer::framesPlayed(int voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.frame;
}

void Mixer::playOneShot(std::shared_ptr<const PcmSound> sound, float volume) {
    if (!sound || sound->frames() == 0)
        return;
    if (oneShots_.size() >= kMaxOneShots)
        oneShots_.erase(oneShots_.begin());
    oneShots_.push_back(OneShot{std::move(sound), 0, std::clamp(volume, 0.0f, 1.0f)});
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    scratch_.resize(static_cast<size_t>(frames) * 2);
    const float from = v.gain;
    const float to = v.volume;
    int done = 0;
    bool emptyRound = false; // a source that gives nothing even from its start must not spin here
    while (done < frames && v.playing) {
        const int got = v.source->read(scratch_.data(), frames - done);
        for (int i = 0; i < got; ++i) {
            // The ramp spans the whole block even when the source loops inside it: going from 0 to
            // 1 over 1024 frames, frame 512 gets 0.5.
            const float g = from + (to - from) * static_cast<float>(done + i) / static_cast<float>(frames);
            out[(done + i) * 2] += scratch_[i * 2] * g;
            out[(done + i) * 2 + 1] += scratch_[i * 2 + 1] * g;
        }
        done += got;
        v.frame += got;
        if (done < frames) {
            // The end of the source: round again, or the voice is done.
            const bool again = v.loop && !(got == 0 && emptyRound) && v.source->seek(0);
            // One empty read may just mean the last block ended exactly at the source's end, so a
            // looping source is rewound; a second in a row ends the voice.
            emptyRound = got == 0;
            v.frame = 0;
            if (again) {
                // framesMixed_ moves only later in mix(), so the frames already done in this block
                // are added.
                anchor(v, framesMixed_ + done, 0);
            } else {
                v.playing = false;
                v.source.reset();
                v.anchors.clear();
            }
        }
    }
    v.gain = to;
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (auto& [id, voice] : voices_)
        if (voice.playing)
            mixVoice(voice, out, frames);
    for (OneShot& shot : oneShots_) {
        const int64_t n = std::min<int64_t>(frames, shot.sound->frames() - shot.cursor);
        const int16_t* in = shot.sound->samples.data() + shot.cursor * 2;
        const float scale = shot.volume / PcmSound::kFullScale;
        for (int64_t i = 0; i < n * 2; ++i)
            out[i] += static_cast<float>(in[i]) * scale;
        shot.cursor += n;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.cursor >= s.sound->frames(); });
    framesMixed_ += frames;
    // Loud moments are bent softly under full scale instead of being cut off hard.
    constexpr float kKnee = 0.75f;
    // A level of 1.0 becomes 0.75 + 0.25 * tanh(1), about 0.94; levels up to 0.75 pass unchanged.
    for (int64_t i = 0; i < static_cast<int64_t>(frames) * 2; ++i) {
        const float level = std::fabs(out[i]);
        if (level > kKnee)
            out[i] =
                std::copysign(kKnee + (1.0f - kKnee) * std::tanh((level - kKnee) / (1.0f - kKnee)), out[i]);
    }
}

} // namespace engine
