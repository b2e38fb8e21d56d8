#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// The active objects by name and by tag, each list in the order the objects were made, so a lookup
// needs no walk over every object. The engine keeps it up to date as objects are made, renamed,
// re-tagged, activated, deactivated and removed.
class ObjectIndex {
public:
    // An object that becomes active (or is made active); remove() before it is renamed or re-tagged
    // and add() again after.
    void add(GameObject& object);
    void remove(GameObject& object);
    void clear();

    // The first listed object, in the order they were made.
    GameObject* firstNamed(std::string_view name) const;
    GameObject* firstTagged(std::string_view tag) const;
    const std::vector<GameObject*>& tagged(std::string_view tag) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Lists = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;

    static void insert(Lists& lists, const std::string& key, GameObject& object);
    static void erase(Lists& lists, const std::string& key, GameObject& object);
    static const std::vector<GameObject*>* find(const Lists& lists, std::string_view key);

    Lists byName_, byTag_;
};

} // namespace engine
