#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace game {

// The player taps along to a steady click; each tap's error is how far it fell from the nearest click,
// in seconds of song position (positive: late). The audio offset is the median error, which one stray
// tap cannot pull away.
class TapCalibration {
public:
    // Taps further than this from every click were not meant for one.
    static constexpr double kMaxError = 0.3;
    static constexpr size_t kMinTaps = 6;

    explicit TapCalibration(std::vector<float> clicks) : clicks_(std::move(clicks)) {}

    // A tap at this song position. False when no click is near enough for it to count.
    bool addTap(double songPosition);
    size_t taps() const { return errors_.size(); }
    // The median error in whole milliseconds, once there are enough taps.
    std::optional<int> offsetMs() const;

private:
    std::vector<float> clicks_;
    std::vector<double> errors_;
};

} // namespace game
