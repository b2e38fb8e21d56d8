#pragma once

#include "StereoBuffer.h"

#include <optional>
#include <string>

namespace synth {

// Encodes the buffer as Ogg Vorbis at 44.1 kHz stereo. `quality` is Vorbis's -0.1..1 scale. The
// stream serial number comes from the file name, so the same song always gives the same bytes.
// Returns false (and leaves no file) when the file cannot be written.
bool writeOgg(const std::string& path, const StereoBuffer& buffer, float quality);

// Decodes a whole Ogg Vorbis file; nothing when it is missing or not 44.1 kHz stereo Vorbis.
std::optional<StereoBuffer> readOgg(const std::string& path);

} // namespace synth
