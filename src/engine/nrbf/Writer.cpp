/*
 * Turns an object graph into a binary formatter stream, breadth first. Class objects and arrays
 * are written as references where they occur and queued, and the loop in write() empties the queue
 * into full records; strings and value types go inline. Objects, arrays, strings and libraries
 * draw their ids from one counter, so no two share a number. A library record must come before the
 * record that names it, which is why libraries are requested before a class or array record is
 * begun. A value that does not fit its declared type ends the write with std::logic_error.
 */
#include "engine/nrbf/Writer.h"

#include <stdexcept>

namespace engine::nrbf {

namespace {

bool isArrayKind(BinaryType kind) {
    return kind == BinaryType::ObjectArray || kind == BinaryType::StringArray ||
           kind == BinaryType::PrimitiveArray;
}

// Two class records may share metadata only when every name and declared type agrees.
std::string classSignature(const Object& object) {
    // The separators keep neighbouring names apart: without them, library "a" with class "bc"
    // would match "ab" with "c". Fields that a kind does not use are included too; a difference
    // there only costs a second full class record.
    std::string key = object.library + '\x1' + object.className;
    for (const Member& m : object.members) {
        key += '\x1' + m.name + '\x2' + std::to_string(static_cast<int>(m.type.kind)) + '\x2' +
               std::to_string(static_cast<int>(m.type.primitive)) + '\x2' + m.type.className + '\x2' +
               m.type.library;
    }
    return key;
}

} // namespace

std::string Writer::write(const ObjectPtr& root) {
    Writer w;
    w.record(RecordType::SerializedStreamHeader);
    w.int32(1); // the root's id, which it gets below
    w.int32(-1);
    w.int32(1);
    w.int32(0);
    // The root must be the first node to ask for an id, since the header has already named it. It
    // must not be null, because the loop below takes an entry that is no object for an array.
    w.referenceId(root.get(), Value(root));
    while (!w.pending_.empty()) {
        // The entry is moved out before it is popped, because writing it may append to the queue.
        auto [value, id] = std::move(w.pending_.front());
        w.pending_.pop_front();
        w.writeTopLevel(value, id);
    }
    w.record(RecordType::MessageEnd);
    return std::move(w.out_);
}

// Nodes are known by address, which stays unique because the root keeps the graph alive during the
// write. The id is given at the first reference, before the node's record exists, so a loop of
// references finds the id again and is not queued twice.
int32_t Writer::referenceId(const void* node, Value value) {
    auto [it, isNew] = ids_.try_emplace(node, nextId_);
    if (isNew) {
        ++nextId_;
        pending_.emplace_back(std::move(value), it->second);
    }
    return it->second;
}

void Writer::writeTopLevel(const Value& value, int32_t id) {
    if (const Object* o = value.object())
        writeObject(*o, id);
    else
        writeArray(*value.array(), id);
}

void Writer::writeObject(const Object& object, int32_t id) {
    // Only value types nest calls here, as other objects go through the queue. The limit therefore
    // stops a value type that contains itself, not a long chain of references.
    if (++depth_ > 1000)
        throw std::logic_error("value type " + object.className + " holds itself");
    for (const Member& m : object.members)
        needLibrary(m.type);
    const int32_t libraryId = object.library.empty() ? 0 : library(object.library);

    // The first object of a layout lends its id to the metadata, and later ones name that id
    // instead of repeating names and types. It is registered before the members are written, so a
    // nested value of the same layout can already use it.
    auto [known, isNew] = classes_.try_emplace(classSignature(object), id);
    if (!isNew) {
        record(RecordType::ClassWithId);
        int32(id);
        int32(known->second);
    } else {
        record(object.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes);
        int32(id);
        text(object.className);
        int32(static_cast<int32_t>(object.members.size()));
        // Names, kinds and type details are three separate runs. For an Int32 and a String member,
        // the two names are followed by the kinds 0 and 1, then by a single 8, as String adds no
        // detail.
        for (const Member& m : object.members)
            text(m.name);
        for (const Member& m : object.members)
            byte(static_cast<uint8_t>(m.type.kind));
        for (const Member& m : object.members)
            writeTypeInfo(m.type);
        if (!object.library.empty())
            int32(libraryId);
    }
    for (const Member& m : object.members)
        writeMemberValue(m);
    --depth_;
}

void Writer::writeArray(const Array& array, int32_t id) {
    const MemberType& element = array.element;
    const auto length = static_cast<int32_t>(array.items.size());
    if (element.kind == BinaryType::Primitive) {
        record(RecordType::ArraySinglePrimitive);
        int32(id);
        int32(length);
        byte(static_cast<uint8_t>(element.primitive));
        for (const Value& item : array.items) {
            // Null is refused here as well, so the dereference below has a primitive to read.
            if (!fits(element, item))
                throw std::logic_error("primitive array holds a value of another type");
            writePrimitive(*item.primitive(), element.primitive);
        }
        return;
    }
    if (element.kind == BinaryType::String || element.kind == BinaryType::Object) {
        record(element.kind == BinaryType::String ? RecordType::ArraySingleString
                                                  : RecordType::ArraySingleObject);
        int32(id);
        int32(length);
    } else {
        needLibrary(element);
        record(RecordType::BinaryArray);
        int32(id);
        byte(static_cast<uint8_t>(isArrayKind(element.kind) ? ArrayShape::Jagged : ArrayShape::Single));
        int32(1); // rank
        int32(length);
        byte(static_cast<uint8_t>(element.kind));
        writeTypeInfo(element);
    }

    // Nulls are counted and written as one run before the next item or at the end. The items null,
    // null, x, null give a run of two, x, then a single null.
    uint32_t nulls = 0;
    for (const Value& item : array.items) {
        if (item.isNull()) {
            ++nulls;
            continue;
        }
        if (!fits(element, item))
            throw std::logic_error("array of " + element.className + " holds a value of another kind");
        writeNullRun(nulls);
        nulls = 0;
        writeItem(item);
    }
    writeNullRun(nulls);
}

void Writer::writeMemberValue(const Member& member) {
    if (!fits(member.type, member.value))
        throw std::logic_error("member " + member.name + " holds a value that its type does not allow");
    if (member.type.kind == BinaryType::Primitive)
        writePrimitive(*member.value.primitive(), member.type.primitive);
    else
        writeItem(member.value);
}

void Writer::writeItem(const Value& value) {
    if (value.isNull()) {
        record(RecordType::ObjectNull);
    } else if (const Primitive* p = value.primitive()) {
        // The declared type does not tell which primitive this is, so its type code goes first.
        record(RecordType::MemberPrimitiveTyped);
        byte(static_cast<uint8_t>(p->type));
        writePrimitive(*p, p->type);
    } else if (auto s = value.sharedString()) {
        writeString(*s);
    } else if (auto o = value.sharedObject()) {
        if ((*o)->valueType) {
            // With the counter at 7 this gives id -7 and leaves 8. The id is not entered in
            // `ids_`, so a value type held in two places is written in full twice.
            writeObject(**o, -nextId_++);
        } else {
            record(RecordType::MemberReference);
            int32(referenceId(o->get(), value));
        }
    } else {
        record(RecordType::MemberReference);
        int32(referenceId(value.sharedArray()->get(), value));
    }
}

void Writer::writeNullRun(uint32_t count) {
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count > 1 && count < 256) {
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<uint8_t>(count));
    } else if (count >= 256) {
        record(RecordType::ObjectNullMultiple);
        int32(static_cast<int32_t>(count));
    }
}

void Writer::writeString(const std::shared_ptr<const std::string>& s) {
    // Strings are shared by content, not by address, so equal strings become one in the stream.
    auto [known, isNew] = strings_.try_emplace(*s, nextId_);
    if (!isNew) {
        record(RecordType::MemberReference);
        int32(known->second);
        return;
    }
    ++nextId_;
    record(RecordType::BinaryObjectString);
    int32(known->second);
    text(*s);
}

void Writer::writePrimitive(const Primitive& p, PrimitiveType declared) {
    if (p.type != declared)
        throw std::logic_error("primitive of the wrong type");
    if (declared == PrimitiveType::Decimal) {
        text(p.decimal);
    } else if (declared == PrimitiveType::Char) {
        // UTF-8, as the format stores a char.
        const auto c = static_cast<uint32_t>(p.bits);
        if (c < 0x80) {
            byte(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF)) {
            // For 0x20AC the three bytes are E2 82 AC.
            byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            throw std::logic_error("a char holds no UTF-16 code unit that stands alone");
        }
    } else {
        unsigned64(p.bits, fixedWidth(declared));
    }
}

void Writer::writeTypeInfo(const MemberType& type) {
    switch (type.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        byte(static_cast<uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        text(type.className);
        break;
    case BinaryType::Class:
        text(type.className);
        // The library is already known by now, so this yields just its id; a new library record
        // here would land inside the open record.
        int32(library(type.library));
        break;
    default:
        break;
    }
}

int32_t Writer::library(const std::string& name) {
    auto [known, isNew] = libraries_.try_emplace(name, nextId_);
    if (isNew) {
        ++nextId_;
        record(RecordType::BinaryLibrary);
        int32(known->second);
        text(name);
    }
    return known->second;
}

void Writer::needLibrary(const MemberType& type) {
    if (type.kind == BinaryType::Class)
        library(type.library);
}

void Writer::int32(int32_t v) {
    unsigned64(static_cast<uint32_t>(v), 4);
}

void Writer::unsigned64(uint64_t v, int width) {
    // Shifting gives the low byte first on any host: 0x0102 at width 2 becomes 02 01.
    for (int i = 0; i < width; ++i)
        byte(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::text(const std::string& s) {
    // Length in bytes, seven bits a byte, low bits first.
    auto length = static_cast<uint32_t>(s.size());
    // A length of 300 gives AC 02: the low seven bits 2C with the continuation bit, then 2. The
    // body runs at least once, so an empty string still writes its zero length.
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        byte(length ? (b | 0x80) : b);
    } while (length);
    out_ += s;
}

} // namespace engine::nrbf
