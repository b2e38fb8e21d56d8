/*
 * Enables the plate in late update exactly when the name has text.
 */
#include "scenes/NamePlate.h"

#include "engine/Widgets.h"

namespace scenes {

void NamePlate::onLateUpdate() {
    if (plate && name)
        plate->setEnabled(!name->text.empty());
}

} // namespace scenes
