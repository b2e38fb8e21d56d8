/*
 * Builds object graphs in memory and checks what Writer and Reader make of them. The small helpers
 * at the top assemble typed values, and everything() joins them into one large graph that the
 * first test writes, reads back, compares and writes again. The later tests use small graphs to
 * pin down single points: the exact bytes of a stream, how often a class is described, and the
 * refusal of a mistyped value. No state passes between tests, since each builds its own graph.
 */
#include "engine/nrbf/GenericList.h"
#include "engine/nrbf/NrbfStream.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;

namespace {

const std::string kLib = "Tests.Library, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// Takes the value as raw bits and leaves the text part empty. The table in everything() gives
// negative numbers in two's complement at their own width, not sign-extended: Int16 -2 is 0xFFFE.
Primitive prim(PrimitiveType t, uint64_t bits) {
    return {t, bits, {}};
}

ObjectPtr object(std::string name, bool valueType = false) {
    auto o = std::make_shared<Object>();
    o->className = std::move(name);
    o->library = kLib;
    o->valueType = valueType;
    return o;
}

ObjectPtr point(int x, int y) {
    auto p = object("Point", true);
    p->add("x", MemberType::of(PrimitiveType::Int32), Primitive::int32(x));
    p->add("y", MemberType::of(PrimitiveType::Int32), Primitive::int32(y));
    return p;
}

// Array is filled by position, so the element type must stay its first field and the items its
// second.
ArrayPtr array(MemberType element, std::vector<Value> items) {
    return std::make_shared<Array>(Array{std::move(element), std::move(items)});
}

// One graph with every kind of value the format carries.
ObjectPtr everything() {
    auto root = object("Everything");
    const std::pair<PrimitiveType, uint64_t> primitives[] = {
        {PrimitiveType::Boolean, 1},
        {PrimitiveType::Byte, 200},
        {PrimitiveType::Char, 'Q'},
        {PrimitiveType::Char, 0xE9},                 // two bytes in UTF-8
        {PrimitiveType::Char, 0x20AC},               // three bytes
        {PrimitiveType::Double, 0xC00A000000000000}, // -3.25
        {PrimitiveType::Int16, 0xFFFE},
        {PrimitiveType::Int32, 0xFFFFFFF9},
        {PrimitiveType::Int64, ~0ull},
        {PrimitiveType::SByte, 0xFD},
        {PrimitiveType::Single, 0x3FC00000}, // 1.5f
        {PrimitiveType::TimeSpan, 600000000},
        {PrimitiveType::DateTime, 0x08D0000000000000},
        {PrimitiveType::UInt16, 65535},
        {PrimitiveType::UInt32, 0xFFFFFFFF},
        {PrimitiveType::UInt64, 0x8000000000000001},
    };
    // The counter runs on from the primitives into the strings, giving p0 to p15 and then s16 to
    // s21, so adding a primitive renames the string members too.
    int n = 0;
    for (auto [type, bits] : primitives)
        root->add("p" + std::to_string(n++), MemberType::of(type), prim(type, bits));
    // A decimal travels as text with its bits left at zero, so prim() can't build it.
    root->add("money", MemberType::of(PrimitiveType::Decimal), Primitive{PrimitiveType::Decimal, 0, "12.50"});

    // The long strings need longer length prefixes, which hold seven bits per byte: 200 takes two
    // bytes and 20000 takes three. "plain" comes twice, and once more in the names array, to cover
    // equal strings.
    const std::string strings[] = {
        "", "plain", "Grüße ☄ 火", std::string(200, 'x'), std::string(20000, 'y'), "plain"};
    for (const auto& s : strings)
        root->add("s" + std::to_string(n++), MemberType::string(), s);
    root->add("noString", MemberType::string(), Value());
    root->add("noObject", MemberType::userClass("Shared", kLib), Value());

    // Value types inline, the second by the short form of its class.
    root->add("here", MemberType::userClass("Point", kLib), point(1, -2));
    root->add("there", MemberType::userClass("Point", kLib), point(3, 4));

    // One object reached from two members stays one object.
    auto shared = object("Shared");
    shared->add("label", MemberType::string(), std::string("shared"));
    root->add("first", MemberType::userClass("Shared", kLib), shared);
    // Declared as plain object while "first" names the class, so the same instance is reached
    // through two different member types.
    root->add("second", MemberType::object(), shared);

    root->add("ints", MemberType::arrayOf(PrimitiveType::Int32),
              array(MemberType::of(PrimitiveType::Int32), {Primitive::int32(7), Primitive::int32(-1)}));
    // 'a' takes one byte in UTF-8 and 0x706B takes three, so the array's length in bytes differs
    // from its element count.
    root->add("chars", MemberType::arrayOf(PrimitiveType::Char),
              array(MemberType::of(PrimitiveType::Char),
                    {prim(PrimitiveType::Char, 'a'), prim(PrimitiveType::Char, 0x706B)}));
    root->add("emptyInts", MemberType::arrayOf(PrimitiveType::Int32),
              array(MemberType::of(PrimitiveType::Int32), {}));

    // Runs of nulls of every length class: one, a few, more than 255, and trailing.
    std::vector<Value> names{std::string("a"), Value(), std::string("b"), Value(), Value(), Value()};
    names.push_back(std::string("c"));
    // A run of 300 doesn't fit a one-byte count.
    names.insert(names.end(), 300, Value());
    names.push_back(std::string("plain"));
    names.push_back(Value());
    root->add("names", {BinaryType::StringArray, {}, {}, {}}, array(MemberType::string(), std::move(names)));

    // Mixes a boxed number, a string, an object already reached from two members, a value type and
    // nulls, ending in a run of two.
    root->add("things", {BinaryType::ObjectArray, {}, {}, {}},
              array(MemberType::object(), {Primitive::int32(5), std::string("five"), shared, Value(),
                                           point(5, 5), Value(), Value()}));
    root->add("points", MemberType::userClass("Point[]", kLib),
              array(MemberType::userClass("Point", kLib), {point(0, 0), Value(), point(9, 9)}));
    root->add("jagged", MemberType::systemClass("System.Int32[][]"),
              array(MemberType::arrayOf(PrimitiveType::Int32),
                    {array(MemberType::of(PrimitiveType::Int32), {Primitive::int32(1)}), Value(),
                     array(MemberType::of(PrimitiveType::Int32), {})}));
    root->add("list", MemberType::systemClass("System.Collections.Generic.List`1[[System.String]]"),
              GenericList::make(MemberType::string(), {std::string("x"), Value()}));
    return root;
}

} // namespace

TEST(Nrbf, EveryKindOfValueSurvivesARoundTrip) {
    const ObjectPtr root = everything();
    const std::string bytes = Writer::write(root);
    const ReadResult back = Reader::read(bytes);
    ASSERT_TRUE(back) << back.error;
    // Compares against the graph in memory, so root must stay unchanged after it is written.
    EXPECT_TRUE(back.root == Value(root));

    // Shared stays shared; value types are read back as value types.
    const Object& read = *back.root.object();
    // Compares addresses, so two separate copies with equal contents would fail here.
    EXPECT_EQ(read.member("first")->value.object(), read.member("second")->value.object());
    EXPECT_TRUE(read.member("here")->value.object()->valueType);
    EXPECT_FALSE(read.member("first")->value.object()->valueType);

    // Writing what was read gives the same bytes.
    EXPECT_EQ(Writer::write(*back.root.sharedObject()), bytes);
}

TEST(Nrbf, SmallGraphHasTheFormatsExactLayout) {
    auto root = std::make_shared<Object>();
    root->className = "A";
    root->library = "L";
    root->add("v", MemberType::of(PrimitiveType::Int32), Primitive::int32(5));
    root->add("s", MemberType::string(), std::string("hi"));

    NrbfStream expected;
    expected.header(1).library(2, "L");
    // The class record takes id 1 although the library record, id 2, comes before it. After the
    // member names come the type codes, 0 for the primitive and 1 for the string; then 8 says the
    // primitive is an Int32, and the string needs no such extra. The last number is the library's
    // id.
    expected.u8(5).i32(1).str("A").i32(2).str("v").str("s").u8(0).u8(1).u8(8).i32(2);
    expected.i32(5).string(3, "hi").end();
    EXPECT_EQ(Writer::write(root), expected.bytes);
}

TEST(Nrbf, ClassIsDescribedOnceThenByShortForm) {
    auto root = object("Holder");
    for (int i = 0; i < 3; ++i) {
        auto o = object("Distinctive");
        o->add("n", MemberType::of(PrimitiveType::Int32), Primitive::int32(i));
        root->add("m" + std::to_string(i), MemberType::userClass("Distinctive", kLib), o);
    }
    const std::string bytes = Writer::write(root);
    // Three mentions in the holder's member types, one in the class record itself.
    size_t mentions = 0;
    // The count works only while no other name in the graph, kLib included, contains this word.
    // Describing the class in full for each object would give six mentions, not four.
    for (size_t at = bytes.find("Distinctive"); at != std::string::npos;
         at = bytes.find("Distinctive", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 4u);
    const ReadResult back = Reader::read(bytes);
    ASSERT_TRUE(back) << back.error;
    EXPECT_TRUE(back.root == Value(root));
}

TEST(Nrbf, WriterRefusesAValueThatItsTypeDoesNotAllow) {
    auto root = object("Bad");
    // The mismatch has to get through add(), which stands outside the expectation; the exception
    // must come from write().
    root->add("n", MemberType::of(PrimitiveType::Int32), std::string("not a number"));
    EXPECT_THROW(Writer::write(root), std::logic_error);
}
