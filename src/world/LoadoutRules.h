#pragma once

#include "combat/BattleItemInv.h"

#include <optional>
#include <vector>

namespace game {

struct MoveTemplate;

// What one tap on a loadout entry does. A list holds the slots carried into battle first, then the
// reserve. A carried entry goes to the reserve: into its first gap, else it trades places with the
// reserve's first entry. A reserve entry comes into the carried slots: into their first gap, else it
// trades places with the last one.
class LoadoutRules {
public:
    // The two entries that trade places; the other may be a gap.
    struct Swap {
        int tapped = 0;
        int other = 0;
    };

    // Nothing for a tap on a gap, outside the list, or on a carried entry with no reserve to go to.
    static std::optional<Swap> tap(const std::vector<bool>& filled, int tapped, int slots);

    static bool filled(const MoveTemplate* move) { return move != nullptr; }
    // An item none are left of still holds its slot.
    static bool filled(const BattleItemInv& slot) { return slot.item != nullptr; }

    template <class List> static std::vector<bool> filledEntries(const List& list) {
        std::vector<bool> out;
        out.reserve(list.size());
        for (const auto& entry : list)
            out.push_back(filled(entry));
        return out;
    }
};

} // namespace game
