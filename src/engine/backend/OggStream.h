#pragma once

#include "engine/backend/PcmSound.h"
#include "engine/backend/SampleSource.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

// An Ogg Vorbis file decoded as it plays (stb_vorbis), a piece at a time, converted to stereo at
// the mixer's rate (linear interpolation when the file has another rate).
class OggStream : public SampleSource {
public:
    static std::unique_ptr<OggStream> open(const std::filesystem::path& file, int outputRate);
    ~OggStream() override;

    int read(float* out, int frames) override;
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override { return length_; }
    int fileRate() const { return fileRate_; }

    // The whole file at once, for short sounds; nullptr when it cannot be read.
    static std::shared_ptr<PcmSound> decodeWhole(const std::filesystem::path& file, int outputRate);

private:
    struct File;
    OggStream(std::unique_ptr<File> file, int outputRate);
    // Decodes more of the file onto the end of the buffer; false at its end.
    bool decodeMore();

    std::unique_ptr<File> file_;
    int outputRate_;
    int fileRate_ = 0;
    int64_t length_ = 0;         // frames at the output rate
    std::vector<float> decoded_; // stereo frames at the file's rate, not yet read
    double readPoint_ = 0.0;     // in frames of decoded_, fractional when converting the rate
    bool ended_ = false;
};

} // namespace engine
