/*
 * Checks the reader of .NET binary serialization streams against bytes written by hand through
 * NrbfStream, record by record. One well-formed stream, dotNetShaped, serves both as the example
 * that must be read correctly and as the raw material for the truncation and damage test. The
 * other streams each carry one defect, and the tests look for words of the reason as well as for
 * the refusal, so a stream turned down for some other cause fails. GenericList is tested on top,
 * on lists read from a stream and on lists built in memory, and the writer confirms that graphs
 * accepted from damaged bytes can be written.
 */
#include "engine/nrbf/GenericList.h"
#include "engine/nrbf/NrbfStream.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine::nrbf;

namespace {

// Used in two places that have to agree: as the declared type of the member names and as the class
// name of the list object itself.
const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// Laid out the way the .NET formatter lays out a class holding a list, a struct and a boxed struct from
// another library: libraries announced mid-stream, a struct inline under a negative id, the list after
// its holder, its item array after the list with spare capacity, an interned string referred to twice.
NrbfStream dotNetShaped() {
    NrbfStream s;
    s.header(1).library(2, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.u8(5).i32(1).str("Root").i32(3).str("names").str("pair").str("extra");
    // The three bytes give the kinds of the members: system class, class from a library, plain
    // object. Only the first two are followed by details, so the list's name belongs to names, and
    // "Pair" with library id 2 to pair.
    s.u8(3).u8(4).u8(2).str(kStringList).str("Pair").i32(2).i32(2);
    // A forward reference: object 3, the list, is defined only after Root's last member, so the
    // reader has to settle it later.
    s.ref(3);
    // Member a is a primitive, with 8 for Int32, and s is a string; the closing 2 is the library
    // id. The values follow on the next line.
    s.u8(5).i32(-4).str("Pair").i32(2).str("a").str("s").u8(0).u8(1).u8(8).i32(2);
    s.i32(7).string(5, "True");
    // This library record stands between two member values and must not be taken for the value of
    // extra.
    s.library(8, "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.u8(5).i32(-9).str("Tag").i32(0).i32(8);
    // Record 4 describes a system class, which is why no library id follows its member types,
    // unlike the classes above.
    s.u8(4).i32(3).str(kStringList).i32(3).str("_items").str("_size").str("_version");
    s.u8(6).u8(0).u8(0).u8(8).u8(8);
    // The list's fields in order: items in array 6, a size of 2, a version of 5.
    s.ref(6).i32(2).i32(5);
    // Four slots filled by three records: a reference to string 5, defined inside the struct, then
    // the new string "x", then a run of two nulls.
    s.u8(17).i32(6).i32(4).ref(5).string(7, "x").u8(13).u8(2);
    s.end();
    return s;
}

} // namespace

TEST(NrbfReader, ReadsWhatTheDotNetFormatterWrites) {
    const ReadResult r = Reader::read(dotNetShaped().bytes);
    ASSERT_TRUE(r) << r.error;
    const Object& root = *r.root.object();
    EXPECT_EQ(root.className, "Root");
    EXPECT_EQ(root.library, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

    std::string error;
    auto names = GenericList::entries(root.member("names")->value, error);
    ASSERT_TRUE(names) << error;
    // The array has four slots but the list's size is 2, so the two nulls of spare capacity must
    // not show up as entries.
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ(*(*names)[0].string(), "True");
    EXPECT_EQ(*(*names)[1].string(), "x");

    const Object& pair = *root.member("pair")->value.object();
    // Nothing but the negative id marks pair as a struct in the stream.
    EXPECT_TRUE(pair.valueType);
    EXPECT_EQ(pair.member("a")->value.primitive()->asInt32(), 7);
    EXPECT_EQ(*pair.member("s")->value.string(), "True");
    EXPECT_EQ(root.member("extra")->value.object()->library,
              "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(NrbfReader, ListReadsItsCountNotItsCapacity) {
    struct Case {
        int32_t size;
        int32_t capacity;
        const char* error; // nullptr: accepted
    };
    const Case cases[] = {{0, 0, nullptr},
                          {0, 4, nullptr},
                          {3, 4, nullptr},
                          {4, 4, nullptr},
                          {5, 4, "exceeds its capacity"},
                          {-1, 4, "exceeds its capacity"}};
    for (const Case& c : cases) {
        std::vector<Value> items;
        // Item i holds the number i, so the check below catches entries that are shifted or out of
        // order as well as a wrong count.
        for (int i = 0; i < c.capacity; ++i)
            items.push_back(Primitive::int32(i));
        auto list = GenericList::make(MemberType::of(PrimitiveType::Int32), items);
        // Member 1 is the list's size. Overwriting it lets the count disagree with the number of
        // items, in either direction.
        list->members[1].value = Primitive::int32(c.size);
        std::string error;
        auto entries = GenericList::entries(Value(list), error);
        SCOPED_TRACE(std::to_string(c.size) + " of " + std::to_string(c.capacity));
        if (c.error) {
            EXPECT_FALSE(entries);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(entries) << error;
            ASSERT_EQ(entries->size(), static_cast<size_t>(c.size));
            for (int i = 0; i < c.size; ++i)
                EXPECT_EQ((*entries)[i].primitive()->asInt32(), i);
        }
    }
    std::string error;
    // An object of another class and a value that is no object at all are both refused through the
    // return value.
    auto notList = std::make_shared<Object>();
    notList->className = "Dictionary";
    EXPECT_FALSE(GenericList::entries(Value(notList), error));
    EXPECT_FALSE(GenericList::entries(Value(std::string("text")), error));
}

TEST(NrbfReader, RefusesBrokenAndHostileStreams) {
    const std::string lib = "L";
    // Supplies a valid header naming object 1 as root, library 2 and the end record, so what is
    // wrong with a stream comes from the body alone. Cases that need a fault in the frame itself
    // build their stream without it.
    auto withRoot = [&](auto&& body) {
        NrbfStream s;
        s.header(1).library(2, lib);
        body(s);
        return s.end().bytes;
    };
    // Root "R" with one member "m" of binary type `type`, then whatever the case writes.
    auto oneMember = [&](uint8_t type, auto&& rest) {
        return withRoot([&](NrbfStream& s) {
            s.oneMemberClass(1, "R", "m", type, 2);
            rest(s);
        });
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // String lengths are stored in groups of seven bits, low group first, with the top bit saying
    // that another byte follows. FF FF 7F therefore claims 2097151 bytes, a legal length that the
    // data cannot fill, while FF FF FF FF 7F sets 35 bits and is out of range before any data is
    // looked at. The counts of 1 << 30 are likewise legal numbers with nothing behind them.
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"not a stream", "PK\x03\x04 zip file", "no header"},
        {"wrong version", NrbfStream().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes, "version 2.0"},
        {"no end record", NrbfStream().header().library(2, lib).intClass(1, "R", {"a"}, 2).i32(1).bytes,
         "without its end"},
        {"trailing bytes", NrbfStream().header().library(2, lib).intClass(1, "R", {}, 2).end().u8(0).bytes,
         "follow the end"},
        {"unknown record", withRoot([](NrbfStream& s) { s.u8(99); }), "cannot stand on its own"},
        {"unknown nested record", oneMember(2, [](NrbfStream& s) { s.u8(42); }), "unknown record type 42"},
        {"untyped class", withRoot([](NrbfStream& s) { s.u8(3).i32(1).str("R").i32(0).i32(2); }),
         "not supported"},
        {"string longer than data",
         withRoot([](NrbfStream& s) { s.u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0x7F); }), "truncated"},
        {"string length beyond 31 bits",
         withRoot([](NrbfStream& s) { s.u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F); }),
         "out of range"},
        {"negative member count", withRoot([](NrbfStream& s) { s.u8(5).i32(1).str("R").i32(-5); }),
         "negative"},
        {"member count beyond data", withRoot([](NrbfStream& s) { s.u8(5).i32(1).str("R").i32(1 << 30); }),
         "truncated"},
        {"primitive array beyond data", withRoot([](NrbfStream& s) { s.u8(15).i32(1).i32(1 << 30).u8(8); }),
         "truncated"},
        {"huge null-filled array",
         withRoot([](NrbfStream& s) { s.u8(17).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF); }), "memory"},
        // Its size in bytes wraps round to a few bytes where sizes are 32 bits wide (phones, the web).
        {"array whose size wraps in 32 bits", withRoot([](NrbfStream& s) {
             // The smallest such length whose byte size passes 2^32. Were sizeof(Value) 16, it
             // would be 268435457, and 16 times that is 2^32 + 16, which wraps to 16.
             const auto length = static_cast<int32_t>((uint64_t{1} << 32) / sizeof(Value) + 1);
             // A single run of nulls fills the whole array, so the stream is complete in a few
             // bytes and comparing the length with the remaining data cannot expose it.
             s.u8(17).i32(1).i32(length).u8(14).i32(length);
         }),
         "far more memory"},
        {"null run overruns array", withRoot([](NrbfStream& s) { s.u8(17).i32(1).i32(2).u8(13).u8(3); }),
         "overruns"},
        {"null run as a member", oneMember(1, [](NrbfStream& s) { s.u8(13).u8(2); }), "outside an array"},
        {"missing object", oneMember(2, [](NrbfStream& s) { s.ref(77); }), "missing object 77"},
        {"self loop", oneMember(2, [](NrbfStream& s) { s.ref(1); }), "loop"},
        {"two-object loop",
         oneMember(2,
                   [](NrbfStream& s) {
                       s.ref(3);
                       // Object 3 borrows the class description of object 1 and points back to it,
                       // which closes the loop 1, 3, 1.
                       s.u8(1).i32(3).i32(1).ref(1);
                   }),
         "loop"},
        {"duplicate id", withRoot([](NrbfStream& s) { s.intClass(1, "R", {}, 2).string(1, "again"); }),
         "defined twice"},
        {"object id zero", NrbfStream().header(0).library(2, lib).intClass(0, "R", {}, 2).end().bytes,
         "id 0"},
        {"unknown library", withRoot([](NrbfStream& s) { s.intClass(1, "R", {}, 9); }),
         "unknown library id 9"},
        {"undescribed class", withRoot([](NrbfStream& s) { s.u8(1).i32(1).i32(55); }),
         "undescribed class 55"},
        {"unknown member type", withRoot([](NrbfStream& s) { s.oneMemberClass(1, "R", "m", 9, 2); }),
         "member type code 9"},
        {"string as member primitive type",
         withRoot([](NrbfStream& s) { s.u8(5).i32(1).str("R").i32(1).str("m").u8(0).u8(18).i32(2); }),
         "primitive type code 18"},
        {"class where a string is declared", oneMember(1, [](NrbfStream& s) { s.intClass(3, "C", {}, 2); }),
         "member m of R does not hold a string"},
        {"reference to the wrong kind", withRoot([](NrbfStream& s) {
             // The member is declared as a string array, but id 3 turns out to be an array of
             // Int32. The mismatch can be noticed only once the later record is known.
             s.u8(5).i32(1).str("R").i32(1).str("m").u8(6).i32(2).ref(3);
             s.u8(15).i32(3).i32(1).u8(8).i32(5);
         }),
         "which is not a string array"},
        {"multi-dimensional array",
         withRoot([](NrbfStream& s) { s.u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(1); }), "not supported"},
        {"invalid char", withRoot([](NrbfStream& s) { s.u8(15).i32(1).i32(1).u8(3).u8(0xFF); }),
         "invalid char"},
        {"half a surrogate pair",
         withRoot([](NrbfStream& s) { s.u8(15).i32(1).i32(1).u8(3).u8(0xED).u8(0xA0).u8(0x80); }),
         "invalid char"},
        {"root is no object", NrbfStream().header(5).library(2, lib).intClass(1, "R", {}, 2).end().bytes,
         "names no object"},
        // A struct lives inside its holder; as the root it could not be written back as it was read.
        {"root is a struct inside another object",
         NrbfStream()
             .header(-3)
             .library(2, lib)
             .oneMemberClass(1, "R", "m", 2, 2)
             .intClass(-3, "S", {}, 2)
             .end()
             .bytes,
         "inside another object"},
    };
    for (const Case& c : cases) {
        const ReadResult r = Reader::read(c.bytes);
        EXPECT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
        // Reasons stay on one line, whatever the stream contained.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(NrbfReader, ReasonsShowOnlyPrintableTextFromTheFile) {
    // The declared class name comes from the file: a line break and a terminal escape in it.
    const std::string evil = "Evil\n\x1b[2J";
    // Declares member m with the hostile class name as its type; the rest then supplies a string,
    // which cannot be of that class, so the reason has to quote the name.
    auto declaredEvil = [&](auto&& rest) {
        NrbfStream s;
        s.header(1).library(2, "L");
        s.u8(5).i32(1).str("R").i32(1).str("m").u8(4).str(evil).i32(2).i32(2);
        rest(s);
        return s.end().bytes;
    };
    // The line break and the escape character each become a question mark, while "[2J" is
    // printable and stays. The value comes once in place and once through a forward reference,
    // since the two mismatches are worded differently.
    const std::pair<std::string, const char*> cases[] = {
        {declaredEvil([](NrbfStream& s) { s.string(3, "x"); }), "does not hold Evil??[2J"},
        {declaredEvil([](NrbfStream& s) { s.ref(3).string(3, "x"); }), "which is not Evil??[2J"},
    };
    for (const auto& [bytes, reason] : cases) {
        const ReadResult r = Reader::read(bytes);
        EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
        EXPECT_TRUE(std::none_of(r.error.begin(), r.error.end(), [](char c) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative and
            // count as control characters.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        })) << r.error;
    }
}

TEST(NrbfReader, RefusesGraphsTooDeepOrUnfoldingTooFar) {
    // Structs nested inside structs, deeper than any real graph.
    NrbfStream nested;
    nested.header().library(2, "L");
    // The outermost object has the root's id 1; those inside get distinct negative ids from -11
    // down, which makes them structs written in place, each inside the one before.
    for (int i = 0; i < 300; ++i)
        nested.oneMemberClass(i == 0 ? 1 : -i - 10, "N", "m", 2, 2);
    nested.u8(10).end();
    EXPECT_NE(Reader::read(nested.bytes).error.find("deeper"), std::string::npos);

    // A chain of objects each referring to the next, written flat.
    NrbfStream chain;
    chain.header().library(2, "L").oneMemberClass(1, "N", "m", 2, 2).ref(3);
    // No record is nested in another here, so the depth appears only when references are followed.
    // Ids go from 1 to 3 because 2 is the library's.
    for (int i = 3; i < 600; ++i)
        chain.u8(1).i32(i).i32(1).ref(i + 1);
    // The last object holds null, so the chain ends properly and depth is its only fault.
    chain.u8(1).i32(600).i32(1).u8(10).end();
    EXPECT_NE(Reader::read(chain.bytes).error.find("deeper"), std::string::npos);

    // Each level refers twice to the one below: a few hundred bytes that unfold exponentially.
    NrbfStream bomb;
    bomb.header().library(2, "L");
    bomb.u8(5).i32(1).str("B").i32(2).str("a").str("b").u8(2).u8(2).i32(2).ref(3).ref(3);
    // Every object doubles the number of ways to reach the next: two lead to object 3, four to
    // object 4, and 2^58 to the string with id 60. The graph has no loop and is far shallower than
    // the chain above, so neither of those checks would stop it.
    for (int i = 3; i < 60; ++i)
        bomb.u8(1).i32(i).i32(1).ref(i + 1).ref(i + 1);
    bomb.string(60, std::string(100, 'z')).end();
    EXPECT_NE(Reader::read(bomb.bytes).error.find("unfolds"), std::string::npos);
}

TEST(NrbfReader, EveryTruncationAndByteFlipIsRefusedOrReadSafely) {
    const std::string good = dotNetShaped().bytes;
    // Runs from the empty prefix to one byte short of the whole. The end record comes last, so
    // every one of these prefixes lacks it.
    for (size_t n = 0; n < good.size(); ++n) {
        const ReadResult r = Reader::read(good.substr(0, n));
        EXPECT_FALSE(r) << "prefix of " << n << " bytes";
    }
    // Damage each byte in turn. Whatever comes of it is a clean answer (the sanitizer build checks that
    // nothing is touched out of bounds), and a graph that is accepted is consistent: it can be written.
    for (size_t at = 0; at < good.size(); ++at) {
        // The lowest bit, the highest bit and all bits, which turns a byte into a near neighbour,
        // a value 128 away and its complement.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = good;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            const ReadResult r = Reader::read(damaged);
            // Damage may go unnoticed, for instance in a letter of a name, so acceptance is no
            // failure here. An accepted root object has to survive the writer, and a refusal has
            // to give a reason of one line.
            if (r && r.root.object()) {
                EXPECT_NO_THROW(Writer::write(*r.root.sharedObject())) << "byte " << at;
            } else if (!r) {
                EXPECT_EQ(r.error.find('\n'), std::string::npos);
            }
        }
    }
}
