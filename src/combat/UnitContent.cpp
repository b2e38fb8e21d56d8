/*
 * Turns the JSON files of the player and the enemies into records the battle can use, and measures
 * a figure from its parts. loadPlayer and loadEnemy open a document, pass one RecordReader and the
 * document's sections through the small read functions, and ask the reader's ok() for the verdict
 * at the end. Reading goes on after a bad field, so one load can report several, and the
 * half-filled record is then dropped. The order of reads matters where one value bounds another:
 * the maximum comes first. Move and item names become template pointers on the way, null for an
 * empty slot.
 */
#include "combat/UnitContent.h"

#include "combat/MoveTemplates.h"
#include "combat/RecordReader.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace game {

// A part's y is its centre, so its top lies half its height above that: y 1.5 with height 1 gives
// 2. The search starts at 0, the level of the feet, so a figure without parts, or one wholly below
// the feet, gives 0.
float FigureLook::height() const {
    float top = 0.0f;
    for (const FigurePart& p : parts)
        top = std::max(top, p.y + p.height * 0.5f);
    return top;
}

float FigureLook::halfWidth() const {
    float reach = 0.0f;
    for (const FigurePart& p : parts)
        reach = std::max(reach, std::fabs(p.x) + p.width * 0.5f);
    return reach;
}

namespace UnitContent {

namespace {

using Object = RecordReader::Object;

// The limit is tested on what out holds after the read, and lo itself passes. A value below it is
// reported under the same key but not clamped.
void readAtLeast(RecordReader& r, const Object& o, std::string_view key, int& out, int lo) {
    r.read(o, key, out);
    r.require(o, key, out >= lo, "must be at least " + std::to_string(lo));
}

// max has to hold its final value already, so the caller reads it first. maxName goes into the
// message alone: a currHP of 30 against a maxHP of 20 is reported as "must be from 0 to maxHP".
void readUpTo(RecordReader& r, const Object& o, std::string_view key, int& out, int max,
              std::string_view maxName) {
    r.read(o, key, out);
    r.require(o, key, out >= 0 && out <= max, "must be from 0 to " + std::string(maxName));
}

// A current value and its maximum, "curr<Name>" and "max<Name>".
void readPair(RecordReader& r, const Object& o, std::string_view name, int& curr, int& max) {
    // For the name "Str" this reads maxStr and then currStr. In the other order currStr would be
    // held against whatever max contained before the read.
    const std::string maxKey = "max" + std::string(name);
    readAtLeast(r, o, maxKey, max, 0);
    readUpTo(r, o, "curr" + std::string(name), curr, max, maxKey);
}

// Both ends are allowed. A modifier of 0 or below is refused, and so is NaN, as it fails both
// comparisons.
void readModifier(RecordReader& r, const Object& o, std::string_view key, float& out) {
    r.read(o, key, out);
    r.require(o, key, out >= 0.25f && out <= 4.0f, "must be from 0.25 to 4");
}

void readPlayerStats(RecordReader& r, const Object& o, PlayerStats& p) {
    r.read(o, "playerName", p.playerName);
    // maxHP must be at least 1 while currHP may be 0, so a record with no hit points left is
    // accepted.
    readAtLeast(r, o, "maxHP", p.maxHP, 1);
    readUpTo(r, o, "currHP", p.currHP, p.maxHP, "maxHP");
    readAtLeast(r, o, "maxMP", p.maxMP, 0);
    readUpTo(r, o, "currMP", p.currMP, p.maxMP, "maxMP");
    // Read ahead of level because level is compared with it: level 5 with maxLevel 5 passes, level
    // 6 fails.
    readAtLeast(r, o, "maxLevel", p.maxLevel, 1);
    readAtLeast(r, o, "level", p.level, 1);
    r.require(o, "level", p.level <= p.maxLevel, "must not be above maxLevel");
    readAtLeast(r, o, "currentExp", p.currentExp, 0);
    r.read(o, "crimsonGauge", p.crimsonGauge);
    r.read(o, "boosterThreshold", p.boosterThreshold);
    r.read(o, "inCrimsonState", p.inCrimsonState);
    readPair(r, o, "Str", p.currStr, p.maxStr);
    readPair(r, o, "Def", p.currDef, p.maxDef);
    readPair(r, o, "Mag", p.currMag, p.maxMag);
    readPair(r, o, "Res", p.currRes, p.maxRes);
    readPair(r, o, "Shield", p.currShield, p.maxShield);
    r.read(o, "isShielded", p.isShielded);
    r.read(o, "playerShieldElement", p.playerShieldElement);
    readModifier(r, o, "strMod", p.strMod);
    readModifier(r, o, "defMod", p.defMod);
    r.read(o, "playerStatus", p.playerStatus);
    r.read(o, "CrimsonBonusType", p.CrimsonBonusType);
    r.read(o, "crimsonBoostValue", p.crimsonBoostValue);
}

// Keeps the order used for the player: maxHP ahead of currHP, and the maximum first within
// readPair.
void readEnemyStats(RecordReader& r, const Object& o, EnemyStats& e) {
    r.read(o, "enemyName", e.enemyName);
    readAtLeast(r, o, "maxHP", e.maxHP, 1);
    readUpTo(r, o, "currHP", e.currHP, e.maxHP, "maxHP");
    readAtLeast(r, o, "level", e.level, 1);
    readAtLeast(r, o, "maxLevel", e.maxLevel, 1);
    r.read(o, "enemyType", e.enemyType);
    r.read(o, "enemyElement", e.enemyElement);
    r.read(o, "enemyExp", e.enemyExp);
    readAtLeast(r, o, "maxRage", e.maxRage, 0);
    readAtLeast(r, o, "currRage", e.currRage, 0);
    r.read(o, "inRageMode", e.inRageMode);
    readAtLeast(r, o, "rageBoostValue", e.rageBoostValue, 0);
    readPair(r, o, "Str", e.currStr, e.maxStr);
    readPair(r, o, "Def", e.currDef, e.maxDef);
    readPair(r, o, "Mag", e.currMag, e.maxMag);
    readPair(r, o, "Res", e.currRes, e.maxRes);
    readPair(r, o, "Shield", e.currShield, e.maxShield);
    r.read(o, "isShielded", e.isShielded);
    readModifier(r, o, "strMod", e.strMod);
    readModifier(r, o, "defMod", e.defMod);
    r.read(o, "enemyStatus", e.enemyStatus);
}

// The move a name stands for in a folder; an empty name is an empty slot.
const MoveTemplate* findMove(engine::Engine& engine, RecordReader& r, const Object& o, std::string_view key,
                             std::string_view folder, const std::string& name) {
    // No failure is recorded here, so an empty slot does not spoil the record. The null returned
    // further down comes with r.fail and does.
    if (name.empty())
        return nullptr;
    // A file that is not there is reported here once, naming the field that asks for it.
    const bool exists = engine.resources().exists(std::string(folder) + name + ".json");
    // find is asked only when the file exists. A missing file and one that find gives no template
    // for both end as null and share the message below.
    const MoveTemplate* move = exists ? moveTemplates(engine).find(folder, name) : nullptr;
    if (!move)
        r.fail(o, key,
               "names \"" + name + "\", which is no usable template in \"" + std::string(folder) + "\"");
    return move;
}

// Adds one entry per name, nulls included, so a move keeps its position: {"Slash", "", "Guard"}
// becomes pointer, null, pointer. Skipping the empty ones would shift a reserve move into a
// carried slot. The index goes into the reported key, as in "attackList[2]".
void readLoadout(engine::Engine& engine, RecordReader& r, const Object& o, std::string_view key,
                 std::string_view folder, std::vector<const MoveTemplate*>& out) {
    std::vector<std::string> names;
    r.read(o, key, names);
    for (size_t i = 0; i < names.size(); ++i)
        out.push_back(
            findMove(engine, r, o, std::string(key) + "[" + std::to_string(i) + "]", folder, names[i]));
}

// With no list to go through, out is left as it is. An entry whose item name is empty or unusable
// is still added, with a null item; in the unusable case the failure recorded by findMove makes
// the loader discard the whole content.
void readItems(engine::Engine& engine, RecordReader& r, const Object& o, std::vector<BattleItemInv>& out) {
    const auto entries = r.objects(o, "itemList");
    if (!entries)
        return;
    for (const Object& entry : *entries) {
        std::string name;
        BattleItemInv slot;
        r.read(entry, "item", name);
        slot.item = findMove(engine, r, entry, "item", MoveTemplates::itemFolder, name);
        readAtLeast(r, entry, "quantity", slot.quantity, 0);
        // Comes after the entry's last read, since a key counts as left over until it has been
        // read.
        r.warnUnread(entry);
        out.push_back(slot);
    }
}

// Serves attacks, shields and spells alike: key picks the list and folder the place its names are
// looked up, so the caller has to pass a matching pair. An entry with an empty name stays in the
// list with a null move.
void readMoveList(engine::Engine& engine, RecordReader& r, const Object& o, std::string_view key,
                  std::string_view folder, std::vector<enemyMoves>& out) {
    const auto entries = r.objects(o, key);
    if (!entries)
        return;
    for (const Object& entry : *entries) {
        std::string name;
        enemyMoves move;
        r.read(entry, "move", name);
        move.move = findMove(engine, r, entry, "move", folder, name);
        readAtLeast(r, entry, "moveCooldown", move.moveCooldown, 0);
        r.read(entry, "startingCooldown", move.startingCooldown);
        r.read(entry, "warnPlayerAttack", move.warnPlayerAttack);
        r.warnUnread(entry);
        out.push_back(move);
    }
}

// Without a "figure" section the look keeps its defaults, scale 1 and no parts.
void readFigure(RecordReader& r, const Object& root, FigureLook& look) {
    const auto figure = r.child(root, "figure");
    if (!figure)
        return;
    r.read(*figure, "art", look.art);
    r.read(*figure, "scale", look.scale);
    r.require(*figure, "scale", look.scale > 0.0f, "must be above 0");
    if (const auto parts = r.objects(*figure, "parts")) {
        for (const Object& o : *parts) {
            // The part is filled in place. p is good only within this pass, since the next
            // emplace_back may move the vector's storage. File order is kept because it is the
            // drawing order.
            FigurePart& p = look.parts.emplace_back();
            r.read(o, "part", p.part);
            r.read(o, "width", p.width);
            // With sizes above 0, the half sizes that height() and halfWidth() add can only extend
            // a part outward from its centre.
            r.require(o, "width", p.width > 0.0f, "must be above 0");
            r.read(o, "height", p.height);
            r.require(o, "height", p.height > 0.0f, "must be above 0");
            r.read(o, "x", p.x);
            r.read(o, "y", p.y);
            r.warnUnread(o);
        }
    }
    r.read(*figure, "shield", look.shield);
    r.warnUnread(*figure);
}

// The comparison is exact, letter case included: "head" does not count as "Head".
bool hasPart(const FigureLook& look, std::string_view part) {
    return std::any_of(look.parts.begin(), look.parts.end(),
                       [&](const FigurePart& p) { return p.part == part; });
}

// The document of a unit file and a reader for it, or nothing (already reported).
std::optional<Object> open(engine::Engine& engine, RecordReader& r, std::string_view path) {
    const nlohmann::json* document = engine.resources().json(path);
    if (!document)
        return std::nullopt;
    return r.root(*document);
}

} // namespace

std::optional<PlayerContent> loadPlayer(engine::Engine& engine, std::string_view path) {
    // The reader is given the name with its extension, while open looks the document up by the
    // bare path.
    RecordReader r(std::string(path) + ".json", engine.log());
    const auto root = open(engine, r, path);
    if (!root)
        return std::nullopt;
    PlayerContent content;
    if (const auto player = r.child(*root, "player")) {
        readPlayerStats(r, *player, content.player);
        r.warnUnread(*player);
    }
    if (const auto inventory = r.child(*root, "inventory")) {
        readLoadout(engine, r, *inventory, "attackList", MoveTemplates::attackFolder, content.attackList);
        readLoadout(engine, r, *inventory, "shieldList", MoveTemplates::shieldFolder, content.shieldList);
        readLoadout(engine, r, *inventory, "spellList", MoveTemplates::spellFolder, content.spellList);
        readItems(engine, r, *inventory, content.itemList);
        r.warnUnread(*inventory);
    }
    readFigure(r, *root, content.figure);
    // Asked only while nothing has failed, so a figure that could not be read is not reported
    // again for its heads. For the same reason a figure lacking both is reported for "Head" alone.
    for (const char* head : {"Head", "CrimsonHead"})
        if (r.ok() && !hasPart(content.figure, head))
            r.fail(*root, "figure.parts", std::string("must have the part \"") + head + "\"");
    r.warnUnread(*root);
    // A failure in any section above, down to a single unusable move name, gives the caller
    // nothing rather than a player with gaps.
    if (!r.ok())
        return std::nullopt;
    return content;
}

std::string enemyPath(std::string_view enemyName) {
    return std::string(enemyFolder) + std::string(enemyName);
}

// Takes the bare name and builds the path itself, unlike loadPlayer. No particular parts are asked
// of an enemy's figure.
std::optional<EnemyContent> loadEnemy(engine::Engine& engine, std::string_view enemyName) {
    const std::string path = enemyPath(enemyName);
    RecordReader r(std::string(path) + ".json", engine.log());
    const auto root = open(engine, r, path);
    if (!root)
        return std::nullopt;
    EnemyContent content;
    if (const auto enemy = r.child(*root, "enemy")) {
        readEnemyStats(r, *enemy, content.enemy);
        r.warnUnread(*enemy);
    }
    if (const auto moves = r.child(*root, "moves")) {
        readMoveList(engine, r, *moves, "enemyAttackList", MoveTemplates::attackFolder,
                     content.enemyAttackList);
        readMoveList(engine, r, *moves, "enemyShieldList", MoveTemplates::shieldFolder,
                     content.enemyShieldList);
        readMoveList(engine, r, *moves, "enemySpellList", MoveTemplates::spellFolder, content.enemySpellList);
        r.warnUnread(*moves);
    }
    readFigure(r, *root, content.figure);
    r.warnUnread(*root);
    if (!r.ok())
        return std::nullopt;
    return content;
}

// r.ok() is not consulted, so whatever the read put into names is returned. An index that cannot
// be opened gives an empty list, the same as one that names nobody. The names are not checked
// against the enemy files; that happens when loadEnemy is called with one.
std::vector<std::string> enemyNames(engine::Engine& engine) {
    RecordReader r(std::string(enemyIndex) + ".json", engine.log());
    const auto root = open(engine, r, enemyIndex);
    if (!root)
        return {};
    std::vector<std::string> names;
    r.read(*root, "enemies", names);
    r.warnUnread(*root);
    return names;
}

} // namespace UnitContent

} // namespace game
