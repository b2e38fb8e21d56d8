/*
 * Loads moves and items from JSON on first request and keeps them for later ones. A path's folder
 * tells which sections of the document to read; each section fills one record through its own
 * reader function, which also checks the ranges. One RecordReader follows the whole document, and
 * its verdict at the end decides whether the move is handed out or dropped. The callers get plain
 * pointers, while the cache owns the templates.
 */
#include "combat/MoveTemplates.h"

#include "combat/RecordReader.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Object = RecordReader::Object;

// Reads the fields that attacks, shields and spells share through their common base; items do not
// have them.
void readSkill(RecordReader& r, const Object& o, BaseSkill& skill) {
    r.read(o, "minimumNoteReq", skill.minimumNoteReq);
    r.require(o, "minimumNoteReq", skill.minimumNoteReq >= 0, "must not be negative");
    r.read(o, "comboNoteAmount", skill.comboNoteAmount);
    r.require(o, "comboNoteAmount", skill.comboNoteAmount >= 0, "must not be negative");
}

void readNonNegative(RecordReader& r, const Object& o, std::string_view key, int& out) {
    r.read(o, key, out);
    // Tests whatever out holds after the read, and does not correct it: a bad value is left in the
    // record and only reported to the reader.
    r.require(o, key, out >= 0, "must not be negative");
}

void readNonNegative(RecordReader& r, const Object& o, std::string_view key, float& out) {
    r.read(o, key, out);
    r.require(o, key, out >= 0.0f, "must not be negative");
}

void readFraction(RecordReader& r, const Object& o, std::string_view key, float& out) {
    r.read(o, key, out);
    // Both ends are allowed, so a share of exactly 0 or 1 passes.
    r.require(o, key, out >= 0.0f && out <= 1.0f, "must be from 0 to 1");
}

void readAttack(RecordReader& r, const Object& o, BaseAttack& a) {
    readSkill(r, o, a);
    r.read(o, "attackName", a.attackName);
    readNonNegative(r, o, "attackPower", a.attackPower);
    r.read(o, "attackPierce", a.attackPierce);
    readNonNegative(r, o, "attackCost", a.attackCost);
    readFraction(r, o, "minSuccessRequirement", a.minSuccessRequirement);
    r.read(o, "toggleAnimation", a.toggleAnimation);
    r.read(o, "particleToShow", a.particleToShow);
    r.read(o, "attackElement", a.attackElement);
}

void readShield(RecordReader& r, const Object& o, BaseShield& s) {
    readSkill(r, o, s);
    r.read(o, "shieldName", s.shieldName);
    readNonNegative(r, o, "shieldPower", s.shieldPower);
    readNonNegative(r, o, "shieldCost", s.shieldCost);
    r.read(o, "shieldParticle", s.shieldParticle);
    readFraction(r, o, "minSuccessRequirement", s.minSuccessRequirement);
    r.read(o, "shieldElement", s.shieldElement);
}

void readSpell(RecordReader& r, const Object& o, BaseSpell& s) {
    readSkill(r, o, s);
    r.read(o, "spellName", s.spellName);
    readNonNegative(r, o, "spellCost", s.spellCost);
    r.read(o, "spellType", s.spellType);
    r.read(o, "spellDescription", s.spellDescription);
    readFraction(r, o, "minSuccessRequirement", s.minSuccessRequirement);
    r.read(o, "canStrBuff", s.canStrBuff);
    readNonNegative(r, o, "strBuffValue", s.strBuffValue);
    r.read(o, "canDefBuff", s.canDefBuff);
    readNonNegative(r, o, "defBuffValue", s.defBuffValue);
    r.read(o, "canStrDebuff", s.canStrDebuff);
    readNonNegative(r, o, "strDebuffValue", s.strDebuffValue);
    r.read(o, "canDefDebuff", s.canDefDebuff);
    readNonNegative(r, o, "defDebuffValue", s.defDebuffValue);
    r.read(o, "spellElement", s.spellElement);
    readNonNegative(r, o, "healPower", s.healPower);
    r.read(o, "statusToInflict", s.statusToInflict);
    readNonNegative(r, o, "statusTurns", s.statusTurns);
    r.read(o, "spellFXToSpawn", s.spellFXToSpawn);
    r.read(o, "spellSoundFX", s.spellSoundFX);
}

void readItem(RecordReader& r, const Object& o, BaseItem& i) {
    r.read(o, "itemType", i.itemType);
    r.read(o, "itemName", i.itemName);
    r.read(o, "itemDescription", i.itemDescription);
    readFraction(r, o, "hpHealModifier", i.hpHealModifier);
    readFraction(r, o, "manaHealModifier", i.manaHealModifier);
    readNonNegative(r, o, "itemQuantity", i.itemQuantity);
    r.read(o, "canStrBuff", i.canStrBuff);
    readNonNegative(r, o, "strBuffValue", i.strBuffValue);
    r.read(o, "canDefBuff", i.canDefBuff);
    readNonNegative(r, o, "defBuffValue", i.defBuffValue);
    r.read(o, "itemIcon", i.itemIcon);
}

// Reads one holder section of the document into place.
template <class Holder, class Record>
void readSection(RecordReader& r, const Object& root, std::string_view key, std::optional<Holder>& holder,
                 Record Holder::*record, void (*readRecord)(RecordReader&, const Object&, Record&)) {
    // The member pointer and the reader function are the only things that differ between the
    // kinds, so one template serves all four holders. A section that is not there leaves the
    // holder empty.
    const auto section = r.child(root, key);
    if (!section)
        return;
    // The holder must exist before its record can be filled. It stays set even if a field turns
    // out bad; read() then drops the whole move by the reader's verdict.
    holder.emplace();
    readRecord(r, *section, (*holder).*record);
    // Has to follow readRecord, or the fields not read yet would be taken for unknown ones.
    r.warnUnread(*section);
}

} // namespace

MoveTemplates::MoveTemplates(JsonSource source, engine::Log& log) : source_(std::move(source)), log_(log) {}

const MoveTemplate* MoveTemplates::load(std::string_view path) {
    // A hit may hold a null pointer: that path failed before, and the answer stays null without
    // another read or another message.
    if (const auto it = cache_.find(path); it != cache_.end())
        return it->second.get();
    const std::string key(path);
    // The result is stored whether or not the read succeeded. The template sits behind a
    // unique_ptr, so its address does not depend on where the cache keeps the entry.
    return cache_.emplace(key, read(key)).first->second.get();
}

const MoveTemplate* MoveTemplates::find(std::string_view folder, std::string_view name) {
    // An empty name is answered quietly here; passed on, it would make a path that read() logs as
    // an error.
    if (name.empty())
        return nullptr;
    std::string path(folder);
    // Nothing is put between the two, so the folder must end with its slash, as in "Attack
    // Skills/".
    path += name;
    return load(path);
}

std::unique_ptr<MoveTemplate> MoveTemplates::read(const std::string& path) {
    const auto slash = path.find('/');
    // Keeps the slash, to compare with the folder constants. Without any slash, npos + 1 wraps to
    // 0 and the folder is empty, which the check below refuses.
    const std::string_view folder = std::string_view(path).substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // "Attack Skills/Slash" passes; "Attack Skills/" has no name, and "Attack Skills/a/b" is
    // refused because the name holds a second slash.
    if (name.empty() || name.find('/') != std::string::npos ||
        (folder != attackFolder && folder != shieldFolder && folder != spellFolder && folder != itemFolder)) {
        log_.error("\"" + path +
                   "\" is not a move or item: expected \"Attack Skills/\", \"Shield Skills/\", " +
                   "\"Spell Skills/\" or \"Items/\" followed by a name");
        return nullptr;
    }

    const std::string file = path + ".json";
    const nlohmann::json* document = source_(file);
    // Gives up without a message of its own, unlike the path check above.
    if (!document)
        return nullptr;

    RecordReader r(file, log_);
    const auto root = r.root(*document);
    if (!root)
        return nullptr;

    auto move = std::make_unique<MoveTemplate>();
    move->name = name;
    move->path = path;
    // Only the section belonging to the folder is taken; an attack section in a shield's document,
    // say, does not reach the move.
    if (folder == attackFolder) {
        readSection(r, *root, "attack", move->attack, &AttackStats::attackStats, readAttack);
    } else if (folder == shieldFolder) {
        readSection(r, *root, "shield", move->shield, &ShieldStats::shieldStats, readShield);
    } else if (folder == spellFolder) {
        // The spell has to be read first, since its type decides whether the attack section is
        // read at all. For other spell types move->attack stays empty.
        readSection(r, *root, "spell", move->spell, &SpellStats::spellStats, readSpell);
        // An attack spell deals its damage through its attack record, so it must carry one.
        if (move->spell && move->spell->spellStats.spellType == SpellType::ATTACK)
            readSection(r, *root, "attack", move->attack, &AttackStats::attackStats, readAttack);
    } else {
        readSection(r, *root, "item", move->item, &ItemStats::itemStats, readItem);
    }
    // Comes after the last section is taken, so that only what no branch asked for is left to warn
    // about.
    r.warnUnread(*root);
    // The explicit move is needed: the automatic move of a returned local does not reach inside a
    // conditional, and a unique_ptr cannot be copied.
    return r.ok() ? std::move(move) : nullptr;
}

MoveTemplates& moveTemplates(engine::Engine& engine) {
    // Held by reference, so the templates made below are stored in the process state and later
    // calls find them there.
    auto& templates = processState(engine).moveTemplates;
    if (!templates) {
        engine::Resources& resources = engine.resources();
        templates = std::make_unique<MoveTemplates>(
            [&resources](const std::string& file) { return resources.json(file); }, engine.log());
    }
    return *templates;
}

} // namespace game
