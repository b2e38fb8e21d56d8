#pragma once

#include "engine/nrbf/Value.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::nrbf {

// .NET's generic List<T> as the binary formatter stores it: a system class named after its element type
// whose members are the item array (which may be longer than the list: its spare capacity), the count
// and a version.
class GenericList {
public:
    // A list of `items`, each fitting `element` (String, Object, a primitive, or a class).
    static ObjectPtr make(const MemberType& element, std::vector<Value> items);
    // The entries of a stored list (its first count items), or nothing and `error` set.
    static std::optional<std::span<const Value>> entries(const Value& list, std::string& error);
};

} // namespace engine::nrbf
