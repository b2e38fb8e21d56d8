#pragma once

#include "combat/Enumerations.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Log;
}

namespace game {

// Reads the fields of an authored record from JSON. Every problem is written to the diagnostic log
// with the file and the dotted field path ("Attack Skills/Slash.json: field "attack.attackPower" ...")
// and marks the record failed; the out value is then left as it was.
class RecordReader {
public:
    // A JSON object being read and the path that names it in diagnostics ("" for the document).
    struct Object {
        const nlohmann::json* node;
        std::string path;
    };

    RecordReader(std::string file, engine::Log& log);

    // The document, which must be an object.
    std::optional<Object> root(const nlohmann::json& document);
    // A nested object, reported when missing or not an object.
    std::optional<Object> child(const Object& parent, std::string_view key);
    // The objects of a list field, each named "key[i]" in diagnostics; nothing when the field is not a
    // list of objects.
    std::optional<std::vector<Object>> objects(const Object& parent, std::string_view key);

    void read(const Object& object, std::string_view key, int& out);
    void read(const Object& object, std::string_view key, float& out);
    void read(const Object& object, std::string_view key, bool& out);
    void read(const Object& object, std::string_view key, std::string& out);
    void read(const Object& object, std::string_view key, std::vector<std::string>& out);
    // Colours are authored "#rrggbb" or "#rrggbbaa".
    void read(const Object& object, std::string_view key, engine::Color& out);
    // Enumerations are authored by name ("FIRE").
    template <class E>
    requires std::is_enum_v<E>
    void read(const Object& object, std::string_view key, E& out);
    // A field that may be left out keeps its default then.
    template <class T> void readIfPresent(const Object& object, std::string_view key, T& out) {
        if (object.node->contains(key))
            read(object, key, out);
    }

    // Reports the field unless the condition holds, e.g. require(o, "attackCost", cost >= 0, "must not be
    // negative").
    void require(const Object& object, std::string_view key, bool condition, std::string_view problem);
    // Warns about fields of the object that no read asked for, which are usually misspelt.
    void warnUnread(const Object& object);

    void fail(const Object& object, std::string_view key, std::string_view problem);
    bool ok() const { return !failed_; }

private:
    const nlohmann::json* field(const Object& object, std::string_view key);
    static std::string pathOf(const Object& object, std::string_view key);
    static std::string enumChoices(const std::string_view* names, size_t count);

    std::string file_;
    engine::Log& log_;
    std::set<std::string, std::less<>> readPaths_;
    bool failed_ = false;
};

template <class E>
requires std::is_enum_v<E>
void RecordReader::read(const Object& object, std::string_view key, E& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    const auto& names = EnumNames<E>::names;
    std::optional<E> parsed;
    if (value->is_string())
        parsed = enumFromName<E>(value->get_ref<const std::string&>());
    if (parsed)
        out = *parsed;
    else
        fail(object, key, "must be one of " + enumChoices(names.data(), names.size()));
}

} // namespace game
