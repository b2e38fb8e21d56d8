#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom.
struct Pixmap {
    // The pixels' bytes, R, G, B, A for each pixel in turn. They are kept one word a pixel, so a renderer
    // that keeps its pictures one word a pixel takes the room over and converts the pixels where they lie
    // instead of holding a copy beside them.
    class Bytes {
    public:
        Bytes() = default;
        explicit Bytes(size_t pixels) : words_(pixels, 0u) {}

        uint8_t* data() { return reinterpret_cast<uint8_t*>(words_.data()); }
        const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(words_.data()); }
        size_t size() const { return words_.size() * 4; }
        uint8_t& operator[](size_t i) { return data()[i]; }
        const uint8_t& operator[](size_t i) const { return data()[i]; }
        uint8_t* begin() { return data(); }
        uint8_t* end() { return data() + size(); }
        const uint8_t* begin() const { return data(); }
        const uint8_t* end() const { return data() + size(); }

        // The pixels given up, one word each holding its pixel's four bytes in order.
        std::vector<uint32_t> release() { return std::exchange(words_, {}); }

    private:
        std::vector<uint32_t> words_;
    };

    int width = 0;
    int height = 0;
    Bytes rgba;

    Pixmap() = default;
    Pixmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace engine
