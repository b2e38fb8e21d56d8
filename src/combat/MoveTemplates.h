#pragma once

#include "combat/MoveTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Log;
} // namespace engine

namespace game {

// Loads move and item templates by resource path and keeps them for the run, so loadouts can hold
// plain pointers. "Attack Skills/Slash" is read from the content file "Attack Skills/Slash.json":
//
//   Attack Skills/<name>.json  { "attack": {BaseAttack fields} }
//   Shield Skills/<name>.json  { "shield": {BaseShield fields} }
//   Spell Skills/<name>.json   { "spell": {BaseSpell fields} }, plus "attack" when spellType is ATTACK
//   Items/<name>.json          { "item": {BaseItem fields} }
//
// Every field of a record must be present; enumerations are written by name ("FIRE").
class MoveTemplates {
public:
    // Hands out the parsed document of a content file, or nullptr after reporting why it cannot.
    using JsonSource = std::function<const nlohmann::json*(const std::string& file)>;

    static constexpr std::string_view attackFolder = "Attack Skills/";
    static constexpr std::string_view shieldFolder = "Shield Skills/";
    static constexpr std::string_view spellFolder = "Spell Skills/";
    static constexpr std::string_view itemFolder = "Items/";

    MoveTemplates(JsonSource source, engine::Log& log);

    // The template at a resource path, loaded on first use. nullptr when it is missing, broken or
    // not in one of the four folders; each path is reported once, not on every lookup.
    const MoveTemplate* load(std::string_view path);
    // By folder and name, as loadouts and saves refer to them. An empty name is an empty slot: nothing,
    // silently.
    const MoveTemplate* find(std::string_view folder, std::string_view name);

private:
    std::unique_ptr<MoveTemplate> read(const std::string& path);

    JsonSource source_;
    engine::Log& log_;
    std::map<std::string, std::unique_ptr<MoveTemplate>, std::less<>> cache_;
};

// The run's templates, read through the engine's resources and reported in its log.
MoveTemplates& moveTemplates(engine::Engine& engine);

} // namespace game
