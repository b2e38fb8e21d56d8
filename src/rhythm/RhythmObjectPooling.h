#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

// Keeps inactive copies of the stage's short-lived objects (notes, judgement labels, effects) so that
// showing one never creates an object once enough copies exist. A copy is free while it is not active
// in the scene; whoever deactivates it returns it. Copies are looked up by tag.
class RhythmObjectPooling : public engine::Component {
public:
    // One kind of pooled object.
    struct ObjectPoolItem {
        // The template copied into the pool.
        std::string objectToPool;
        // The tag its copies carry: the key of lookups.
        std::string tag;
        int pooledAmount = 0;
        // A new copy may be made when none with this tag is free.
        bool willGrow = true;
    };

    // Every copy made, in creation order; never shrinks.
    std::vector<engine::GameObject*> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;

    // A free copy with exactly this tag, inactive: the caller places and activates it. nullptr when
    // none is free and no entry with the tag may grow.
    engine::GameObject* GetPooledObjects(std::string_view tag);

    // The pool of the running scene, or nullptr.
    static RhythmObjectPooling* script(engine::Engine& engine);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    class Copy;
    engine::GameObject* makeCopy(const ObjectPoolItem& item);
    void forget(engine::GameObject* copy);
};

} // namespace game
