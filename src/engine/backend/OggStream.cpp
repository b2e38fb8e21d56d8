/*
 * Decodes a Vorbis file in pieces through stb_vorbis and hands out interleaved stereo at the
 * output rate. Reading takes frames from `decoded_` and asks for another piece when too few are
 * left; seeking throws away what was decoded and starts again with an empty buffer. `readPoint_`
 * counts from the front of `decoded_`, so whatever removes frames there must move it by the same
 * amount. Callers deal in frames at the output rate, while the decoder and the buffer use the
 * file's rate.
 */
#include "engine/backend/OggStream.h"

#include <cmath>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

struct OggStream::File {
    static constexpr int kPiece = 2048; // samples of each channel decoded at a time
    stb_vorbis* vorbis = nullptr;
    // Made once at open: decoding runs on the sound output's thread, where nothing should allocate.
    std::vector<float> samples;
    // These point into `samples`, one per channel, so `samples` must keep its size once they are
    // set.
    std::vector<float*> channels;
    // Also runs when opening failed and there is no decoder to close.
    ~File() {
        if (vorbis)
            stb_vorbis_close(vorbis);
    }
};

std::unique_ptr<OggStream> OggStream::open(const std::filesystem::path& path, int outputRate) {
    auto file = std::make_unique<File>();
    int error = 0;
    file->vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!file->vorbis)
        return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(file->vorbis);
    // Both values are relied on later: the length is divided by the file's rate, and `decodeMore`
    // reads channel 0 without asking.
    if (info.sample_rate == 0 || info.channels <= 0)
        return nullptr;
    // One block for all channels, each in its own stretch: with two channels the second starts at
    // sample 2048.
    file->samples.resize(static_cast<size_t>(info.channels) * File::kPiece);
    for (int c = 0; c < info.channels; ++c)
        file->channels.push_back(file->samples.data() + static_cast<size_t>(c) * File::kPiece);
    return std::unique_ptr<OggStream>(new OggStream(std::move(file), outputRate));
}

OggStream::OggStream(std::unique_ptr<File> file, int outputRate)
    : file_(std::move(file)), outputRate_(outputRate) {
    fileRate_ = static_cast<int>(stb_vorbis_get_info(file_->vorbis).sample_rate);
    const int64_t total = stb_vorbis_stream_length_in_samples(file_->vorbis);
    // 1000 frames at 22050 Hz become 2000 at 44100 Hz. A length the decoder cannot tell is kept as
    // 0.
    length_ = total <= 0
                  ? 0
                  : static_cast<int64_t>(std::floor(static_cast<double>(total) * outputRate_ / fileRate_));
}

// Defined here because the header only declares `File`, and `unique_ptr` needs the whole type to
// delete it.
OggStream::~OggStream() = default;

bool OggStream::decodeMore() {
    // Once set, this holds until a successful `seek`.
    if (ended_)
        return false;
    // Samples rather than whole frames: after a seek the rest of the frame it landed in comes first.
    std::vector<float*>& channels = file_->channels;
    const int count = static_cast<int>(channels.size());
    const int got = stb_vorbis_get_samples_float(file_->vorbis, count, channels.data(), File::kPiece);
    if (got <= 0) { // the end, or a damaged page: either way nothing more to play
        ended_ = true;
        return false;
    }
    const float* left = channels[0];
    // A mono file plays its one channel on both sides; channels after the second are not used.
    const float* right = channels[count > 1 ? 1 : 0];
    decoded_.reserve(decoded_.size() + static_cast<size_t>(got) * 2);
    for (int i = 0; i < got; ++i) {
        decoded_.push_back(left[i]);
        decoded_.push_back(right[i]);
    }
    return true;
}

int OggStream::read(float* out, int frames) {
    // File frames passed for each output frame: 0.5 when a 22050 Hz file plays at 44100 Hz.
    const double step = static_cast<double>(fileRate_) / outputRate_;
    int written = 0;
    while (written < frames) {
        const auto whole = static_cast<size_t>(readPoint_);
        // Interpolating needs the frame after the read point as well.
        const size_t needed = (step == 1.0 ? whole + 1 : whole + 2) * 2;
        if (decoded_.size() < needed && !decodeMore()) {
            if (step != 1.0 && decoded_.size() >= (whole + 1) * 2) { // the very last frame, as it is
                out[written * 2] = decoded_[whole * 2];
                out[written * 2 + 1] = decoded_[whole * 2 + 1];
                ++written;
                readPoint_ += step;
            }
            break;
        }
        // One piece may still be too little, so go round and decode again.
        if (decoded_.size() < needed)
            continue;
        if (step == 1.0) {
            out[written * 2] = decoded_[whole * 2];
            out[written * 2 + 1] = decoded_[whole * 2 + 1];
        } else {
            // At read point 10.25 the result lies a quarter of the way from frame 10 to frame 11.
            const auto t = static_cast<float>(readPoint_ - static_cast<double>(whole));
            for (int c = 0; c < 2; ++c) {
                const float a = decoded_[whole * 2 + c];
                const float b = decoded_[(whole + 1) * 2 + c];
                out[written * 2 + c] = a + (b - a) * t;
            }
        }
        ++written;
        readPoint_ += step;
        // Drop what has been read now and then, so the buffer stays small.
        const auto done = static_cast<size_t>(readPoint_);
        if (done >= 4096) {
            decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<ptrdiff_t>(done * 2));
            // Only whole frames go, so the fraction survives: 4096.5 becomes 0.5.
            readPoint_ -= static_cast<double>(done);
        }
    }
    return written;
}

bool OggStream::seek(int64_t frame) {
    // The decoder wants its own rate: output frame 88200 at 44100 Hz is frame 44100 of a 22050 Hz
    // file.
    const auto fileFrame = static_cast<unsigned int>(static_cast<double>(frame) * fileRate_ / outputRate_);
    if (!stb_vorbis_seek(file_->vorbis, fileFrame))
        return false;
    decoded_.clear();
    readPoint_ = 0.0;
    // Lets a stream that has played to its end be read again.
    ended_ = false;
    return true;
}

std::shared_ptr<PcmSound> OggStream::decodeWhole(const std::filesystem::path& file, int outputRate) {
    auto stream = open(file, outputRate);
    if (!stream)
        return nullptr;
    auto sound = std::make_shared<PcmSound>();
    // The length was rounded down, hence room for one more frame.
    sound->samples.reserve(static_cast<size_t>(stream->lengthFrames()) * 2 + 2);
    float chunk[4096 * 2];
    int got = 0;
    while ((got = stream->read(chunk, 4096)) > 0)
        sound->append(chunk, got);
    return sound;
}

} // namespace engine
