#pragma once

#include "engine/Audio.h"
#include "engine/backend/OggStream.h"
#include "engine/backend/PcmSound.h"

#include <memory>

namespace engine {

class Log;

// What every sound backend keeps of a clip, at the mixer's rate: its length, read when it is prepared,
// a stream for each time it plays as a song, and its sound decoded whole the first time it plays as a
// one-shot (a file that cannot be decoded is reported once and then left silent).
namespace decodedClips {

bool prepare(AudioClip& clip, int sampleRate);
// A clip whose file comes later (the page fetches it when it is wanted), its length known beforehand.
void prepare(AudioClip& clip, double knownLength);
// Null, with a diagnostic, when the clip's file cannot be streamed; null without one when there is no clip.
std::unique_ptr<OggStream> openStream(const AudioClip* clip, int sampleRate, Log& log);
std::shared_ptr<const PcmSound> oneShotSound(const AudioClip* clip, int sampleRate, Log& log);

} // namespace decodedClips
} // namespace engine
