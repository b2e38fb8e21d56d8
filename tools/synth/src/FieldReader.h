#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace synth {

// Reads the fields of one JSON object with range checks. Every complaint names the place
// ("crimson-pulse.json: instruments.lead.attack") so a typo in a pattern is found at once;
// fields that nobody asked for are reported by finish().
class FieldReader {
public:
    // `place` is a file name for the file's top object, or the placeOf() of a nested object.
    FieldReader(const nlohmann::json& object, std::string place);

    double number(const std::string& field, double fallback, double min, double max);
    double requiredNumber(const std::string& field, double min, double max);
    int integer(const std::string& field, int fallback, int min, int max);
    bool flag(const std::string& field, bool fallback);
    std::string text(const std::string& field, const std::string& fallback);
    std::string requiredText(const std::string& field);
    // The raw value, or nullptr when absent.
    const nlohmann::json* value(const std::string& field);
    const nlohmann::json& requiredValue(const std::string& field);
    // "song.json: instruments.lead" for a field of the file's top object or of a nested one.
    std::string placeOf(const std::string& field) const;

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
    void finish() const;

private:
    const nlohmann::json& object_;
    std::string place_;
    std::set<std::string> read_;
};

// Reads a whole JSON file; a missing or malformed file is a ContentError naming it.
nlohmann::json readJsonFile(const std::string& path);

} // namespace synth
