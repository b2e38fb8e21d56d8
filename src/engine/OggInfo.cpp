#include "engine/OggInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Only the headers are read: the first page names the sample rate, the last page's granule position
// is the stream's length in samples. Opening a decoder for this would unpack the codebooks, the most
// of a song's start-up cost.

constexpr size_t kPageHeader = 27;
// The last page starts within this many bytes of the end (a page is at most 65307 bytes).
constexpr size_t kTailSearch = 65536 + kPageHeader;

uint32_t crcOf(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint64_t le64(const uint8_t* p) {
    return uint64_t{le32(p)} | uint64_t{le32(p + 4)} << 32;
}

// The size of the whole page starting at `at` when it is one whose checksum holds, else 0.
size_t pageAt(std::vector<uint8_t>& bytes, size_t at) {
    if (at + kPageHeader > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0)
        return 0;
    const size_t segments = bytes[at + 26];
    if (at + kPageHeader + segments > bytes.size())
        return 0;
    size_t size = kPageHeader + segments;
    for (size_t i = 0; i < segments; ++i)
        size += bytes[at + kPageHeader + i];
    if (at + size > bytes.size())
        return 0;
    uint8_t stored[4];
    std::memcpy(stored, &bytes[at + 22], 4);
    std::memset(&bytes[at + 22], 0, 4);
    const uint32_t crc = crcOf(&bytes[at], size);
    std::memcpy(&bytes[at + 22], stored, 4);
    return crc == le32(stored) ? size : 0;
}

std::vector<uint8_t> readAt(std::ifstream& in, std::streamoff from, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    return bytes;
}

// The sample rate from the identification header, the first packet of the first page.
uint32_t sampleRate(std::vector<uint8_t>& head) {
    const size_t size = pageAt(head, 0);
    if (size == 0 || (head[5] & 0x02) == 0) // the stream's first page
        return 0;
    const size_t packet = kPageHeader + head[26];
    if (packet + 16 > size || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0 ||
        le32(&head[packet + 7]) != 0 || head[packet + 11] == 0)
        return 0;
    return le32(&head[packet + 12]);
}

} // namespace

std::optional<double> oggLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const auto fileSize = static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0));
    std::vector<uint8_t> head = readAt(in, 0, std::min<size_t>(fileSize, 4096));
    const uint32_t rate = sampleRate(head);
    if (rate == 0)
        return std::nullopt;

    const size_t tailStart = fileSize > kTailSearch ? fileSize - kTailSearch : 0;
    std::vector<uint8_t> tail = readAt(in, static_cast<std::streamoff>(tailStart), fileSize - tailStart);
    // The last whole page with a known position, looked for from the end.
    uint64_t granule = 0;
    for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0;
         at-- > 0 && granule == 0;)
        if (tail[at] == 'O' && pageAt(tail, at) > 0)
            if (const uint64_t position = le64(&tail[at + 6]); position != ~uint64_t{0})
                granule = position;
    if (granule == 0)
        return std::nullopt;
    return static_cast<double>(granule) / rate;
}

} // namespace engine
