#include "engine/OggInfo.h"

#include <vorbis/vorbisfile.h>

namespace engine {

std::optional<double> oggLengthSeconds(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0)
        return std::nullopt;
    const double length = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (length < 0.0)
        return std::nullopt;
    return length;
}

} // namespace engine
