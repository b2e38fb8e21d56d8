#include "scenes/HideWhileActive.h"

#include "engine/GameObject.h"

namespace scenes {

void HideWhileActive::show(bool visible) {
    for (engine::GameObject* o : hidden)
        if (!o->destroyed()) // the scene may be going
            o->setActive(visible);
}

} // namespace scenes
