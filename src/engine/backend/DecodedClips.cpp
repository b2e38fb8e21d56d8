/*
 * Gives a clip its length, then opens its file afresh for each streamed play or decodes it whole
 * once for one-shots. The decoded sound hangs off the clip as an untyped pointer, so
 * oneShotSound() needs one of the prepare() calls to have run first and gives null without it.
 */
#include "engine/backend/DecodedClips.h"

#include "engine/Log.h"

namespace engine::decodedClips {

namespace {

struct ClipData {
    std::shared_ptr<const PcmSound> sound;
    bool unreadable = false;
};

} // namespace

bool prepare(AudioClip& clip, int sampleRate) {
    const auto stream = OggStream::open(clip.file, sampleRate);
    if (!stream)
        return false;
    // 88200 frames at a sampleRate of 44100 make 2.0 seconds.
    clip.length = static_cast<double>(stream->lengthFrames()) / sampleRate;
    clip.backendData = std::make_shared<ClipData>();
    return true;
}

void prepare(AudioClip& clip, double knownLength) {
    clip.length = knownLength;
    clip.backendData = std::make_shared<ClipData>();
}

std::unique_ptr<OggStream> openStream(const AudioClip* clip, int sampleRate, Log& log) {
    if (!clip)
        return nullptr;
    std::unique_ptr<OggStream> stream = OggStream::open(clip->file, sampleRate);
    if (!stream)
        log.error("cannot stream \"" + clip->path + "\"");
    return stream;
}

std::shared_ptr<const PcmSound> oneShotSound(const AudioClip* clip, int sampleRate, Log& log) {
    auto* data = clip ? static_cast<ClipData*>(clip->backendData.get()) : nullptr;
    if (!data || data->unreadable)
        return nullptr;
    if (!data->sound) {
        // Kept on the clip, so later plays share this one copy; a failure sets unreadable, and the
        // check above then returns before decoding or logging again.
        data->sound = OggStream::decodeWhole(clip->file, sampleRate);
        if (!data->sound) {
            data->unreadable = true;
            log.error("cannot decode \"" + clip->path + "\"");
        }
    }
    return data->sound;
}

} // namespace engine::decodedClips
