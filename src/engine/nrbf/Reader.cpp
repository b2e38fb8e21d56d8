/*
 * Reads a .NET binary formatter stream into a graph of values, or gives the reason it was refused.
 * `Parser` first goes through the records once, building objects and arrays and noting each
 * reference; then it fills the references in, and last it walks the graph from the root. The steps
 * need this order, since a reference may name an object that comes later and loops show only when
 * all are joined. A problem at any step is thrown as `Refused`, which `Reader::read` turns into
 * the error text.
 */
#include "engine/nrbf/Reader.h"

#include "engine/Printable.h"
#include "engine/nrbf/RecordType.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::nrbf {

namespace {

// Deeper than any graph the game writes, shallow enough that walking or freeing a graph never
// exhausts the stack.
constexpr size_t kMaxDepth = 256;

// Thrown through the parser's recursion and caught in `Reader::read`, so it never reaches the
// caller.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The member names and declared types a class record describes; later records of the class share it.
struct ClassLayout {
    std::string name;
    std::string library;
    // Runs parallel to `types`: entry i of both describes member i.
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

// Where a value sits, for messages.
struct Place {
    // Views, not copies: the text belongs to a class layout or to `owners_`, and must last until
    // `resolve` has used the places kept in the fixups.
    std::string_view owner;
    std::string_view member;
    size_t index = 0;
};

std::string describe(const Place& p) {
    // An empty member name means that the index tells the place, as for array items.
    if (!p.member.empty())
        return "member " + printable(p.member) + " of " + printable(p.owner);
    return "item " + std::to_string(p.index) + " of " + printable(p.owner);
}

std::string kindName(const MemberType& t) {
    switch (t.kind) {
    case BinaryType::Primitive:
        return std::string(systemTypeName(t.primitive));
    case BinaryType::String:
        return "a string";
    case BinaryType::Object:
        return "an object";
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return printable(t.className);
    case BinaryType::ObjectArray:
        return "an object array";
    case BinaryType::StringArray:
        return "a string array";
    case BinaryType::PrimitiveArray:
        return "an array of " + std::string(systemTypeName(t.primitive));
    }
    return "?";
}

class Parser {
public:
    // Both limits grow with the input. A stream of 1000 bytes may charge 4194304 + 32000 bytes of
    // memory and unfold to 1048576 + 16000 units.
    explicit Parser(std::string_view bytes)
        : data_(bytes), budget_(uint64_t{4} * 1024 * 1024 + 32 * static_cast<uint64_t>(bytes.size())),
          unfoldLimit_((1u << 20) + 16 * static_cast<uint64_t>(bytes.size())) {}

    // `objects_` and `arrays_` hold every node made, so even those that nothing else leads to are
    // found here.
    ~Parser() {
        // Nodes outside the returned graph may form loops through their references; cut them so that
        // they are freed.
        for (auto& o : objects_)
            if (!kept(o.get()))
                for (Member& m : o->members)
                    m.value = Value();
        for (auto& a : arrays_)
            if (!kept(a.get()))
                a->items.clear();
    }

    // Until the graph is accepted nothing counts as kept, so a refused stream has all its nodes
    // cut, including those the walk had reached.
    bool kept(const void* node) const { return accepted_ && reached_.count(node); }

    Value parse() {
        if (data_.empty())
            refuse("the file is empty");
        if (u8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            refuse("not a binary object stream (no header record)");
        // Only noted here; the object it names is looked up once all records are read.
        const int32_t rootId = i32();
        i32(); // header id, unused by a stored graph
        // The two are initialised from left to right, so the major number is read first, as it
        // stands in the stream.
        const int32_t major = i32(), minor = i32();
        if (major != 1 || minor != 0)
            refuse("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            if (pos_ >= data_.size())
                refuse("the stream ends without its end record");
            const uint8_t type = nextRecord();
            if (type == static_cast<uint8_t>(RecordType::MessageEnd))
                break;
            // Nulls and references are turned away here, as there is no slot for them to fill.
            if (!startsObject(type))
                refuse("record type " + std::to_string(type) + " cannot stand on its own");
            // Dropped after each round; `nodes_` keeps the object. No fixup can point at this
            // variable, because a reference record does not get this far.
            Value top;
            readValue(type, top, nullptr, {"the stream", {}, 0});
        }
        if (pos_ != data_.size())
            refuse(std::to_string(data_.size() - pos_) + " bytes follow the end record");

        resolve();
        auto root = nodes_.find(rootId);
        // A string may have an id too, but cannot be the root.
        if (root == nodes_.end() || !(root->second.object() || root->second.array()))
            refuse("the root id " + std::to_string(rootId) + " names no object");
        // A struct is written inside its holder, so as the root it could never be written back as read.
        if (root->second.object() && root->second.object()->valueType)
            refuse("the root id " + std::to_string(rootId) + " names a struct stored inside another object");
        checkGraph(root->second);
        // Set last: from here on the destructor spares the nodes that `checkGraph` reached.
        accepted_ = true;
        return root->second;
    }

private:
    [[noreturn]] void refuse(const std::string& why) { throw Refused(why); }
    [[noreturn]] void truncated(const char* what) {
        refuse("truncated at byte " + std::to_string(pos_) + " (" + what + ")");
    }

    // `pos_` moves only over bytes that `need` has checked, so this cannot go below zero.
    size_t left() const { return data_.size() - pos_; }
    void need(size_t n, const char* what) {
        if (left() < n)
            truncated(what);
    }
    // Charges memory the graph will take against the stream's allowance: `count` things of `each`
    // bytes. Sizes are reckoned in 64 bits whatever the platform's size type, and checked before
    // they are multiplied, so no count in a stream can wrap them round to a small number.
    void spend(uint64_t count, uint64_t each = 1) {
        // With 100 left and 32 bytes each the division gives 3, so a count of 4 is refused before
        // anything is multiplied.
        if (each != 0 && count > budget_ / each)
            refuse("the stream asks for far more memory than its size allows");
        budget_ -= count * each;
    }

    uint8_t u8() {
        need(1, "a byte");
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint64_t fixed(int width) {
        need(width, "a number");
        // The lowest byte comes first: 01 02 reads as 0x0201, which is 513.
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_++])) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(fixed(4))); }
    // Callers turn the result into an unsigned size, so a negative one must stop here.
    int32_t count(const char* what) {
        const int32_t n = i32();
        if (n < 0)
            refuse(std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }
    std::string text() {
        // The length comes in groups of seven bits, lowest first, with the high bit set while more
        // follow: AC 02 is 44 + 2 * 128 = 300.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = u8();
            // The fifth byte has room for three bits, which keeps the length within 31 bits. The
            // test also refuses a continuation bit here, so the loop ends.
            if (shift == 28 && b > 0x07)
                refuse("string length out of range at byte " + std::to_string(pos_));
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        // Checked before the copy, so a length beyond the stream's end allocates nothing.
        need(length, "a string");
        std::string s(data_.substr(pos_, length));
        pos_ += length;
        return s;
    }

    // The next record's type, after any library records (which may precede any record).
    uint8_t nextRecord() {
        for (;;) {
            const uint8_t type = u8();
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary))
                return type;
            const int32_t id = i32();
            std::string name = text();
            spend(name.size());
            if (!libraries_.emplace(id, std::move(name)).second)
                refuse("library id " + std::to_string(id) + " defined twice");
        }
    }

    static bool startsObject(uint8_t type) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers: // refused with its own reason
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    // Looked up at once, unlike object references, so a library's record has to come before its
    // first use.
    const std::string& library(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            refuse("unknown library id " + std::to_string(id));
        return it->second;
    }

    // Objects, arrays and strings share one set of ids, and each id may be defined once.
    void define(int32_t id, Value value) {
        if (id == 0)
            refuse("object id 0 is not allowed");
        if (!nodes_.emplace(id, std::move(value)).second)
            refuse("object id " + std::to_string(id) + " defined twice");
    }

    PrimitiveType primitiveType() {
        const uint8_t code = u8();
        if (!isPrimitiveType(code))
            refuse("unknown primitive type code " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    Primitive primitive(PrimitiveType type) {
        Primitive p{type, 0, {}};
        // A decimal is stored as text, so it has no fixed width.
        if (type == PrimitiveType::Decimal) {
            p.decimal = text();
        } else if (type == PrimitiveType::Char) {
            const uint8_t lead = u8();
            // The lead byte tells how many bytes follow. Four-byte sequences are refused along
            // with stray continuation bytes, since their characters need two UTF-16 units.
            const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : -1;
            if (extra < 0)
                refuse("invalid char at byte " + std::to_string(pos_ - 1));
            // The mask leaves the lead byte's own bits, and each further byte adds six: E2 82 AC
            // gives 2, then 130, then 8364 (0x20AC).
            uint32_t c = extra == 0 ? lead : lead & (extra == 1 ? 0x1F : 0x0F);
            for (int i = 0; i < extra; ++i) {
                const uint8_t b = u8();
                if ((b & 0xC0) != 0x80)
                    refuse("invalid char at byte " + std::to_string(pos_ - 1));
                c = (c << 6) | (b & 0x3F);
            }
            // A char is one UTF-16 unit; half of a surrogate pair cannot stand alone.
            if (c >= 0xD800 && c <= 0xDFFF)
                refuse("invalid char at byte " + std::to_string(pos_ - 1));
            p.bits = c;
        } else {
            p.bits = fixed(fixedWidth(type));
            // Any byte other than 0 becomes 1, so equal truth values have equal bits.
            if (type == PrimitiveType::Boolean)
                p.bits = p.bits != 0;
        }
        return p;
    }

    // Reads what follows a kind's code: a primitive code, a class name, or a name and library id.
    // The other kinds have nothing more, so reading on for them would lose the place in the
    // stream.
    MemberType typeInfo(BinaryType kind) {
        MemberType t;
        t.kind = kind;
        switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = primitiveType();
            break;
        case BinaryType::SystemClass:
            t.className = text();
            break;
        case BinaryType::Class:
            t.className = text();
            t.library = library(i32());
            break;
        default:
            break;
        }
        return t;
    }

    BinaryType binaryType() {
        const uint8_t code = u8();
        // The cast below relies on the codes running without gaps up to this last one.
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            refuse("unknown member type code " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    // A class record's description: its names, then its declared types.
    std::shared_ptr<ClassLayout> layout() {
        auto l = std::make_shared<ClassLayout>();
        l->name = text();
        const int32_t n = count("member count");
        // Each name takes at least its length byte, so more names than bytes left cannot be there.
        // This comes before memory is reserved for them.
        if (static_cast<size_t>(n) > left())
            truncated("member names");
        spend(static_cast<uint64_t>(n), sizeof(std::string) + sizeof(BinaryType) + sizeof(MemberType));
        l->names.reserve(n);
        for (int32_t i = 0; i < n; ++i)
            l->names.push_back(text());
        // The stream holds all the kind codes first and their details afterwards, so the codes
        // have to be kept until the second pass.
        std::vector<BinaryType> kinds;
        kinds.reserve(n);
        for (int32_t i = 0; i < n; ++i)
            kinds.push_back(binaryType());
        l->types.reserve(n);
        for (BinaryType k : kinds)
            l->types.push_back(typeInfo(k));
        return l;
    }

    // Reads the value a record of `type` stands for into `slot`. `declared` is what the slot's owner
    // declares (nullptr at the top level); a reference is filled in once the whole stream is read.
    void readValue(uint8_t type, Value& slot, const MemberType* declared, const Place& place) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull:
            slot = Value();
            break;
        case RecordType::MemberReference:
            // The slot's address stays good because members and items get their full number before
            // any is read. The type check is left to `resolve`, hence the return.
            fixups_.push_back({&slot, i32(), declared, place});
            return;
        case RecordType::MemberPrimitiveTyped:
            slot = primitive(primitiveType());
            break;
        case RecordType::BinaryObjectString: {
            const int32_t id = i32();
            slot = Value(text());
            define(id, slot);
            break;
        }
        case RecordType::ClassWithId: {
            // The second number is the id of an earlier object whose record described the class.
            const int32_t id = i32(), metadata = i32();
            auto known = classes_.find(metadata);
            if (known == classes_.end())
                refuse("object " + std::to_string(id) + " refers to undescribed class " +
                       std::to_string(metadata));
            readObject(id, known->second, slot, declared != nullptr);
            break;
        }
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const int32_t id = i32();
            auto l = layout();
            // The library id follows the member types, so it can be read only after `layout` is
            // done. System classes carry none and keep an empty library.
            if (type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes))
                l->library = library(i32());
            // Entered before the members are read, because an object nested among them may already
            // refer to this description.
            classes_[id] = l;
            readObject(id, l, slot, declared != nullptr);
            break;
        }
        case RecordType::ArraySinglePrimitive: {
            const int32_t id = i32();
            const int32_t length = count("array length");
            readArray(id, length, MemberType::of(primitiveType()), slot);
            break;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const int32_t id = i32();
            const int32_t length = count("array length");
            readArray(id, length,
                      type == static_cast<uint8_t>(RecordType::ArraySingleString) ? MemberType::string()
                                                                                  : MemberType::object(),
                      slot);
            break;
        }
        case RecordType::BinaryArray: {
            const int32_t id = i32();
            const uint8_t shape = u8();
            if (shape != static_cast<uint8_t>(ArrayShape::Single) &&
                shape != static_cast<uint8_t>(ArrayShape::Jagged))
                refuse("array " + std::to_string(id) +
                       " is multi-dimensional or offset, which is not supported");
            const int32_t rank = i32();
            if (rank != 1)
                refuse("array " + std::to_string(id) + " has rank " + std::to_string(rank));
            const int32_t length = count("array length");
            // The inner call runs first: the kind's code, then its details.
            const MemberType element = typeInfo(binaryType());
            readArray(id, length, element, slot);
            break;
        }
        // `readArray` deals with runs itself; anywhere else a slot takes exactly one value.
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            refuse("a run of nulls outside an array, at " + describe(place));
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            refuse("class records without member types (record type " + std::to_string(type) +
                   ") are not supported");
        default:
            refuse("unknown record type " + std::to_string(type) + " at byte " + std::to_string(pos_ - 1));
        }
        // Reached once the slot is filled, nested objects included. At the top level nothing is
        // declared, so nothing is compared.
        if (declared && !fits(*declared, slot))
            refuse(describe(place) + " does not hold " + kindName(*declared));
    }

    void readObject(int32_t id, const std::shared_ptr<ClassLayout>& l, Value& slot, bool nested) {
        // Reading nests through `readValue` and back, so this bounds the call stack. A refusal
        // leaves the counter raised, which does not matter as parsing ends there.
        if (++depth_ > kMaxDepth)
            refuse("objects nested deeper than " + std::to_string(kMaxDepth));
        const size_t n = l->names.size();
        spend(sizeof(Object));
        spend(l->name.size());
        spend(l->library.size());
        // Every object gets its own copy of the member names, so they are charged per object: a
        // short record that reuses a large class still costs its full size.
        for (const std::string& name : l->names) {
            spend(sizeof(Member));
            spend(name.size());
        }

        auto object = std::make_shared<Object>();
        object->className = l->name;
        object->library = l->library;
        // An object written directly into a member or item is a struct; others are written at the
        // top level and referred to.
        object->valueType = nested;
        // Must not grow later: fixups and the recursion below hold addresses of these values.
        object->members.resize(n);
        slot = Value(object);
        // The value shares the object, so the entry in `nodes_` shows the members as they are
        // filled in.
        define(id, slot);
        objects_.push_back(object);
        for (size_t i = 0; i < n; ++i) {
            Member& m = object->members[i];
            m.name = l->names[i];
            m.type = l->types[i];
            const Place place{l->name, l->names[i], i};
            // A primitive member is written bare, with no record type before it; its declared type
            // alone says how to read it.
            if (m.type.kind == BinaryType::Primitive)
                m.value = primitive(m.type.primitive);
            else
                readValue(nextRecord(), m.value, &m.type, place);
        }
        --depth_;
    }

    void readArray(int32_t id, int32_t length, const MemberType& element, Value& slot) {
        const auto n = static_cast<size_t>(length);
        if (element.kind == BinaryType::Primitive) {
            const int width = fixedWidth(element.primitive);
            // With 10 bytes left and items of 4 bytes only 2 can fit, so a length of 3 is refused
            // before allocating. A type without a fixed width counts as one byte at least.
            if (n > left() / std::max(width, 1))
                truncated("array items");
        }
        spend(sizeof(Array));
        // For other items the bytes left set no bound, since a short run record can stand for many
        // nulls. This charge limits the length instead.
        spend(n, sizeof(Value));
        auto array = std::make_shared<Array>();
        array->element = element;
        array->items.resize(n);
        slot = Value(array);
        define(id, slot);
        arrays_.push_back(array);

        // A deque leaves its strings where they are when it grows, so views of them in saved
        // places stay good.
        const std::string& owner = owners_.emplace_back("array " + std::to_string(id));
        Array& a = *array;
        if (element.kind == BinaryType::Primitive) {
            for (Value& item : a.items)
                item = primitive(element.primitive);
            return;
        }
        if (++depth_ > kMaxDepth)
            refuse("objects nested deeper than " + std::to_string(kMaxDepth));
        // `i` advances in the body, as a run of nulls covers several items at once.
        for (size_t i = 0; i < n;) {
            const uint8_t type = nextRecord();
            size_t nulls = 1;
            if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256))
                nulls = u8();
            else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple))
                nulls = static_cast<size_t>(count("null count"));
            else if (type != static_cast<uint8_t>(RecordType::ObjectNull))
                nulls = 0;
            // An ordinary record counts as 0 nulls here and passes. With 5 items and `i` at 3, a
            // run of 3 is refused.
            if (nulls > n - i)
                refuse("a run of nulls overruns " + owner);
            if (type == static_cast<uint8_t>(RecordType::ObjectNull) ||
                type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ||
                type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
                // The items are null already, so skipping them is enough. A run of 0 moves
                // nothing, but its bytes are used up, so the loop still ends.
                i += nulls;
                continue;
            }
            readValue(type, a.items[i], &a.element, {owner, {}, i});
            ++i;
        }
        --depth_;
    }

    void resolve() {
        // All nodes exist by now, so a reference may point forwards or backwards in the stream.
        for (const Fixup& f : fixups_) {
            auto it = nodes_.find(f.id);
            if (it == nodes_.end())
                refuse("reference to missing object " + std::to_string(f.id) + " in " + describe(f.place));
            // The check that `readValue` makes for values written in place, made here for those
            // referred to.
            if (f.declared && !fits(*f.declared, it->second))
                refuse(describe(f.place) + " refers to object " + std::to_string(f.id) + ", which is not " +
                       kindName(*f.declared));
            *f.slot = it->second;
        }
    }

    // Refuses loops, graphs nested too deeply and graphs that a walk as a tree would unfold into far
    // more than the stream holds (a few objects shared many times over).
    void checkGraph(const Value& root) {
        struct Frame {
            const void* node;
            const Object* object;
            const Array* array;
            // The next child to look at. Keeping it here replaces recursion, so the walk's depth
            // does not use the call stack.
            size_t next = 0;
            uint64_t unfolded = 1;
        };
        // A shared node is walked once, but its size is added at each use. If each object holds
        // the next one twice, sizes run 1, 3, 7 and so on; 21 levels already reach 2097151.
        std::unordered_map<const void*, uint64_t> done; // node -> unfolded size
        std::vector<Frame> stack;
        auto enter = [&](const Value& v) {
            const void* node = v.object() ? static_cast<const void*>(v.object()) : v.array();
            // Needed besides the limit while reading: objects written one after another and
            // chained by references nest deeply only now.
            if (stack.size() >= kMaxDepth)
                refuse("the object graph nests deeper than " + std::to_string(kMaxDepth));
            reached_.insert(node);
            stack.push_back({node, v.object(), v.array()});
        };
        enter(root);
        while (!stack.empty()) {
            // This refers into the stack and goes stale after a push or pop. So the frame is
            // copied before it is popped, and the limit check at the end asks for the back again.
            Frame& top = stack.back();
            const size_t size = top.object ? top.object->members.size() : top.array->items.size();
            if (top.next == size) {
                const Frame finished = top;
                stack.pop_back();
                done[finished.node] = finished.unfolded;
                if (!stack.empty())
                    stack.back().unfolded += finished.unfolded;
            } else {
                const Value& v =
                    top.object ? top.object->members[top.next].value : top.array->items[top.next];
                ++top.next;
                if (v.object() || v.array()) {
                    const void* node = v.object() ? static_cast<const void*>(v.object()) : v.array();
                    // A node is either finished, still open on the stack, or new. Meeting an open
                    // one means that it contains itself.
                    if (auto seen = done.find(node); seen != done.end())
                        top.unfolded += seen->second;
                    else if (std::any_of(stack.begin(), stack.end(),
                                         [&](const Frame& f) { return f.node == node; }))
                        refuse("reference loop through object " + idOf(node));
                    else
                        enter(v);
                } else {
                    // A null or a primitive counts 1; a string adds its length, so ten bytes count
                    // 11.
                    top.unfolded += 1 + (v.string() ? v.string()->size() : 0);
                }
            }
            // Checked after each addition. Finished sizes are therefore within the limit too, and
            // adding one cannot wrap the sum.
            if (!stack.empty() && stack.back().unfolded > unfoldLimit_)
                refuse("the object graph unfolds into far more data than the stream holds");
        }
    }

    // Searches all nodes, which is acceptable because it runs only once, for the message of a
    // refusal.
    std::string idOf(const void* node) const {
        for (const auto& [id, v] : nodes_)
            if (v.object() == node || v.array() == node)
                return std::to_string(id);
        return "?";
    }

    struct Fixup {
        Value* slot;
        int32_t id;
        const MemberType* declared;
        Place place;
    };

    std::string_view data_;
    size_t pos_ = 0;
    uint64_t budget_;
    uint64_t unfoldLimit_;
    // Objects and non-primitive arrays being read at this moment, one inside another.
    size_t depth_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record carried the description.
    std::unordered_map<int32_t, std::shared_ptr<ClassLayout>> classes_;
    std::unordered_map<int32_t, Value> nodes_;
    std::vector<ObjectPtr> objects_;
    std::vector<ArrayPtr> arrays_;
    std::vector<Fixup> fixups_;
    std::deque<std::string> owners_;
    std::unordered_set<const void*> reached_;
    bool accepted_ = false;
};

} // namespace

ReadResult Reader::read(std::string_view bytes) {
    try {
        Parser parser(bytes);
        Value root = parser.parse();
        // The root is handed over before the parser is destroyed, and the parser's destructor
        // leaves alone what the root reaches.
        return {std::move(root), {}};
    } catch (const Refused& e) {
        return {Value(), e.what()};
    } catch (const std::bad_alloc&) {
        return {Value(), "out of memory while reading the stream"};
    } catch (const std::length_error&) {
        // A container asked for more than it can ever hold throws this instead of `bad_alloc`; to
        // the caller both mean the same.
        return {Value(), "out of memory while reading the stream"};
    }
}

} // namespace engine::nrbf
