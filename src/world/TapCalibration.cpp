/*
 * Matches each tap to its nearest click and reduces the signed errors to one offset.
 */
#include "world/TapCalibration.h"

#include <algorithm>
#include <cmath>

namespace game {

bool TapCalibration::addTap(double songPosition) {
    std::optional<double> nearest;
    for (const float click : clicks_) {
        const double error = songPosition - click;
        // The sizes are compared but the signed error is kept, so early taps stay negative.
        if (!nearest || std::fabs(error) < std::fabs(*nearest))
            nearest = error;
    }
    if (!nearest || std::fabs(*nearest) > kMaxError)
        return false;
    errors_.push_back(*nearest);
    return true;
}

std::optional<int> TapCalibration::offsetMs() const {
    if (errors_.size() < kMinTaps)
        return std::nullopt;
    std::vector<double> sorted = errors_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Six errors average the third and fourth: 0.020 and 0.030 give 0.025, so 25 ms.
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    return static_cast<int>(std::lround(median * 1000.0));
}

} // namespace game
