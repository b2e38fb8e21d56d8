#include "world/LoadoutRules.h"

#include <algorithm>

namespace game {

namespace {

// The first entry with from <= index < to that is filled (or a gap), if any.
std::optional<int> first(const std::vector<bool>& filled, int from, int to, bool wantFilled) {
    for (int i = from; i < to; ++i)
        if (filled[static_cast<size_t>(i)] == wantFilled)
            return i;
    return std::nullopt;
}

} // namespace

std::optional<LoadoutRules::Swap> LoadoutRules::tap(const std::vector<bool>& filled, int tapped, int slots) {
    const int size = static_cast<int>(filled.size());
    if (tapped < 0 || tapped >= size || !filled[static_cast<size_t>(tapped)])
        return std::nullopt;
    const int carried = std::min(slots, size);
    if (tapped < carried) {
        const auto other = first(filled, carried, size, false);
        if (other)
            return Swap{tapped, *other};
        if (carried < size) // a full reserve
            return Swap{tapped, carried};
        return std::nullopt;
    }
    return Swap{tapped, first(filled, 0, carried, false).value_or(carried - 1)};
}

} // namespace game
