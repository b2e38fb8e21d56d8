/*
 * Checks how MoveTemplates turns JSON files into move and item records, and what it logs when a
 * file is wrong. The loader is given a callback that maps a file name to a parsed document or
 * null, plus a log. Most tests answer that callback from memory, so they can count reads and break
 * one field at a time. The last test answers it from the content folder on disk. Results are
 * judged by the returned pointer, null meaning nothing was loaded, and by the text in the log.
 */
#include "combat/MoveTemplates.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// A complete "attack" section that loads with no log entry. The broken cases start from a copy of
// it and spoil one thing, so a field that becomes required must be added here too, or those cases
// would fail for the wrong reason.
json validAttack() {
    return {{"minimumNoteReq", 2},
            {"comboNoteAmount", 3},
            {"attackName", "Slash"},
            {"attackPower", 8},
            {"attackPierce", false},
            {"attackCost", 0},
            {"minSuccessRequirement", 0.5},
            {"toggleAnimation", true},
            {"particleToShow", "slashEffect"},
            {"attackElement", "WIND"}};
}

// A complete "spell" section of the given type. Type "ATTACK" also needs an "attack" section
// beside it in the same document, while "HEALING" stands alone, which is why the broken spell
// cases build on it.
json validSpell(const char* type) {
    return {{"minimumNoteReq", 3},
            {"comboNoteAmount", 2},
            {"spellName", "Fireball"},
            {"spellCost", 10},
            {"spellType", type},
            {"spellDescription", "Burns."},
            {"minSuccessRequirement", 0.5},
            {"canStrBuff", false},
            {"strBuffValue", 0},
            {"canDefBuff", false},
            {"defBuffValue", 0},
            {"canStrDebuff", false},
            {"strDebuffValue", 0},
            {"canDefDebuff", false},
            {"defDebuffValue", 0},
            {"spellElement", "FIRE"},
            {"healPower", 0},
            {"statusToInflict", "NONE"},
            {"statusTurns", 0},
            {"spellFXToSpawn", "fireballFX"},
            {"spellSoundFX", "magic2"}};
}

// Templates served from memory; counts how often each file is asked for.
struct Fixture : ::testing::Test {
    // Keyed by the full file name, such as "Attack Skills/Slash.json", although load() is given
    // the path without ".json".
    std::map<std::string, json> files;
    // Raised before the lookup, so a request for a file that does not exist is counted as well.
    std::map<std::string, int> reads;
    // Must stay declared above templates: members are built in order of declaration and destroyed
    // in reverse, so the log outlives the loader that was given it.
    engine::Log log;
    MoveTemplates templates{[this](const std::string& file) -> const json* {
                                ++reads[file];
                                const auto it = files.find(file);
                                if (it == files.end()) {
                                    // The callback reports the missing file itself. The loader
                                    // adds no message of its own for a null document, which is how
                                    // the log holds one entry for the missing Kick file.
                                    log.error(file + ": missing");
                                    return nullptr;
                                }
                                // Points into the map. Adding other files does not move the entry,
                                // but erasing it or clearing the map ends the pointer's life.
                                return &it->second;
                            },
                            log};
};

using MoveTemplatesTest = Fixture;

TEST_F(MoveTemplatesTest, AttackSpellYieldsItsSpellAndItsAttackRecord) {
    // One file with two sections: the spell record comes from "spell" and the record for its hits
    // from "attack".
    files["Spell Skills/Fireball.json"] = {{"spell", validSpell("ATTACK")}, {"attack", validAttack()}};
    const MoveTemplate* move = templates.find(MoveTemplates::spellFolder, "Fireball");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->name, "Fireball");
    // The path is the folder and the name joined, without the extension that the callback sees.
    EXPECT_EQ(move->path, "Spell Skills/Fireball");
    ASSERT_TRUE(move->spell && move->attack);
    EXPECT_EQ(move->spell->spellStats.spellType, SpellType::ATTACK);
    EXPECT_EQ(move->spell->spellStats.spellCost, 10);
    EXPECT_EQ(move->attack->attackStats.attackPower, 8);
    EXPECT_EQ(move->attack->attackStats.attackElement, Element::WIND);
    EXPECT_FALSE(move->shield || move->item);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(MoveTemplatesTest, LoadsOnceAndReportsABrokenFileOnce) {
    files["Attack Skills/Slash.json"] = {{"attack", validAttack()}};
    const MoveTemplate* first = templates.load("Attack Skills/Slash");
    // The same pointer and a read count of 1 show that the second call is answered from the record
    // already loaded.
    EXPECT_EQ(templates.load("Attack Skills/Slash"), first);
    EXPECT_EQ(reads["Attack Skills/Slash.json"], 1);

    // A failure is remembered too: the second call returns null again without another read or
    // another log entry.
    EXPECT_EQ(templates.load("Attack Skills/Kick"), nullptr);
    EXPECT_EQ(templates.load("Attack Skills/Kick"), nullptr);
    EXPECT_EQ(reads["Attack Skills/Kick.json"], 1);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(MoveTemplatesTest, EmptySlotNameFindsNothingSilently) {
    // An empty name means an empty slot, not an error. find() gives null without a message here,
    // whereas load() on the bare folder "Attack Skills/" logs a refusal.
    EXPECT_EQ(templates.find(MoveTemplates::itemFolder, ""), nullptr);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(reads.empty());
}

TEST_F(MoveTemplatesTest, PathOutsideTheFourFoldersIsRefused) {
    // Each path breaks the rule in its own way: an unknown folder, a folder with no name after it,
    // a subfolder, no folder at all, and a folder in the wrong letter case.
    for (const char* path :
         {"Enemies/Slime", "Attack Skills/", "Attack Skills/Sub/Slash", "Slash", "attack skills/Slash"}) {
        log.clear();
        EXPECT_EQ(templates.load(path), nullptr) << path;
        EXPECT_TRUE(log.contains("is not a move or item")) << path;
    }
    // The paths are refused before the callback is asked for a document.
    EXPECT_TRUE(reads.empty());
}

TEST_F(MoveTemplatesTest, UnknownFieldIsWarnedButTheTemplateLoads) {
    json attack = validAttack();
    // The misspelt key is added beside the correct attackPower, so the section is still complete
    // and the extra key is all there is to report.
    attack["attackPowr"] = 20;
    // A stray key at the top level is reported by its bare name, one inside a section with the
    // section in front, as in "attack.attackPowr".
    files["Attack Skills/Slash.json"] = {{"attack", attack}, {"notes", "draft"}};
    EXPECT_NE(templates.load("Attack Skills/Slash"), nullptr);
    EXPECT_TRUE(log.contains("Attack Skills/Slash.json: unknown field \"attack.attackPowr\""));
    EXPECT_TRUE(log.contains("Attack Skills/Slash.json: unknown field \"notes\""));
}

struct BrokenCase {
    const char* what;
    const char* path;
    json document;
    const char* expected; // fragment naming the file and the field
};

// Takes the document by value, so the shared base that the other cases copy from is left
// unchanged.
json with(json doc, const std::string& section, const std::string& key, json value) {
    doc[section][key] = std::move(value);
    return doc;
}

// Also works on a copy; the rest of the section stays valid, so the missing key is the one fault
// in it.
json without(json doc, const std::string& section, const std::string& key) {
    doc[section].erase(key);
    return doc;
}

TEST_F(MoveTemplatesTest, BrokenTemplateNamesFileAndFieldAndLoadsNothing) {
    const json attack = {{"attack", validAttack()}};
    const json spell = {{"spell", validSpell("HEALING")}};
    // The folder in the path decides which section is required: a file under "Attack Skills/"
    // holding just a "shield" section is reported as lacking "attack". Values are not converted:
    // "12" is no number, 1 is no flag and 0 is no element name. 3000000000 is whole but above
    // 2147483647, the largest signed 32-bit value, so it gets the same message as 2.5.
    const BrokenCase cases[] = {
        {"missing field", "Attack Skills/A", without(attack, "attack", "attackPower"),
         "Attack Skills/A.json: field \"attack.attackPower\" is missing"},
        {"text for a number", "Attack Skills/A", with(attack, "attack", "attackPower", "12"),
         "Attack Skills/A.json: field \"attack.attackPower\" must be a whole number"},
        {"fraction for a whole number", "Attack Skills/A", with(attack, "attack", "attackCost", 2.5),
         "field \"attack.attackCost\" must be a whole number"},
        {"beyond 32 bits", "Attack Skills/A", with(attack, "attack", "attackPower", 3000000000LL),
         "field \"attack.attackPower\" must be a whole number"},
        {"number for a flag", "Attack Skills/A", with(attack, "attack", "attackPierce", 1),
         "field \"attack.attackPierce\" must be true or false"},
        {"unknown element", "Attack Skills/A", with(attack, "attack", "attackElement", "FLAME"),
         "field \"attack.attackElement\" must be one of FIRE, WATER"},
        {"element by number", "Attack Skills/A", with(attack, "attack", "attackElement", 0),
         "field \"attack.attackElement\" must be one of"},
        {"negative note count", "Attack Skills/A", with(attack, "attack", "minimumNoteReq", -1),
         "field \"attack.minimumNoteReq\" must not be negative"},
        {"requirement above 1", "Attack Skills/A", with(attack, "attack", "minSuccessRequirement", 1.5),
         "field \"attack.minSuccessRequirement\" must be from 0 to 1"},
        {"section missing", "Attack Skills/A", json{{"shield", validAttack()}},
         "Attack Skills/A.json: field \"attack\" is missing"},
        {"section not an object", "Attack Skills/A", json{{"attack", json::array()}},
         "field \"attack\" must be an object"},
        {"not an object", "Items/I", json::array({1, 2}), "Items/I.json: the file must hold one JSON object"},
        {"attack spell without attack", "Spell Skills/S", json{{"spell", validSpell("ATTACK")}},
         "Spell Skills/S.json: field \"attack\" is missing"},
        {"attack spell with broken attack", "Spell Skills/S",
         json{{"spell", validSpell("ATTACK")},
              {"attack", without(attack, "attack", "attackElement")["attack"]}},
         "field \"attack.attackElement\" is missing"},
        {"unknown spell type", "Spell Skills/S", with(spell, "spell", "spellType", "SUMMON"),
         "field \"spell.spellType\" must be one of BUFF"},
        {"status by wrong name", "Spell Skills/S", with(spell, "spell", "statusToInflict", "POISON"),
         "field \"spell.statusToInflict\" must be one of NONE, POISONED, BURNED or BERSERK"},
        {"heal above all", "Items/I",
         json{{"item",
               {{"itemType", "HPHEAL"},
                {"itemName", "Potion"},
                {"itemDescription", ""},
                {"hpHealModifier", 2},
                {"manaHealModifier", 0},
                {"itemQuantity", 1},
                {"canStrBuff", false},
                {"strBuffValue", 0},
                {"canDefBuff", false},
                {"defBuffValue", 0},
                {"itemIcon", "potionIcon"}}}},
         "Items/I.json: field \"item.hpHealModifier\" must be from 0 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.clear();
        log.clear();
        // A new loader for each case, because many cases share the path "Attack Skills/A" and a
        // loader that remembers its results would answer with the first one.
        MoveTemplates fresh(
            [&](const std::string& file) { return files.contains(file) ? &files[file] : nullptr; }, log);
        // Can be stored after the loader is built, since the callback looks in the map when load()
        // runs.
        files[std::string(c.path) + ".json"] = c.document;
        EXPECT_EQ(fresh.load(c.path), nullptr);
        // On a mismatch the first logged message is printed; the check for an empty log keeps
        // entries()[0] from reading past the end.
        EXPECT_TRUE(log.contains(c.expected)) << (log.entries().empty() ? "" : log.entries()[0].message);
    }
}

// Every shipped template loads cleanly, and each kind carries exactly what the battle reads.
TEST(MoveTemplatesContent, EveryShippedTemplateLoadsWithoutDiagnostics) {
    namespace fs = std::filesystem;
    const fs::path root = DOWNBEAT_CONTENT_DIR;
    std::map<std::string, json> parsed;
    engine::Log log;
    MoveTemplates templates(
        [&](const std::string& file) -> const json* {
            std::ifstream in(root / file);
            // The last argument turns exceptions off, so malformed text, or a file that could not
            // be opened, gives a discarded value that is logged below instead of ending the test.
            json doc = json::parse(in, nullptr, false);
            if (doc.is_discarded()) {
                log.error(file + ": not readable JSON");
                return nullptr;
            }
            // The map keeps the document alive after the callback returns, and later insertions do
            // not move it.
            return &(parsed[file] = std::move(doc));
        },
        log);

    int loaded = 0;
    for (std::string_view folder : {MoveTemplates::attackFolder, MoveTemplates::shieldFolder,
                                    MoveTemplates::spellFolder, MoveTemplates::itemFolder}) {
        const fs::path dir = root / folder;
        // Stops here if the folder is absent, as the directory iterator would otherwise throw.
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            ASSERT_EQ(entry.path().extension(), ".json") << entry.path();
            // Moves are looked up by file name, so the name written inside each record must equal
            // the stem of its file.
            const std::string name = entry.path().stem().string();
            const MoveTemplate* move = templates.find(folder, name);
            ASSERT_NE(move, nullptr) << folder << name;
            ++loaded;
            if (folder == MoveTemplates::attackFolder) {
                ASSERT_TRUE(move->attack);
                EXPECT_EQ(move->attack->attackStats.attackName, name);
            } else if (folder == MoveTemplates::shieldFolder) {
                ASSERT_TRUE(move->shield);
                EXPECT_EQ(move->shield->shieldStats.shieldName, name);
            } else if (folder == MoveTemplates::spellFolder) {
                ASSERT_TRUE(move->spell);
                EXPECT_EQ(move->spell->spellStats.spellName, name);
                // Holds in both directions: an attack spell must have an attack record and a spell
                // of another type must not.
                EXPECT_EQ(move->attack.has_value(), move->spell->spellStats.spellType == SpellType::ATTACK);
            } else {
                ASSERT_TRUE(move->item);
                EXPECT_EQ(move->item->itemStats.itemName, name);
            }
        }
    }
    // Keeps the test from passing when the folders are there but empty.
    EXPECT_GT(loaded, 0);
    // Each log entry is a failure, so an unknown field fails here even though its template loads.
    for (const auto& e : log.entries())
        ADD_FAILURE() << e.message;
}

} // namespace
} // namespace game
