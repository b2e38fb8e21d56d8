/*
 * Carries the parts of the value model that depend on which kind of value is held. Two lookups
 * turn a primitive type into its .NET name and its stream width, and the accessors turn the
 * variant's shared handles into plain pointers. Equality walks two graphs side by side through
 * those accessors, comparing declared types as well as values. The type check looks at one value
 * only and leaves an object's members and an array's items unexamined.
 */
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

std::string_view systemTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "System.Boolean";
    case PrimitiveType::Byte:
        return "System.Byte";
    case PrimitiveType::Char:
        return "System.Char";
    case PrimitiveType::Decimal:
        return "System.Decimal";
    case PrimitiveType::Double:
        return "System.Double";
    case PrimitiveType::Int16:
        return "System.Int16";
    case PrimitiveType::Int32:
        return "System.Int32";
    case PrimitiveType::Int64:
        return "System.Int64";
    case PrimitiveType::SByte:
        return "System.SByte";
    case PrimitiveType::Single:
        return "System.Single";
    case PrimitiveType::TimeSpan:
        return "System.TimeSpan";
    case PrimitiveType::DateTime:
        return "System.DateTime";
    case PrimitiveType::UInt16:
        return "System.UInt16";
    case PrimitiveType::UInt32:
        return "System.UInt32";
    case PrimitiveType::UInt64:
        return "System.UInt64";
    }
    return "unknown";
}

int fixedWidth(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Zero means that the width depends on the value, so the writer handles both types before it
    // asks for a width.
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
        return 0;
    }
    return 0;
}

bool isPrimitiveType(uint8_t code) {
    // The codes have a gap at 4: 3 and 5 pass, while 0, 4 and 17 do not.
    return code >= 1 && code <= 16 && code != 4;
}

// Compares only the fields that the kind uses, so two String types are equal whatever `primitive`
// holds.
bool operator==(const MemberType& a, const MemberType& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return a.primitive == b.primitive;
    case BinaryType::SystemClass:
        return a.className == b.className;
    case BinaryType::Class:
        return a.className == b.className && a.library == b.library;
    default:
        return true;
    }
}

const std::string* Value::string() const {
    auto s = std::get_if<std::shared_ptr<const std::string>>(&v_);
    return s ? s->get() : nullptr;
}

const Object* Value::object() const {
    auto o = std::get_if<ObjectPtr>(&v_);
    return o ? o->get() : nullptr;
}

const Array* Value::array() const {
    auto a = std::get_if<ArrayPtr>(&v_);
    return a ? a->get() : nullptr;
}

bool operator==(const Value& a, const Value& b) {
    if (a.v_.index() != b.v_.index())
        return false;
    if (a.isNull())
        return true;
    // Primitives compare by bits, so 0.0 and -0.0 differ, while a NaN equals a NaN with the same
    // bits.
    if (auto p = a.primitive())
        return *p == *b.primitive();
    if (auto s = a.string())
        return *s == *b.string();
    if (auto o = a.object()) {
        const Object& p = *b.object();
        // Both handles lead to one object, so its whole subgraph is equal without a walk.
        if (o == &p)
            return true;
        if (o->className != p.className || o->library != p.library || o->valueType != p.valueType ||
            o->members.size() != p.members.size())
            return false;
        // Members are matched by position, so the same members in another order make the objects
        // unequal.
        for (size_t i = 0; i < o->members.size(); ++i) {
            const Member &x = o->members[i], &y = p.members[i];
            if (x.name != y.name || !(x.type == y.type) || !(x.value == y.value))
                return false;
        }
        return true;
    }
    const Array &x = *a.array(), &y = *b.array();
    return &x == &y || (x.element == y.element && x.items == y.items);
}

// The result points into `members`, so adding a member may invalidate it.
const Member* Object::member(std::string_view name) const {
    for (const Member& m : members)
        if (m.name == name)
            return &m;
    return nullptr;
}

bool fits(const MemberType& type, const Value& value) {
    // Null fails here because it yields no primitive; the kinds below accept it.
    if (type.kind == BinaryType::Primitive)
        return value.primitive() && value.primitive()->type == type.primitive;
    if (value.isNull() || type.kind == BinaryType::Object)
        return true;
    const Array* array = value.array();
    switch (type.kind) {
    case BinaryType::String:
        return value.string() != nullptr;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        // No class name is compared, so an object of any class passes.
        return value.object() || array;
    case BinaryType::ObjectArray:
        // The element kind must match exactly: an array of strings does not fit ObjectArray.
        return array && array->element.kind == BinaryType::Object;
    case BinaryType::StringArray:
        return array && array->element.kind == BinaryType::String;
    case BinaryType::PrimitiveArray:
        return array && array->element.kind == BinaryType::Primitive &&
               array->element.primitive == type.primitive;
    default:
        return false;
    }
}

} // namespace engine::nrbf
