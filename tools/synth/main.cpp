// downbeat-synth: renders the game's songs, beat maps and sound effects from their pattern files.

#include "BeatMap.h"
#include "ContentError.h"
#include "LoopSeam.h"
#include "OggFile.h"
#include "SongList.h"
#include "SongPattern.h"
#include "SongRenderer.h"
#include "SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Moderate Vorbis quality: synthesised music stays clean while the songs stay small.
constexpr float kSongQuality = 0.1f;
constexpr float kEffectQuality = 0.3f;
// The highest sample accepted after decoding, a little under full scale at 1.0.
constexpr float kDecodedPeak = 0.99f;
// From a song quality of 0.1 up to the ceiling of 0.6 this makes eleven tries at most.
constexpr float kLoopQualityStep = 0.05f;
constexpr float kLoopQualityCeiling = 0.6f;

void usage() {
    std::cout << "usage: downbeat-synth build CONTENT_DIR [--only NAME]...\n"
                 "         renders every song of CONTENT_DIR/Songs/songs.json (clip and beat map) and every\n"
                 "         sound effect of CONTENT_DIR/Synth/SoundFX/ (to CONTENT_DIR/SoundFX/NAME.ogg);\n"
                 "         --only limits it to the patterns named NAME (file name without .json)\n"
                 "       downbeat-synth beats PATTERN\n"
                 "         prints the beat map of a song pattern\n";
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps line feeds as written, so a beat map has the same bytes on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw synth::ContentError(path.string() + ": cannot be written");
}

// The larger of both channels' absolute peaks, or 0 for an empty buffer. The right channel must be
// as long as the left.
float peakOf(const synth::StereoBuffer& buffer) {
    float peak = 0;
    for (size_t n = 0; n < buffer.frames(); ++n)
        peak = std::max({peak, std::abs(buffer.left[n]), std::abs(buffer.right[n])});
    return peak;
}

// The codec's decoded peaks can overshoot the rendered ones; a clip that would clip when decoded is
// turned down a little and encoded again.
std::optional<synth::StereoBuffer> writeClipAt(const fs::path& path, synth::StereoBuffer buffer,
                                               float quality) {
    // Encodes at most four times, each try overwriting the last; the fourth result is kept
    // whatever its peak. The buffer is the function's own copy, so the turning down adds up over
    // the tries but never reaches the caller's render.
    for (int attempt = 0;; ++attempt) {
        if (!synth::writeOgg(path.string(), buffer, quality))
            throw synth::ContentError(path.string() + ": cannot be written");
        std::optional<synth::StereoBuffer> decoded = synth::readOgg(path.string());
        // A file that cannot be read back counts as peak 0, which ends the loop and returns an
        // empty result.
        const float peak = decoded ? peakOf(*decoded) : 0.0f;
        if (peak <= kDecodedPeak || attempt == 3)
            return decoded;
        // Aims 2 % below the limit, because encoding again can overshoot again. A decoded peak of
        // 1.1 gives 0.98 * 0.99 / 1.1 = 0.882.
        const float scale = 0.98f * kDecodedPeak / peak;
        for (size_t n = 0; n < buffer.frames(); ++n) {
            buffer.left[n] *= scale;
            buffer.right[n] *= scale;
        }
    }
}

void writeClip(const fs::path& path, const synth::StereoBuffer& buffer, float quality) {
    fs::create_directories(path.parent_path());
    writeClipAt(path, buffer, quality);
}

// The codec codes the two ends of a clip apart, so a seam that is smooth in the render can jump once
// decoded. A looping song is coded at the lowest quality, from its own upward, whose decoded seam
// joins within the song's own step there.
void writeLoop(const fs::path& path, const synth::StereoBuffer& buffer, float quality) {
    fs::create_directories(path.parent_path());
    // Repeated adding of 0.05 can land just above 0.6 in floating point; the small allowance keeps
    // the ceiling itself among the tries.
    for (float q = quality; q <= kLoopQualityCeiling + 1e-4f; q += kLoopQualityStep) {
        // Each quality starts from the untouched render, so volume lost in one try does not carry
        // into the next.
        const std::optional<synth::StereoBuffer> decoded = writeClipAt(path, buffer, q);
        if (decoded && synth::LoopSeam::of(*decoded).joins())
            return;
    }
    // Only a warning: the file from the last try stays in place and the build goes on.
    std::fprintf(stderr, "%s: no quality up to %.1f joins the loop's seam smoothly\n", path.string().c_str(),
                 kLoopQualityCeiling);
}

std::string kilobytes(const fs::path& path) {
    // Rounds to the nearest kilobyte: 1500 bytes give 1 and 1600 give 2. The file must already
    // exist.
    return std::to_string((fs::file_size(path) + 512) / 1024) + " KB";
}

// Renders everything; returns the number of problems found (songs are written even then).
int build(const fs::path& content, const std::set<std::string>& only) {
    int problems = 0;
    // One set of names serves songs and sound effects alike, matched against the pattern's file
    // name without its extension. An empty set means everything.
    auto wanted = [&](const fs::path& pattern) {
        return only.empty() || only.count(pattern.stem().string());
    };

    for (const synth::SongEntry& song : synth::readSongList(content.string())) {
        const fs::path pattern = content / song.pattern;
        if (!wanted(pattern))
            continue;
        const synth::Score score = synth::readSongPatternFile(pattern.string());
        // The beats are checked before the render, so a pattern that breaks a beat rule throws
        // before anything of that song is written.
        const std::vector<double> beats = synth::beatTimes(score);
        writeText(content / song.beatMap, synth::formatBeatMap(beats));
        const synth::StereoBuffer clip = synth::renderSong(score, song.loop);
        if (song.loop)
            writeLoop(content / song.clip, clip, kSongQuality);
        else
            writeClip(content / song.clip, clip, kSongQuality);
        std::printf("song %2d  %-28s %6.1f s  %4zu beats  %s\n", song.index, song.songName.c_str(),
                    score.length, beats.size(), kilobytes(content / song.clip).c_str());
        // The count in the song list is kept by hand beside the pattern. A mismatch is counted
        // rather than thrown, so the remaining songs are still built and the exit code tells of
        // it.
        if (static_cast<size_t>(song.beatCount) != beats.size()) {
            std::fprintf(stderr,
                         "songs.json: song %d: hitTimeStampCount is %d but the beat map has %zu beats\n",
                         song.index, song.beatCount, beats.size());
            ++problems;
        }
    }

    const fs::path effects = content / "Synth" / "SoundFX";
    if (fs::is_directory(effects)) {
        std::vector<fs::path> patterns;
        for (const auto& entry : fs::directory_iterator(effects)) {
            if (entry.path().extension() == ".json")
                patterns.push_back(entry.path());
        }
        // A directory is listed in no fixed order; sorting makes the build order and its printed
        // lines repeatable.
        std::sort(patterns.begin(), patterns.end());
        for (const fs::path& pattern : patterns) {
            if (!wanted(pattern))
                continue;
            const synth::StereoBuffer sound =
                synth::renderSoundEffect(synth::readSoundEffectFile(pattern.string()));
            // A pattern hit.json becomes SoundFX/hit.ogg, outside the directory the patterns are
            // read from.
            const fs::path clip = content / "SoundFX" / (pattern.stem().string() + ".ogg");
            writeClip(clip, sound, kEffectQuality);
            std::printf("sound    %-28s %6.2f s  %s\n", pattern.stem().string().c_str(),
                        static_cast<double>(sound.frames()) / synth::kSampleRate, kilobytes(clip).c_str());
        }
    }
    return problems;
}

} // namespace

// Exit codes: 0 for success, 1 for a content error or a build with problems, 2 for a command line
// that is not understood.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "build") {
            std::set<std::string> only;
            for (size_t i = 2; i < args.size(); ++i) {
                // After the directory only pairs of --only and a name are accepted. A trailing
                // --only with no name shows the usage and builds nothing.
                if (args[i] != "--only" || i + 1 == args.size()) {
                    usage();
                    return 2;
                }
                // Steps onto the name here; the loop's own increment then moves to the next
                // option.
                only.insert(args[++i]);
            }
            return build(args[1], only) == 0 ? 0 : 1;
        }
        if (args.size() == 2 && args[0] == "beats") {
            std::cout << synth::formatBeatMap(synth::beatTimes(synth::readSongPatternFile(args[1])));
            return 0;
        }
        usage();
        // Usage that was asked for is a success, while usage shown for a wrong call is not.
        return args.size() == 1 && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;
    } catch (const synth::ContentError& error) {
        std::cerr << "downbeat-synth: " << error.what() << "\n";
        return 1;
    }
}
