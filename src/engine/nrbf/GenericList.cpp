/*
 * Builds and takes apart the stored form of a .NET list: an object with an item array, a count and
 * a version. `make` derives both the list's class name and the declared type of its array from one
 * element type, so the two agree. `entries` goes the other way and checks the members before
 * giving access to the items.
 */
#include "engine/nrbf/GenericList.h"

namespace engine::nrbf {

namespace {

constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The element type's assembly-qualified name, as it stands inside the list's class name.
std::string qualifiedName(const MemberType& element) {
    switch (element.kind) {
    case BinaryType::Primitive:
        return std::string(systemTypeName(element.primitive)) + ", " + std::string(kSystemLibrary);
    case BinaryType::String:
        return "System.String, " + std::string(kSystemLibrary);
    case BinaryType::Class:
        return element.className + ", " + element.library;
    case BinaryType::SystemClass:
        return element.className + ", " + std::string(kSystemLibrary);
    // Other kinds, arrays among them, are named as plain objects; `itemsType` falls back to an
    // object array in the same way.
    default:
        return "System.Object, " + std::string(kSystemLibrary);
    }
}

// The array's declared type has to match the element: a class `Foo` gives `Foo[]` in the same
// library.
MemberType itemsType(const MemberType& element) {
    switch (element.kind) {
    case BinaryType::Primitive:
        return MemberType::arrayOf(element.primitive);
    case BinaryType::String:
        return {BinaryType::StringArray, {}, {}, {}};
    case BinaryType::Class:
        return MemberType::userClass(element.className + "[]", element.library);
    case BinaryType::SystemClass:
        return MemberType::systemClass(element.className + "[]");
    default:
        return {BinaryType::ObjectArray, {}, {}, {}};
    }
}

} // namespace

ObjectPtr GenericList::make(const MemberType& element, std::vector<Value> items) {
    // Taken first, since the next line moves the items away.
    const auto count = static_cast<int32_t>(items.size());
    auto array = std::make_shared<Array>(Array{element, std::move(items)});
    auto list = std::make_shared<Object>();
    // The outer brackets hold the type arguments, the inner ones keep together a name that has
    // commas of its own.
    list->className = std::string(kListClass) + "[[" + qualifiedName(element) + "]]";
    list->add("_items", itemsType(element), Value(array));
    list->add("_size", MemberType::of(PrimitiveType::Int32), Primitive::int32(count));
    // A list filled by adding each entry has been changed once per entry.
    list->add("_version", MemberType::of(PrimitiveType::Int32), Primitive::int32(count));
    return list;
}

std::optional<std::span<const Value>> GenericList::entries(const Value& value, std::string& error) {
    const Object* list = value.object();
    // Only the start of the name is compared, so lists of any element type pass.
    if (!list || !list->className.starts_with(kListClass)) {
        error = "is not a list";
        return std::nullopt;
    }
    const Member* items = list->member("_items");
    const Member* size = list->member("_size");
    // A null item array is accepted here; it counts as capacity 0 below, so only an empty list can
    // have one.
    if (!items || !size || !size->value.primitive() ||
        size->value.primitive()->type != PrimitiveType::Int32 ||
        !(items->value.isNull() || items->value.array())) {
        error = "is a list without its items or count";
        return std::nullopt;
    }
    const int32_t count = size->value.primitive()->asInt32();
    const Array* array = items->value.array();
    const size_t capacity = array ? array->items.size() : 0;
    // With capacity 4, a count of 3 yields the first three items; 5 and -1 are both refused.
    if (count < 0 || static_cast<size_t>(count) > capacity) {
        error = "is a list whose count " + std::to_string(count) + " exceeds its capacity " +
                std::to_string(capacity);
        return std::nullopt;
    }
    if (!array)
        return std::span<const Value>();
    // This looks into the list's own array, so it holds only while that array lives and keeps its
    // size.
    return std::span<const Value>(array->items.data(), static_cast<size_t>(count));
}

} // namespace engine::nrbf
