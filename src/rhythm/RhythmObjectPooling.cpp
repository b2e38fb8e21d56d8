/*
 * Fills the pool at start and hands out inactive copies by tag, making another only when none is
 * free and the entry may grow. The pool registers itself in the process state, where script()
 * finds it. Pool and copies point at each other, so whichever is destroyed first clears the
 * other's reference.
 */
#include "rhythm/RhythmObjectPooling.h"

#include "engine/Engine.h"
#include "world/ProcessState.h"

namespace game {

// Marks a pooled copy, so that a copy removed by someone else leaves the pool's list with it.
class RhythmObjectPooling::Copy : public engine::Component {
public:
    explicit Copy(RhythmObjectPooling* pool) : pool(pool) {}
    RhythmObjectPooling* pool;

protected:
    void onDestroy() override {
        if (pool)
            pool->forget(&gameObject());
    }
};

RhythmObjectPooling* RhythmObjectPooling::script(engine::Engine& engine) {
    return processState(engine).rhythmObjectPooling.script;
}

void RhythmObjectPooling::onCreate() {
    processState(engine()).rhythmObjectPooling.script = this;
}

void RhythmObjectPooling::onDestroy() {
    auto& values = processState(engine()).rhythmObjectPooling;
    // Another pool may have registered since; its entry must survive this one's end.
    if (values.script == this)
        values.script = nullptr;
    // Copies can outlive the pool, and their onDestroy must not call forget() on it then.
    for (engine::GameObject* copy : pooledObjects)
        copy->getComponent<Copy>()->pool = nullptr;
}

void RhythmObjectPooling::forget(engine::GameObject* copy) {
    std::erase(pooledObjects, copy);
}

void RhythmObjectPooling::onStart() {
    for (const ObjectPoolItem& item : itemsToPool)
        for (int i = 0; i < item.pooledAmount; ++i)
            makeCopy(item);
}

engine::GameObject* RhythmObjectPooling::makeCopy(const ObjectPoolItem& item) {
    engine::GameObject* copy = engine().instantiate(item.objectToPool);
    if (!copy)
        return nullptr;
    // Lookups compare the copy's own tag, so a copy with a different one would never be found
    // under its entry.
    if (copy->tag() != item.tag) {
        engine().log().error("RhythmObjectPooling: template \"" + item.objectToPool +
                             "\" makes objects tagged \"" + copy->tag() + "\", but its pool entry says \"" +
                             item.tag + "\"; the entry's tag is used");
        copy->setTag(item.tag);
    }
    copy->addComponent<Copy>(this);
    copy->setActive(false);
    pooledObjects.push_back(copy);
    return copy;
}

engine::GameObject* RhythmObjectPooling::GetPooledObjects(std::string_view tag) {
    // A copy under an inactive parent also counts as free, since activity is judged in the
    // hierarchy.
    for (engine::GameObject* copy : pooledObjects)
        if (!copy->destroyed() && !copy->activeInHierarchy() && copy->tag() == tag)
            return copy;
    for (const ObjectPoolItem& item : itemsToPool)
        if (item.tag == tag && item.willGrow)
            return makeCopy(item);
    return nullptr;
}

} // namespace game
