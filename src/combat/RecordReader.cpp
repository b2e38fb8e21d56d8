/*
 * Turns the fields of a parsed JSON document into typed values, noting problems and carrying on
 * instead of throwing. A caller takes the root object, descends through child and objects, and
 * hands each Object to the read overloads. All lookups go through field, which also records the
 * path as asked for. A problem sets a failure flag that nothing here clears, so ok speaks for all
 * reads made so far. warnUnread compares an object's keys with the recorded paths and so belongs
 * after that object's reads.
 */
#include "combat/RecordReader.h"

#include "engine/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace game {

RecordReader::RecordReader(std::string file, engine::Log& log) : file_(std::move(file)), log_(log) {}

std::optional<RecordReader::Object> RecordReader::root(const nlohmann::json& document) {
    // An Object holds a bare pointer into the document, so the document must outlive every Object
    // taken from it.
    if (document.is_object())
        return Object{&document, ""};
    failed_ = true;
    log_.error(file_ + ": the file must hold one JSON object");
    return std::nullopt;
}

std::optional<RecordReader::Object> RecordReader::child(const Object& parent, std::string_view key) {
    const nlohmann::json* value = field(parent, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object()) {
        fail(parent, key, "must be an object");
        return std::nullopt;
    }
    return Object{value, pathOf(parent, key)};
}

std::optional<std::vector<RecordReader::Object>> RecordReader::objects(const Object& parent,
                                                                       std::string_view key) {
    const nlohmann::json* value = field(parent, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array()) {
        fail(parent, key, "must be a list");
        return std::nullopt;
    }
    std::vector<Object> found;
    // One bad element rejects the whole list: if the second of three is a number, key[1] is
    // reported, the third is not looked at and no list is returned. An empty array gives an empty
    // list, which differs from no list.
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string element = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*value)[i].is_object()) {
            fail(parent, element, "must be an object");
            return std::nullopt;
        }
        found.push_back({&(*value)[i], pathOf(parent, element)});
    }
    return found;
}

void RecordReader::read(const Object& object, std::string_view key, int& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    // The library keeps unsigned and signed integers apart, and is_number_integer is true for
    // both, so each kind is compared in its own type before narrowing. 3000000000 fits neither
    // branch and fails, as does 5.0, which is stored as a floating-point number.
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if (value->is_number_unsigned() && value->get<uint64_t>() <= static_cast<uint64_t>(hi))
        out = static_cast<int>(value->get<uint64_t>());
    else if (value->is_number_integer() && !value->is_number_unsigned() && value->get<int64_t>() >= lo &&
             value->get<int64_t>() <= hi)
        out = static_cast<int>(value->get<int64_t>());
    else
        fail(object, key, "must be a whole number from -2147483648 to 2147483647");
}

void RecordReader::read(const Object& object, std::string_view key, float& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    if (value->is_number()) {
        // The range is checked as a double because converting a value too large for float is
        // undefined: 1e39 fails here. Whole numbers are accepted too.
        const double d = value->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(d);
            return;
        }
    }
    fail(object, key, "must be a number");
}

void RecordReader::read(const Object& object, std::string_view key, bool& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    if (value->is_boolean())
        out = value->get<bool>();
    else
        fail(object, key, "must be true or false");
}

void RecordReader::read(const Object& object, std::string_view key, std::string& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    if (value->is_string())
        out = value->get<std::string>();
    else
        fail(object, key, "must be text");
}

void RecordReader::read(const Object& object, std::string_view key, std::vector<std::string>& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    // Texts are gathered aside so that out changes only when every element is a string: ["a", 1]
    // yields one text for two elements and fails. An empty list passes and empties out.
    std::vector<std::string> texts;
    if (value->is_array())
        for (const auto& element : *value)
            if (element.is_string())
                texts.push_back(element.get<std::string>());
    if (value->is_array() && texts.size() == value->size())
        out = std::move(texts);
    else
        fail(object, key, "must be a list of texts");
}

void RecordReader::read(const Object& object, std::string_view key, engine::Color& out) {
    const nlohmann::json* value = field(object, key);
    if (!value)
        return;
    // A value that is not text becomes an empty string and fails the shape check. The check leaves
    // only pairs of hex digits after the '#', so strtol below needs no error handling.
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    const bool shaped = !text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9) &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        fail(object, key, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    // For "#ff8000", channel(1) takes the two characters from index 3, "80", giving 128 / 255,
    // about 0.5.
    auto channel = [&](size_t i) {
        return static_cast<float>(std::strtol(text.substr(1 + 2 * i, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

void RecordReader::require(const Object& object, std::string_view key, bool condition,
                           std::string_view problem) {
    if (!condition)
        fail(object, key, problem);
}

// Looks only at the object's own keys; a nested object needs its own call. A warning does not mark
// the record failed.
void RecordReader::warnUnread(const Object& object) {
    for (const auto& item : object.node->items()) {
        const std::string path = pathOf(object, item.key());
        if (!readPaths_.contains(path))
            log_.warning(file_ + ": unknown field \"" + path + "\" ignored");
    }
}

void RecordReader::fail(const Object& object, std::string_view key, std::string_view problem) {
    failed_ = true;
    log_.error(file_ + ": field \"" + pathOf(object, key) + "\" " + std::string(problem));
}

const nlohmann::json* RecordReader::field(const Object& object, std::string_view key) {
    // Recorded before the lookup, so a field with a wrong value is not also reported as unknown. A
    // missing key is a failure here, which is why readIfPresent tests for the key first.
    readPaths_.insert(pathOf(object, key));
    const auto it = object.node->find(key);
    if (it == object.node->end()) {
        fail(object, key, "is missing");
        return nullptr;
    }
    return &*it;
}

std::string RecordReader::pathOf(const Object& object, std::string_view key) {
    return object.path.empty() ? std::string(key) : object.path + "." + std::string(key);
}

std::string RecordReader::enumChoices(const std::string_view* names, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        // Three names A, B and C become "A, B or C".
        if (i > 0)
            text += i + 1 == count ? " or " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace game
