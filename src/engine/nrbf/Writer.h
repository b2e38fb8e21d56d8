#pragma once

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

namespace engine::nrbf {

// Writes one object graph as a binary formatter stream, laid out the way .NET lays it out: the root
// first, every other reference object and array after it in the order it was first referred to, value
// types inside their holders, each class described once and then by its short form.
//
// A member's value must fit its declared type; a value that cannot be written (an Int32 member holding
// a string, a value type holding itself) is a programming error and throws std::logic_error.
class Writer {
public:
    static std::string write(const ObjectPtr& root);

private:
    int32_t referenceId(const void* node, Value value);
    void writeTopLevel(const Value& value, int32_t id);
    void writeObject(const Object& object, int32_t id);
    void writeArray(const Array& array, int32_t id);
    void writeMemberValue(const Member& member);
    void writeItem(const Value& value);
    void writeNullRun(uint32_t count);
    void writeString(const std::shared_ptr<const std::string>& s);
    void writePrimitive(const Primitive& p, PrimitiveType declared);
    void writeTypeInfo(const MemberType& type);
    int32_t library(const std::string& name);
    void needLibrary(const MemberType& type);

    void byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void record(RecordType type) { byte(static_cast<uint8_t>(type)); }
    void int32(int32_t v);
    void unsigned64(uint64_t v, int width);
    void text(const std::string& s);

    std::string out_;
    int32_t nextId_ = 1;
    std::unordered_map<const void*, int32_t> ids_;
    std::deque<std::pair<Value, int32_t>> pending_;
    std::map<std::string, int32_t> strings_;
    std::map<std::string, int32_t> libraries_;
    std::map<std::string, int32_t> classes_;
    int depth_ = 0;
};

} // namespace engine::nrbf
