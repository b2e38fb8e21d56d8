#include "engine/OggInfo.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

std::optional<double> oggLengthSeconds(const std::filesystem::path& file) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (!vorbis)
        return std::nullopt;
    const unsigned int samples = stb_vorbis_stream_length_in_samples(vorbis);
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    stb_vorbis_close(vorbis);
    if (samples == 0 || info.sample_rate == 0)
        return std::nullopt;
    return static_cast<double>(samples) / info.sample_rate;
}

} // namespace engine
