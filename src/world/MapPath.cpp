/*
 * Colours each stretch's dots once, at start, from its node's unlocked flag; a stretch without a
 * node counts as locked.
 */
#include "world/MapPath.h"

#include "engine/Widgets.h"
#include "world/WorldNodeHandler.h"

namespace game {

void MapPath::onStart() {
    for (const Stretch& stretch : stretches) {
        const bool open = stretch.to && stretch.to->unlocked;
        for (engine::Sprite* dot : stretch.dots)
            dot->color = open ? openColour : lockedColour;
    }
}

} // namespace game
