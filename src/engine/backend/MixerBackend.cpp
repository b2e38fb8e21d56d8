/*
 * Passes the game's voices on to the mixer and copies back what each is doing. A song whose clip
 * is ready goes through start() into the mixer; one that is not runs on onClock_ until advance()
 * finds its file and hands it over. The game's calls into the mixer are made under OutputLock,
 * while mixBlock() counts on its caller to hold the lock. playing() and position() read only
 * voices_, which advance() refreshes.
 */
#include "engine/backend/MixerBackend.h"

#include "engine/backend/DecodedClips.h"

namespace engine {

// The output's lock, held for a scope.
class MixerBackend::OutputLock {
public:
    explicit OutputLock(MixerBackend& backend) : backend_(backend) { backend_.lockOutput(); }
    ~OutputLock() { backend_.unlockOutput(); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    MixerBackend& backend_;
};

void MixerBackend::mixBlock(float* out, int frames) {
    mixer_.mix(out, frames);
    newestBlockFrames_ = frames;
}

bool MixerBackend::prepare(AudioClip& clip) {
    return decodedClips::prepare(clip, kSampleRate);
}

VoiceId MixerBackend::openVoice() {
    const OutputLock lock(*this);
    const VoiceId id = mixer_.openVoice();
    voices_[id] = Voice{};
    return id;
}

void MixerBackend::closeVoice(VoiceId voice) {
    {
        const OutputLock lock(*this);
        mixer_.closeVoice(voice);
    }
    onClock_.closeVoice(voice);
    voices_.erase(voice);
}

void MixerBackend::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) {
    if (clip && !clipReady(*clip)) {
        {
            // The song played before must fall silent here, as nothing replaces it in the mixer
            // until the new file arrives.
            const OutputLock lock(*this);
            mixer_.stop(voice);
        }
        onClock_.play(voice, clip, loop, from);
        voices_[voice] = Voice{true, from, std::move(clip), loop};
        return;
    }
    onClock_.stop(voice);
    start(voice, clip.get(), loop, from);
}

void MixerBackend::start(VoiceId voice, const AudioClip* clip, bool loop, double from) {
    // The file is opened before taking the lock, so the output never waits for the disk.
    std::unique_ptr<OggStream> stream = decodedClips::openStream(clip, kSampleRate, log_);
    // Written straight away so that playing() and position() answer for the new song before the
    // next advance(); with waitingFor null, the voice now follows the mixer.
    voices_[voice] = Voice{stream != nullptr, stream ? from : 0.0, nullptr, loop};
    const OutputLock lock(*this);
    mixer_.play(voice, std::move(stream), loop, from);
}

void MixerBackend::stop(VoiceId voice) {
    {
        const OutputLock lock(*this);
        mixer_.stop(voice);
    }
    onClock_.stop(voice);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second = Voice{};
}

void MixerBackend::setVolume(VoiceId voice, float volume) {
    const OutputLock lock(*this);
    // Kept on the mixer's voice even while a song waits for its file, so it applies when the song
    // joins.
    mixer_.setVolume(voice, volume);
}

bool MixerBackend::playing(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

double MixerBackend::position(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void MixerBackend::playOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    const std::shared_ptr<const PcmSound> sound = decodedClips::oneShotSound(clip.get(), kSampleRate, log_);
    if (!sound)
        return;
    const OutputLock lock(*this);
    mixer_.playOneShot(sound, volume);
}

void MixerBackend::advance(double dt) {
    onClock_.advance(dt);
    for (auto& [voice, v] : voices_) {
        if (!v.waitingFor)
            continue;
        v.playing = onClock_.playing(voice);
        v.position = onClock_.position(voice);
        if (!v.playing) {
            // The clock says the song is over, so its file is no longer waited for.
            v = Voice{};
        } else if (clipReady(*v.waitingFor)) {
            // Its file is here: the song joins where the clock has got to.
            const std::shared_ptr<const AudioClip> clip = std::move(v.waitingFor);
            onClock_.stop(voice);
            // start() overwrites this same entry, so the local pointer keeps the clip alive, and
            // loop and position go in by value. The key already exists, so the iteration stays
            // valid.
            start(voice, clip.get(), v.loop, v.position);
        }
    }
    // Taken only after the loop above, since start() takes it too. One hold covers the queue
    // length and the positions, so they describe the same moment of the mix.
    const OutputLock lock(*this);
    const double queued =
        Mixer::OutputQueue{newestBlockFrames_, secondsUntilNewestBlockHeard()}.framesQueued(kSampleRate);
    for (auto& [voice, v] : voices_) {
        if (v.waitingFor)
            continue;
        v.playing = mixer_.playing(voice);
        v.position = v.playing ? mixer_.heardPosition(voice, queued) : 0.0;
    }
}

} // namespace engine
