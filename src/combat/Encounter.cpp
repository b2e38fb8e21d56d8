/*
 * Loads an authored encounter from JSON and copies it onto the battle's blackboard. One
 * RecordReader passes through load and readEnemies and gathers the complaints, so a single load
 * can report several bad fields before the encounter is rejected. Nothing reaches the blackboard
 * until applyTo is called on an encounter that loaded.
 */
#include "combat/Encounter.h"

#include "battle/BattleTurnHandler.h"
#include "combat/UnitContent.h"
#include "engine/Engine.h"

namespace game {

std::optional<Encounter> Encounter::load(engine::Engine& engine, std::string_view path) {
    const nlohmann::json* document = engine.resources().json(path);
    if (!document)
        return std::nullopt;
    // The resource lookup takes the path without an extension; ".json" is added here so that
    // messages name the real file.
    RecordReader r(std::string(path) + ".json", engine.log());
    const auto root = r.root(*document);
    if (!root)
        return std::nullopt;

    Encounter encounter;
    readEnemies(engine, r, *root, "enemies", encounter.enemies);
    r.read(*root, "battleSongId", encounter.battleSongId);
    r.require(*root, "battleSongId", encounter.battleSongId >= 0, "must not be negative");
    r.read(*root, "playSongInstantly", encounter.playSongInstantly);
    r.read(*root, "backgroundImage", encounter.backgroundImage);
    r.read(*root, "lighting1", encounter.lightingColours.lighting1);
    r.read(*root, "lighting2", encounter.lightingColours.lighting2);
    // Must follow the last read of this object, or fields still to be read would count as unread.
    r.warnUnread(*root);
    // Checked once, after every field; the partly filled encounter is dropped if anything failed.
    if (!r.ok())
        return std::nullopt;
    return encounter;
}

// Appends to out, also for entries that fail a check, so the caller has to test r.ok() before
// using the list.
void Encounter::readEnemies(engine::Engine& engine, RecordReader& r, const RecordReader::Object& parent,
                            std::string_view key, std::vector<EnemyStatModifier>& out) {
    if (const auto entries = r.objects(parent, key)) {
        r.require(parent, key, !entries->empty(), "must name at least one enemy");
        for (const RecordReader::Object& entry : *entries) {
            // The reference holds only for this pass, since the next emplace_back may move the
            // elements.
            EnemyStatModifier& e = out.emplace_back();
            r.read(entry, "enemyTemplate", e.enemyTemplate);
            const std::string file = UnitContent::enemyPath(e.enemyTemplate) + ".json";
            // The empty name is tested first, so no file is looked up for it. Unlike the document
            // lookup in load, this one needs the extension.
            r.require(entry, "enemyTemplate", !e.enemyTemplate.empty() && engine.resources().exists(file),
                      "names \"" + e.enemyTemplate + "\", which is no enemy (no file " + file + ")");
            r.read(entry, "enemyLevel", e.enemyLevel);
            r.require(entry, "enemyLevel", e.enemyLevel >= 1, "must be at least 1");
            r.read(entry, "enemyHPAddition", e.enemyHPAddition);
            r.read(entry, "enemyStrAddition", e.enemyStrAddition);
            r.read(entry, "enemyDefAddition", e.enemyDefAddition);
            r.read(entry, "enemyMagAddition", e.enemyMagAddition);
            r.read(entry, "enemyResAddition", e.enemyResAddition);
            r.warnUnread(entry);
        }
    }
}

void Encounter::applyTo(BattleTurnHandler& blackboard) const {
    blackboard.currentEnemyId = 0;
    // Copying leaves the encounter untouched by whatever the battle does to its list, so it can be
    // applied again.
    blackboard.activeEnemyList = enemies;
    blackboard.lightingColours = lightingColours;
    blackboard.backgroundImage = backgroundImage;
    blackboard.battleSongId = battleSongId;
    blackboard.playSongInstantly = playSongInstantly;
}

} // namespace game
