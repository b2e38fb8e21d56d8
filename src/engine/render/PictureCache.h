#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Milliseconds on the steady clock: what the renderers time their painting by.
inline double steadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pictures made once (shapes, gradients, texts) kept by key, in whatever form a backend draws them
// from (a texture, premultiplied pixels). When the cache grows past its budget, the least recently used
// pictures go (never one used in the frame), a picture that was slow to paint counting as used that
// much later: a large backdrop outlives many small texts.
//
// Picture: movable, `size_t bytes() const`; a picture of 0 bytes is one that could not be made.
template <class Picture> class PictureCache {
public:
    // Milliseconds on any steady clock: what painting a picture cost is read off it.
    using Clock = std::function<double()>;

    struct Entry {
        Picture picture;
        uint64_t lastUsed = 0;
        double paintMs = 0; // what painting it again would cost
    };

    explicit PictureCache(size_t budgetBytes, Clock clock = steadyMilliseconds)
        : budget_(budgetBytes), clock_(std::move(clock)) {}

    // The picture for the key, made when it is not kept yet; nullptr when it cannot be made.
    template <class Make> const Picture* get(const std::string& key, Make&& make) {
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.lastUsed = frame_;
            return &it->second.picture;
        }
        const double start = clock_();
        Picture picture = make();
        const double paintMs = clock_() - start;
        if (picture.bytes() == 0)
            return nullptr;
        bytes_ += picture.bytes();
        auto it = entries_.emplace(key, Entry{std::move(picture), frame_, paintMs}).first;
        return &it->second.picture;
    }

    // Whether the key's picture was drawn (or touched) in this frame.
    bool usedThisFrame(const std::string& key) const {
        const auto it = entries_.find(key);
        return it != entries_.end() && it->second.lastUsed == frame_;
    }
    void erase(const std::string& key) {
        if (const auto it = entries_.find(key); it != entries_.end()) {
            bytes_ -= it->second.picture.bytes();
            entries_.erase(it);
        }
    }

    // Puts a better picture in the place of the key's, when it is kept (one shown from a stand-in while
    // it was being finished); painting it cost paintMs more. False when it is no longer kept.
    bool replace(const std::string& key, Picture picture, double paintMs) {
        const auto it = entries_.find(key);
        if (it == entries_.end() || picture.bytes() == 0)
            return false;
        bytes_ += picture.bytes();
        bytes_ -= it->second.picture.bytes();
        it->second.picture = std::move(picture);
        it->second.paintMs += paintMs;
        return true;
    }

    // Counts the key's picture as used in this frame, when it is kept.
    void touch(const std::string& key) {
        if (auto it = entries_.find(key); it != entries_.end())
            it->second.lastUsed = frame_;
    }

    // Ends a frame: drops the least recently used pictures while over budget (never this frame's).
    void endFrame() {
        if (bytes_ > budget_) {
            std::vector<typename std::unordered_map<std::string, Entry>::iterator> old;
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->second.lastUsed < frame_)
                    old.push_back(it);
            const auto keptUntil = [](const Entry& e) {
                return static_cast<double>(e.lastUsed) + e.paintMs * kFramesPerPaintMs;
            };
            std::sort(old.begin(), old.end(),
                      [&](auto a, auto b) { return keptUntil(a->second) < keptUntil(b->second); });
            for (auto it : old) {
                if (bytes_ <= budget_)
                    break;
                bytes_ -= it->second.picture.bytes();
                entries_.erase(it);
            }
        }
        ++frame_;
    }

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    // Each millisecond a picture took to paint keeps it as long as being used this many frames later: a
    // turn banner (about 15 ms) outlives half a minute of small texts.
    static constexpr double kFramesPerPaintMs = 120.0;

    size_t budget_;
    Clock clock_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
