/*
 * Checks the save format both ways: a PlayerData is written to an NRBF byte stream, read back, and
 * inspected as an object graph. The tests build on sample(). Most refusal cases go through
 * altered(), which parses a good stream, edits one part of its graph and writes it out again, so
 * the damage reaches SaveFile::read inside a stream that still parses. The last two pass raw bytes
 * instead.
 */
#include "world/SaveFile.h"

#include "engine/nrbf/GenericList.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <functional>
#include <gtest/gtest.h>

using namespace game;
namespace nrbf = engine::nrbf;

namespace {

// All ten stats differ, so a value read into the wrong field breaks the comparison. The string
// lists place their empty slots first, last, in the middle or nowhere.
PlayerData sample() {
    PlayerData d;
    d.currHP = 41;
    d.maxHP = 95;
    d.currMP = 3;
    d.maxMP = 40;
    d.level = 12;
    d.currStr = 21;
    d.currRes = 8; // differs from currMag on purpose
    d.currDef = 17;
    d.currMag = 19;
    d.currExp = 760;
    d.battleAttackList = {std::nullopt, "Slash", "Flame Strike", "Frost Lance"};
    d.battleShieldList = {"Guard", "Earth Wall", std::nullopt};
    d.battleSpellList = {"Fireball", "Heal", "Venom", "Weaken"};
    d.battleItemInv = {"Potion", "Ether", "Hi-Potion", std::nullopt, "Guard Tonic", "Potion"};
    d.itemQuantities = {2, 0, 1, 0, 5, 0};
    d.levelDestination = {2, 3};
    d.levelData = {{"Verdant Vale", {"True", "True", "True"}},
                   {"Ashen Peaks", {"True", "True", "False", "False"}}};
    return d;
}

// The stream of `sample()` with one change made to its graph.
std::string altered(const std::function<void(nrbf::Object& root)>& change) {
    const nrbf::ReadResult graph = nrbf::Reader::read(SaveFile::write(sample()));
    // The handle refers to the graph's own root, so change edits in place what the writer then
    // serialises.
    const nrbf::ObjectPtr root = *graph.root.sharedObject();
    change(*root);
    return nrbf::Writer::write(root);
}

// Throws on an unknown name, so a misspelt member in a case stops the test. The reference lets a
// caller replace the value or the whole member.
nrbf::Member& member(nrbf::Object& o, std::string_view name) {
    for (auto& m : o.members)
        if (m.name == name)
            return m;
    throw std::logic_error("no member " + std::string(name));
}

// Dereferences twice: once to the shared handle, once to the object it owns. The named member must
// hold an object.
nrbf::Object& listOf(nrbf::Object& root, std::string_view name) {
    return **member(root, name).value.sharedObject();
}

} // namespace

TEST(SaveFile, EveryFieldSurvivesARoundTrip) {
    const PlayerData d = sample();
    std::string error;
    const auto back = SaveFile::read(SaveFile::write(d), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == d);
}

TEST(SaveFile, RecordHasTheMembersAndTypesDotNetExpects) {
    const nrbf::ReadResult graph = nrbf::Reader::read(SaveFile::write(sample()));
    ASSERT_TRUE(graph) << graph.error;
    const nrbf::Object& root = *graph.root.object();
    EXPECT_EQ(root.className, "PlayerData");
    const char* order[] = {"currHP",          "maxHP",         "currMP",           "maxMP",
                           "level",           "currStr",       "currRes",          "currDef",
                           "currMag",         "currExp",       "battleAttackList", "battleShieldList",
                           "battleSpellList", "battleItemInv", "itemQuantities",   "levelDestination",
                           "levelData"};
    // Stops the test on a size mismatch, since the loop and the fixed indexes below rely on all 17
    // members being there.
    ASSERT_EQ(root.members.size(), std::size(order));
    for (size_t i = 0; i < root.members.size(); ++i)
        EXPECT_EQ(root.members[i].name, order[i]);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(root.members[i].type == nrbf::MemberType::of(nrbf::PrimitiveType::Int32)) << order[i];
    EXPECT_EQ(root.members[10].type.className,
              "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    // Member 14 is itemQuantities; its backing array must hold raw Int32 values, not objects.
    EXPECT_EQ(root.members[14].value.object()->member("_items")->value.array()->element.primitive,
              nrbf::PrimitiveType::Int32);
    EXPECT_TRUE(root.members[15].value.object()->valueType);
    EXPECT_EQ(root.members[16].type.className, "System.Collections.Generic.List`1[[SavedLevelNodeData, " +
                                                   std::string(SaveFile::library) + "]]");

    // An empty slot is a null string entry.
    std::string error;
    auto attacks = nrbf::GenericList::entries(root.members[10].value, error);
    ASSERT_TRUE(attacks);
    EXPECT_TRUE((*attacks)[0].isNull());
}

TEST(SaveFile, SameRecordGivesTheSameBytes) {
    // Two separate writes must agree byte for byte, so nothing that varies between calls may enter
    // the stream.
    EXPECT_EQ(SaveFile::write(sample()), SaveFile::write(sample()));
}

TEST(SaveFile, RefusesAForeignOrDamagedRecordWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The case with line breaks expects each control character to be reported as a question mark,
    // giving Enemy?Data?. The missing member case erases index 6, which is currRes.
    const Case cases[] = {
        {"root of another class", altered([](nrbf::Object& r) { r.className = "EnemyData"; }),
         "not PlayerData"},
        {"class name that breaks the line", altered([](nrbf::Object& r) { r.className = "Enemy\nData\r"; }),
         "is Enemy?Data?, not"},
        {"missing member", altered([](nrbf::Object& r) { r.members.erase(r.members.begin() + 6); }),
         "no member currRes"},
        {"stat of another type", altered([](nrbf::Object& r) {
             // Replaces name, declared type and value together, so the member stays consistent in
             // itself and is wrong only in its type.
             member(r, "level") = {"level", nrbf::MemberType::string(), std::string("12")};
         }),
         "PlayerData.level is not a 32-bit integer"},
        {"list that is no list",
         altered([](nrbf::Object& r) { listOf(r, "battleSpellList").className = "Queue"; }),
         "battleSpellList is not a list"},
        {"count beyond capacity", altered([](nrbf::Object& r) {
             // The list holds six entries, so a count of 99 runs past its backing array.
             member(listOf(r, "battleItemInv"), "_size").value = nrbf::Primitive::int32(99);
         }),
         "exceeds its capacity"},
        {"quantity of another type", altered([](nrbf::Object& r) {
             auto q = nrbf::GenericList::make(nrbf::MemberType::string(), {std::string("two")});
             member(r, "itemQuantities") = {"itemQuantities", nrbf::MemberType::systemClass(q->className), q};
         }),
         "entry 0 of PlayerData.itemQuantities is not a 32-bit integer"},
        {"destination of another class", altered([](nrbf::Object& r) {
             (*member(r, "levelDestination").value.sharedObject())->className = "Vec2";
         }),
         "levelDestination is not a DestinationLevelIndex"},
        {"level without its flags", altered([](nrbf::Object& r) {
             auto& items = *member(listOf(r, "levelData"), "_items").value.sharedArray();
             // Entry 1 is Ashen Peaks; dropping its last member, nodeUnlockList, shows that levels
             // after the first are checked too.
             auto& level = **items->items[1].sharedObject();
             level.members.pop_back();
         }),
         "SavedLevelNodeData has no member nodeUnlockList"},
        {"truncated stream", SaveFile::write(sample()).substr(0, 300), "truncated"},
        {"not a stream at all", "{\"currHP\": 10}", "no header"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveFile::read(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Messages must stay on one line even when they quote text from the file.
        EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << c.name;
    }
}
