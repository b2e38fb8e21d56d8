/*
 * Encodes a stereo buffer to an Ogg Vorbis file and decodes one back. Writing passes chunks of
 * samples through the Vorbis analyser, packs the resulting packets into Ogg pages and writes those
 * to a temporary file that is renamed only on success. Reading accepts only stereo files at the
 * synth's own sample rate, since nothing here resamples or mixes channels.
 */
#include "OggFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace synth {

namespace {

constexpr size_t kChunk = 4096;

// FNV-1a hash of the file name, with the sign bit cleared. Deriving the stream serial from the
// name instead of a random number keeps it the same on each render.
int serialFor(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash & 0x7fffffff);
}

// A short write of either part counts as failure, and the body is not tried after a failed header.
bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

} // namespace

bool writeOgg(const std::string& path, const StereoBuffer& buffer, float quality) {
    // Encoding into a side file means a failure part-way leaves an existing file at `path`
    // untouched.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        std::filesystem::remove(temporary);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "downbeat-synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Uses the final name, not the temporary one, for the serial.
    const std::string name = std::filesystem::path(path).filename().string();
    ogg_stream_init(&stream, serialFor(name));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    bool ok = true;
    ogg_page page;
    // Flushing forces the three header packets out even if a page is not full, so audio data
    // starts on a new page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        ok = ok && writePage(file, page);

    size_t written = 0;
    bool finished = false;
    while (!finished) {
        // For 10000 frames the counts are 4096, 4096, 1808 and then 0, which tells the encoder to
        // finish.
        const size_t count = std::min(kChunk, buffer.frames() - written);
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(buffer.left.begin() + static_cast<long>(written), count, channels[0]);
            std::copy_n(buffer.right.begin() + static_cast<long>(written), count, channels[1]);
            written += count;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count)); // a count of 0 marks the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    // After a failed write `ok` stays false and nothing more is written, but
                    // encoding runs on until the end-of-stream page ends the loop.
                    ok = ok && writePage(file, page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
    }

    // Torn down in reverse order of use: the block before the analyser state, and the info last
    // because the others depend on it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose comes first in the expression so the file is closed even after an earlier failure.
    // Its result matters because buffered data may only fail to reach the disk here.
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok)
        std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        // This may reset `error`, but the result is already decided.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Returns nothing if the file cannot be opened, has another format or fails while decoding; no
// partial audio is returned.
std::optional<StereoBuffer> readOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return std::nullopt;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (!info || info->channels != 2 || info->rate != kSampleRate || total < 0) {
        ov_clear(&vf);
        return std::nullopt;
    }
    StereoBuffer out(static_cast<size_t>(total));
    size_t at = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the number of frames decoded, which may be fewer than asked for; 0 is the end
        // and a negative value an error.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // The second test keeps extra frames from running past the buffer sized from the reported
        // total.
        for (long i = 0; i < got && at < out.frames(); ++i, ++at) {
            out.left[at] = pcm[0][i];
            out.right[at] = pcm[1][i];
        }
    }
    ov_clear(&vf);
    // Drops the unused end if fewer frames were decoded than announced.
    out.resize(at);
    return out;
}

} // namespace synth
