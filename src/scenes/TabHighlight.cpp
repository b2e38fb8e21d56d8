/*
 * Recolours the tab plates on each update from their pages' own active flags.
 */
#include "scenes/TabHighlight.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"

namespace scenes {

void TabHighlight::onUpdate() {
    for (const Tab& tab : tabs)
        tab.plate->color = tab.page->activeSelf() ? open : closed;
}

} // namespace scenes
