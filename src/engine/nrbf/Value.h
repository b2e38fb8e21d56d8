#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An in-memory object graph as the .NET binary formatter sees it: objects with a class name, a library and
// typed members in order; strings; primitives; single-dimension arrays; null. References are shared
// pointers, so an object reached from two places is one object.
namespace engine::nrbf {

// The primitive types of the format, with their wire codes.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The declared type of a member or of an array's elements, with its wire code.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// A primitive value: its payload as the little-endian bits of its wire width (a Char holds its code
// point, a Single or Double its IEEE bits), and a Decimal as its text.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    uint64_t bits = 0;
    std::string decimal;

    static Primitive int32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v), {}}; }
    static Primitive boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
    int32_t asInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

// "System.Int32" and so on: the .NET name of a primitive type.
std::string_view systemTypeName(PrimitiveType type);
// Bytes a value of that type takes in a stream; 0 for the variable-length Char and Decimal.
int fixedWidth(PrimitiveType type);
// False for a code that is no primitive type of the format.
bool isPrimitiveType(uint8_t code);

// A declared type: `primitive` for Primitive and PrimitiveArray; `className` for SystemClass and Class;
// `library` for Class.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static MemberType of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static MemberType string() { return {BinaryType::String, {}, {}, {}}; }
    static MemberType object() { return {BinaryType::Object, {}, {}, {}}; }
    static MemberType arrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static MemberType userClass(std::string name, std::string library) {
        return {BinaryType::Class, {}, std::move(name), std::move(library)};
    }
    static MemberType systemClass(std::string name) {
        return {BinaryType::SystemClass, {}, std::move(name), {}};
    }

    friend bool operator==(const MemberType& a, const MemberType& b);
};

struct Object;
struct Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;

class Value {
public:
    Value() = default;
    Value(Primitive p) : v_(std::move(p)) {}
    Value(std::string s) : v_(std::make_shared<const std::string>(std::move(s))) {}
    Value(std::shared_ptr<const std::string> s) : v_(std::move(s)) {}
    Value(ObjectPtr o) : v_(std::move(o)) {}
    Value(ArrayPtr a) : v_(std::move(a)) {}

    bool isNull() const { return v_.index() == 0; }
    // Each accessor gives nullptr when the value is of another kind.
    const Primitive* primitive() const { return std::get_if<Primitive>(&v_); }
    const std::string* string() const;
    const Object* object() const;
    const Array* array() const;

    // Shared handles, for identity (the writer keeps shared objects shared).
    const std::shared_ptr<const std::string>* sharedString() const {
        return std::get_if<std::shared_ptr<const std::string>>(&v_);
    }
    const ObjectPtr* sharedObject() const { return std::get_if<ObjectPtr>(&v_); }
    const ArrayPtr* sharedArray() const { return std::get_if<ArrayPtr>(&v_); }

    // Deep comparison: same shape, same names, same values.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, Primitive, std::shared_ptr<const std::string>, ObjectPtr, ArrayPtr> v_;
};

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

struct Object {
    std::string className;
    // The library (assembly) that defines the class; empty for the system library.
    std::string library;
    // Value types (structs) are written inside their holder; other objects on their own, by reference.
    bool valueType = false;
    std::vector<Member> members;

    Object& add(std::string name, MemberType type, Value value) {
        members.push_back({std::move(name), std::move(type), std::move(value)});
        return *this;
    }
    // The first member of that name, or nullptr.
    const Member* member(std::string_view name) const;
};

struct Array {
    MemberType element;
    std::vector<Value> items;
};

// Whether a value may stand where that type is declared: a primitive of the same type, a string or null
// for String, an array of the matching elements (or null) for the array kinds, an object or an array (or
// null) for a class, anything for Object.
bool fits(const MemberType& type, const Value& value);

} // namespace engine::nrbf
