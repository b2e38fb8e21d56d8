/*
 * Converts a PlayerData to and from a graph of nrbf objects, which the nrbf Writer and Reader turn
 * into bytes and back. write() builds the graph from the root down with the small add helpers.
 * read() parses the bytes, then a Decoder walks the graph and checks the class or type of each
 * value before taking it. The member and class names are spelled out on both sides, so a rename on
 * one side alone makes read() refuse what write() produced.
 */
#include "world/SaveFile.h"

#include "engine/Printable.h"
#include "engine/nrbf/GenericList.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace game {

namespace nrbf = engine::nrbf;

namespace {

// Used both for the objects and for the member types that declare them, so the two name the same
// library.
const std::string kLibrary(SaveFile::library);
const nrbf::MemberType kInt32 = nrbf::MemberType::of(nrbf::PrimitiveType::Int32);

// An object with no members yet; the caller adds them in the order they are to stand. valueType is
// true for the two structs and false for the root.
nrbf::ObjectPtr record(const char* className, bool valueType) {
    auto o = std::make_shared<nrbf::Object>();
    o->className = className;
    o->library = kLibrary;
    o->valueType = valueType;
    return o;
}

void addInt(nrbf::Object& o, const char* name, int value) {
    o.add(name, kInt32, nrbf::Primitive::int32(value));
}

// A list member is declared as the list's own (system) class.
void addList(nrbf::Object& o, const char* name, const nrbf::MemberType& element,
             std::vector<nrbf::Value> items) {
    // Built first, because the member's declared type is taken from the finished list's className.
    nrbf::ObjectPtr list = nrbf::GenericList::make(element, std::move(items));
    o.add(name, nrbf::MemberType::systemClass(list->className), list);
}

void addStrings(nrbf::Object& o, const char* name, const std::vector<std::optional<std::string>>& strings) {
    std::vector<nrbf::Value> items;
    items.reserve(strings.size());
    // An empty slot is stored as a null value, not skipped, so later entries keep their index.
    for (const auto& s : strings)
        items.push_back(s ? nrbf::Value(*s) : nrbf::Value());
    addList(o, name, nrbf::MemberType::string(), std::move(items));
}

// Null and any other kind of value both give nullopt, so callers rule out wrong kinds first.
std::optional<std::string> nullable(const nrbf::Value& v) {
    return v.string() ? std::optional<std::string>(*v.string()) : std::nullopt;
}

// Takes a graph apart into a PlayerData; the first thing that is not as written stops it with a reason.
class Decoder {
public:
    // Empty until a check fails. Decoding stops at the first failure, so this keeps the first
    // reason.
    std::string error;

    // The && chain stops at the first member that fails, which leaves d partly filled; read() then
    // discards it.
    bool decode(const nrbf::Value& root, PlayerData& d) {
        const nrbf::Object* o = root.object();
        if (!o || o->className != "PlayerData")
            return fail("the root object is " +
                        (o ? engine::printable(o->className) : std::string("no object")) +
                        ", not PlayerData");
        return integer(*o, "currHP", d.currHP) && integer(*o, "maxHP", d.maxHP) &&
               integer(*o, "currMP", d.currMP) && integer(*o, "maxMP", d.maxMP) &&
               integer(*o, "level", d.level) && integer(*o, "currStr", d.currStr) &&
               integer(*o, "currRes", d.currRes) && integer(*o, "currDef", d.currDef) &&
               integer(*o, "currMag", d.currMag) && integer(*o, "currExp", d.currExp) &&
               strings(*o, "battleAttackList", d.battleAttackList) &&
               strings(*o, "battleShieldList", d.battleShieldList) &&
               strings(*o, "battleSpellList", d.battleSpellList) &&
               strings(*o, "battleItemInv", d.battleItemInv) &&
               integers(*o, "itemQuantities", d.itemQuantities) && destination(*o, d.levelDestination) &&
               levels(*o, d.levelData);
    }

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Finds a member by name, so reading does not depend on the order of members. On null the
    // reason is already in error, and callers just return.
    const nrbf::Value* member(const nrbf::Object& o, const char* name) {
        const nrbf::Member* m = o.member(name);
        if (!m)
            fail(engine::printable(o.className) + " has no member " + name);
        return m ? &m->value : nullptr;
    }

    bool integer(const nrbf::Object& o, const char* name, int& out) {
        const nrbf::Value* v = member(o, name);
        if (!v)
            return false;
        const nrbf::Primitive* p = v->primitive();
        // The stored type must be exactly Int32; other number types are refused, not converted.
        if (!p || p->type != nrbf::PrimitiveType::Int32)
            return fail(engine::printable(o.className) + "." + name + " is not a 32-bit integer");
        out = p->asInt32();
        return true;
    }

    // The result is a view that owns no entries, so it is used only while read() still holds the
    // graph. An empty optional means the failure is already recorded, whereas an empty list is a
    // valid result.
    std::optional<std::span<const nrbf::Value>> list(const nrbf::Object& o, const char* name) {
        const nrbf::Value* v = member(o, name);
        if (!v)
            return std::nullopt;
        std::string why;
        auto entries = nrbf::GenericList::entries(*v, why);
        if (!entries)
            fail(engine::printable(o.className) + "." + name + " " + why);
        return entries;
    }

    bool strings(const nrbf::Object& o, const char* name, std::vector<std::optional<std::string>>& out) {
        auto entries = list(o, name);
        if (!entries)
            return false;
        out.clear();
        for (const nrbf::Value& v : *entries) {
            // Null is a valid entry, an empty slot. One item is pushed per pass, so out.size() is
            // the zero-based index of the entry at hand: if the third is wrong, out holds two and
            // the message says "entry 2 of".
            if (!v.isNull() && !v.string())
                return fail("entry " + std::to_string(out.size()) + " of " + engine::printable(o.className) +
                            "." + name + " is not a string");
            out.push_back(nullable(v));
        }
        return true;
    }

    bool integers(const nrbf::Object& o, const char* name, std::vector<int>& out) {
        auto entries = list(o, name);
        if (!entries)
            return false;
        out.clear();
        for (const nrbf::Value& v : *entries) {
            const nrbf::Primitive* p = v.primitive();
            // Unlike in strings(), there is no empty slot here: each entry must be an Int32.
            if (!p || p->type != nrbf::PrimitiveType::Int32)
                return fail("entry " + std::to_string(out.size()) + " of " + engine::printable(o.className) +
                            "." + name + " is not a 32-bit integer");
            out.push_back(p->asInt32());
        }
        return true;
    }

    // Compares the class name only, not the library. where is the place to name in the message,
    // since the object itself may be of the wrong kind.
    const nrbf::Object* instance(const nrbf::Value& v, const char* className, const std::string& where) {
        const nrbf::Object* o = v.object();
        if (!o || o->className != className) {
            fail(where + " is not a " + className);
            return nullptr;
        }
        return o;
    }

    bool destination(const nrbf::Object& o, DestinationLevelIndex& out) {
        const nrbf::Value* v = member(o, "levelDestination");
        if (!v)
            return false;
        const nrbf::Object* d = instance(*v, "DestinationLevelIndex", "PlayerData.levelDestination");
        // The && keeps d from being dereferenced when instance() returned null.
        return d && integer(*d, "levelId", out.levelId) && integer(*d, "nodeId", out.nodeId);
    }

    bool levels(const nrbf::Object& o, std::vector<SavedLevelNodeData>& out) {
        auto entries = list(o, "levelData");
        if (!entries)
            return false;
        out.clear();
        for (const nrbf::Value& v : *entries) {
            // Taken before emplace_back() below, while out.size() is still this entry's index.
            const std::string where = "entry " + std::to_string(out.size()) + " of PlayerData.levelData";
            const nrbf::Object* level = instance(v, "SavedLevelNodeData", where);
            if (!level)
                return false;
            // Added first and filled in place. The reference stays valid because out does not grow
            // again until the next pass.
            SavedLevelNodeData& saved = out.emplace_back();
            const nrbf::Value* name = member(*level, "levelName");
            if (!name)
                return false;
            // nullable() would turn a value of the wrong kind into a missing name, so that case is
            // refused first.
            if (!name->isNull() && !name->string())
                return fail("SavedLevelNodeData.levelName in " + where + " is not a string");
            saved.levelName = nullable(*name);
            if (!strings(*level, "nodeUnlockList", saved.nodeUnlockList))
                return false;
        }
        return true;
    }
};

} // namespace

// Members are added in the order PlayerData declares them. Each name must match the one the
// Decoder asks for.
std::string SaveFile::write(const PlayerData& d) {
    auto root = record("PlayerData", false);
    addInt(*root, "currHP", d.currHP);
    addInt(*root, "maxHP", d.maxHP);
    addInt(*root, "currMP", d.currMP);
    addInt(*root, "maxMP", d.maxMP);
    addInt(*root, "level", d.level);
    addInt(*root, "currStr", d.currStr);
    addInt(*root, "currRes", d.currRes);
    addInt(*root, "currDef", d.currDef);
    addInt(*root, "currMag", d.currMag);
    addInt(*root, "currExp", d.currExp);
    addStrings(*root, "battleAttackList", d.battleAttackList);
    addStrings(*root, "battleShieldList", d.battleShieldList);
    addStrings(*root, "battleSpellList", d.battleSpellList);
    addStrings(*root, "battleItemInv", d.battleItemInv);

    // Integers have no null form here, so the values are wrapped directly instead of going through
    // addStrings().
    std::vector<nrbf::Value> quantities;
    for (int q : d.itemQuantities)
        quantities.push_back(nrbf::Primitive::int32(q));
    addList(*root, "itemQuantities", kInt32, std::move(quantities));

    // A struct becomes a record of its own, and the root's member is declared with the same class
    // and library.
    auto destination = record("DestinationLevelIndex", true);
    addInt(*destination, "levelId", d.levelDestination.levelId);
    addInt(*destination, "nodeId", d.levelDestination.nodeId);
    root->add("levelDestination", nrbf::MemberType::userClass("DestinationLevelIndex", kLibrary),
              destination);

    std::vector<nrbf::Value> levels;
    for (const SavedLevelNodeData& level : d.levelData) {
        auto saved = record("SavedLevelNodeData", true);
        saved->add("levelName", nrbf::MemberType::string(),
                   level.levelName ? nrbf::Value(*level.levelName) : nrbf::Value());
        // Each level carries its own nested list of node names, again with null for an absent one.
        addStrings(*saved, "nodeUnlockList", level.nodeUnlockList);
        levels.push_back(saved);
    }
    addList(*root, "levelData", nrbf::MemberType::userClass("SavedLevelNodeData", kLibrary),
            std::move(levels));
    return nrbf::Writer::write(root);
}

// Two stages can fail: parsing the bytes, and matching the graph to PlayerData. Each passes its
// own reason to error, which is left untouched on success.
std::optional<PlayerData> SaveFile::read(std::string_view bytes, std::string& error) {
    // Must outlive the decoding below, since the Decoder works through pointers and views into it.
    const nrbf::ReadResult graph = nrbf::Reader::read(bytes);
    if (!graph) {
        error = graph.error;
        return std::nullopt;
    }
    Decoder decoder;
    PlayerData data;
    if (!decoder.decode(graph.root, data)) {
        error = decoder.error;
        return std::nullopt;
    }
    return data;
}

} // namespace game
