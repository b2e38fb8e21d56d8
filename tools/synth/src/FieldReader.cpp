/*
 * Wraps one JSON object so that each lookup also records the field name, and a final check can
 * report the names nobody looked up. The typed getters go through value() and report problems
 * through fail(), which throws a ContentError with the full place. Call finish() only after all
 * fields have been read.
 */
#include "FieldReader.h"

#include "ContentError.h"

#include <fstream>
#include <sstream>

namespace synth {

// Only a reference to the object is kept, so it must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& object, std::string place)
    : object_(object), place_(std::move(place)) {
    if (!object_.is_object())
        throw ContentError(place_ + ": expected an object");
}

std::string FieldReader::placeOf(const std::string& field) const {
    // A place without ": " is a bare file name. "song.json" with "instruments" gives "song.json:
    // instruments", and adding "lead" to that gives "song.json: instruments.lead".
    const bool top = place_.find(": ") == std::string::npos;
    return place_ + (top ? ": " : ".") + field;
}

void FieldReader::fail(const std::string& field, const std::string& problem) const {
    throw ContentError(placeOf(field) + ": " + problem);
}

const nlohmann::json* FieldReader::value(const std::string& field) {
    // Recorded before the lookup, so an optional field set to null counts as absent but not as
    // unknown.
    read_.insert(field);
    const auto found = object_.find(field);
    if (found == object_.end() || found->is_null())
        return nullptr;
    return &*found;
}

const nlohmann::json& FieldReader::requiredValue(const std::string& field) {
    const nlohmann::json* v = value(field);
    if (!v)
        fail(field, "missing");
    return *v;
}

double FieldReader::number(const std::string& field, double fallback, double min, double max) {
    const nlohmann::json* v = value(field);
    if (!v)
        return fallback;
    if (!v->is_number())
        fail(field, "expected a number");
    const double n = v->get<double>();
    // Both bounds are allowed. The fallback returned above is not checked against them.
    if (n < min || n > max) {
        std::ostringstream problem;
        problem << n << " is outside " << min << " to " << max;
        fail(field, problem.str());
    }
    return n;
}

double FieldReader::requiredNumber(const std::string& field, double min, double max) {
    // Throws when the field is absent, so the 0.0 below is never returned as a fallback.
    requiredValue(field);
    return number(field, 0.0, min, max);
}

int FieldReader::integer(const std::string& field, int fallback, int min, int max) {
    const nlohmann::json* v = value(field);
    if (!v)
        return fallback;
    // Tests the JSON type, not the value: 3 passes but 3.0 is rejected. The range check in
    // number() then runs before the cast to int.
    if (!v->is_number_integer())
        fail(field, "expected a whole number");
    return static_cast<int>(number(field, fallback, min, max));
}

bool FieldReader::flag(const std::string& field, bool fallback) {
    const nlohmann::json* v = value(field);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        fail(field, "expected true or false");
    return v->get<bool>();
}

std::string FieldReader::text(const std::string& field, const std::string& fallback) {
    const nlohmann::json* v = value(field);
    if (!v)
        return fallback;
    if (!v->is_string())
        fail(field, "expected a string");
    return v->get<std::string>();
}

std::string FieldReader::requiredText(const std::string& field) {
    // Only absence is an error here; an empty string that is present is accepted.
    requiredValue(field);
    return text(field, "");
}

void FieldReader::finish() const {
    for (const auto& [key, unused] : object_.items()) {
        if (!read_.count(key))
            fail(key, "unknown field");
    }
}

nlohmann::json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which becomes a
    // ContentError below.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded())
        throw ContentError(path + ": not valid JSON");
    return parsed;
}

} // namespace synth
