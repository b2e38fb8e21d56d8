/*
 * Files object pointers under their name and their tag, each list sorted by sequence number, so
 * the first match is the front of a list. Both add and remove read the name and tag the object has
 * at that moment; a change between them would make remove search the wrong list and leave the old
 * pointer behind.
 */
#include "engine/ObjectIndex.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
bool madeBefore(const GameObject* a, const GameObject* b) {
    return a->sequence() < b->sequence();
}
} // namespace

void ObjectIndex::insert(Lists& lists, const std::string& key, GameObject& object) {
    std::vector<GameObject*>& list = lists[key];
    // With sequences 3 and 9 listed, 5 goes between them, so a reactivated object regains its old
    // place. Finding the object itself here means it is already listed, and a second add changes
    // nothing.
    const auto at = std::lower_bound(list.begin(), list.end(), &object, madeBefore);
    if (at == list.end() || *at != &object)
        list.insert(at, &object);
}

void ObjectIndex::erase(Lists& lists, const std::string& key, GameObject& object) {
    const auto it = lists.find(key);
    if (it == lists.end())
        return;
    std::vector<GameObject*>& list = it->second;
    const auto at = std::lower_bound(list.begin(), list.end(), &object, madeBefore);
    if (at != list.end() && *at == &object)
        list.erase(at);
    // Dropping emptied lists is what lets firstNamed and firstTagged call front() without a check.
    if (list.empty())
        lists.erase(it);
}

const std::vector<GameObject*>* ObjectIndex::find(const Lists& lists, std::string_view key) {
    const auto it = lists.find(key);
    return it == lists.end() ? nullptr : &it->second;
}

void ObjectIndex::add(GameObject& object) {
    insert(byName_, object.name(), object);
    insert(byTag_, object.tag(), object);
}

void ObjectIndex::remove(GameObject& object) {
    erase(byName_, object.name(), object);
    erase(byTag_, object.tag(), object);
}

void ObjectIndex::clear() {
    byName_.clear();
    byTag_.clear();
}

GameObject* ObjectIndex::firstNamed(std::string_view name) const {
    const auto* list = find(byName_, name);
    return list ? list->front() : nullptr;
}

GameObject* ObjectIndex::firstTagged(std::string_view tag) const {
    const auto* list = find(byTag_, tag);
    return list ? list->front() : nullptr;
}

const std::vector<GameObject*>& ObjectIndex::tagged(std::string_view tag) const {
    // Shared by all misses, so the returned reference outlives the call.
    static const std::vector<GameObject*> none;
    const auto* list = find(byTag_, tag);
    return list ? *list : none;
}

} // namespace engine
