/*
 * Loads sprite descriptions from the JSON files under the content's Art folder and finds them by
 * name, next to a set of built-in plain shapes. The constructor lists and sorts the files, and
 * readFile passes each entry to a fresh SpriteReader, which either builds a whole sprite or gives
 * the first problem with its field path. A faulty sprite is logged and left out without stopping
 * the rest. Names are unique across built-ins and files, so a lookup has one possible answer.
 */
#include "engine/art/ArtLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Holds the words that a layer's "shape" accepts and is also the source of the built-in sprites,
// so a name added here becomes reserved for sprites as well.
const std::map<std::string, ArtLayer::Shape, std::less<>>& shapeNames() {
    static const std::map<std::string, ArtLayer::Shape, std::less<>> names{
        {"rect", ArtLayer::Shape::Rect},         {"rounded", ArtLayer::Shape::Rounded},
        {"circle", ArtLayer::Shape::Circle},     {"ring", ArtLayer::Shape::Ring},
        {"triangle", ArtLayer::Shape::Triangle}, {"diamond", ArtLayer::Shape::Diamond},
        {"star", ArtLayer::Shape::Star},         {"polygon", ArtLayer::Shape::Polygon},
    };
    return names;
}

// Built once on first use and kept until the program ends, so pointers into it may be handed out
// freely. Each sprite is a single layer with the default values and the shape set.
const std::map<std::string, ArtSprite, std::less<>>& builtins() {
    static const std::map<std::string, ArtSprite, std::less<>> shapes = [] {
        std::map<std::string, ArtSprite, std::less<>> m;
        for (const auto& [name, shape] : shapeNames()) {
            // A polygon needs vertices, which a bare shape name cannot supply.
            if (shape == ArtLayer::Shape::Polygon)
                continue;
            ArtLayer layer;
            layer.shape = shape;
            m[name] = ArtSprite{name, {layer}, false};
        }
        return m;
    }();
    return shapes;
}

// Reads one sprite, remembering the first problem with the field it was found in.
class SpriteReader {
public:
    std::optional<ArtSprite> sprite(const std::string& name, const json& j) {
        // Set before anything can fail, since both error texts and unknown fields are built from
        // it.
        path_ = "sprites." + name;
        if (!j.is_object())
            return fail("", "must be an object");
        ArtSprite s;
        s.name = name;
        for (const auto& [key, value] : j.items()) {
            if (key == "blend") {
                // A JSON value of another type compares unequal to a string, so a number here ends
                // in the error below and does not throw.
                if (value == "add")
                    s.additive = true;
                else if (value != "normal")
                    return fail(".blend", "must be \"normal\" or \"add\"");
            } else if (key == "layers") {
                if (!value.is_array() || value.empty())
                    return fail(".layers", "must be a list of at least one layer");
                s.layers.reserve(value.size()); // kept for the whole run: no room to spare
                for (size_t i = 0; i < value.size(); ++i) {
                    auto layer = readLayer(value[i], ".layers[" + std::to_string(i) + "]");
                    // The reader has already noted the reason, so the empty result is just passed
                    // up.
                    if (!layer)
                        return std::nullopt;
                    s.layers.push_back(std::move(*layer));
                }
            } else {
                unknown(path_ + "." + key);
            }
        }
        // An empty list was refused above, so this catches a sprite with no "layers" field at all.
        if (s.layers.empty())
            return fail(".layers", "missing");
        return s;
    }

    // Empty until something fails. The unknown fields are gathered apart from it, because they do
    // not make a sprite invalid.
    const std::string& error() const { return error_; }
    const std::vector<std::string>& unknownFields() const { return unknown_; }

private:
    // Returns nullopt so that methods giving an optional can fail in one statement; those giving a
    // bool call it and return false. With the path "sprites.hero" and the field ".layers[0].size",
    // the text starts "sprites.hero.layers[0].size: ".
    std::nullopt_t fail(const std::string& field, const std::string& what) {
        if (error_.empty())
            error_ = path_ + field + ": " + what;
        return std::nullopt;
    }
    // Takes the full path, unlike fail, which puts path_ in front by itself.
    void unknown(std::string field) { unknown_.push_back(std::move(field)); }

    bool number(const json& j, const std::string& field, float& out) {
        if (!j.is_number()) {
            fail(field, "must be a number");
            return false;
        }
        out = j.get<float>();
        return true;
    }

    bool pair(const json& j, const std::string& field, Vec2& out) {
        // The size is tested before the elements are touched, as indexing past the end of a
        // constant JSON array is undefined.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            fail(field, "must be two numbers [x, y]");
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }

    // Accepts a hex string or a list of three or four numbers; alpha is 1 when not given. Hex
    // pairs are divided by 255, while list numbers are used as written, so a list is on a scale of
    // 0 to 1.
    bool colour(const json& j, const std::string& field, Color& out) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // All digits are checked here because std::stoi below would throw on a pair with no
            // digits and stop early at a bad second one. The size test keeps begin() + 1 inside an
            // empty string's range.
            const bool hexDigits = s.size() > 1 && std::all_of(s.begin() + 1, s.end(), [](char c) {
                                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                                   });
            if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hexDigits) {
                fail(field, "colour \"" + s + "\" is not #rrggbb or #rrggbbaa");
                return false;
            }
            float parts[4] = {1, 1, 1, 1};
            // Seven characters give i = 0 to 2 and leave alpha at 1; nine give i = 0 to 3.
            // "#80ff00" becomes 128 / 255, 1, 0, 1.
            for (size_t i = 0; i * 2 + 1 < s.size() - 1; ++i)
                parts[i] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
            out = {parts[0], parts[1], parts[2], parts[3]};
            return true;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
            std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); })) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                   j.size() == 4 ? j[3].get<float>() : 1.0f};
            return true;
        }
        fail(field, "must be a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
        return false;
    }

    // Anything but an object is read as one solid colour; an object is a gradient, with its
    // colours listed under the name of its kind.
    bool paint(const json& j, const std::string& field, Paint& out) {
        if (!j.is_object()) {
            Color c;
            if (!colour(j, field, c))
                return false;
            out = Paint::solid(c);
            return true;
        }
        const bool linear = j.contains("linear");
        const bool radial = j.contains("radial");
        // Equal means that both are present or neither is.
        if (linear == radial) {
            fail(field, "a gradient has one of \"linear\" or \"radial\"");
            return false;
        }
        const std::string kind = linear ? "linear" : "radial";
        const json& colours = j[kind];
        if (!colours.is_array() || colours.size() < 2) {
            fail(field + "." + kind, "must list at least two colours");
            return false;
        }
        // Starts from a fresh paint with no stops, so that stops and colours match one to one,
        // which the "at" places below rely on.
        out = Paint{};
        out.kind = linear ? Paint::Kind::Linear : Paint::Kind::Radial;
        out.stops.clear();
        out.stops.reserve(colours.size());
        for (size_t i = 0; i < colours.size(); ++i) {
            Paint::Stop stop;
            // Spreads the stops evenly: three colours land on 0, 0.5 and 1. The check for two
            // colours above also keeps the divisor from being zero.
            stop.at = static_cast<float>(i) / static_cast<float>(colours.size() - 1);
            if (!colour(colours[i], field + "." + kind + "[" + std::to_string(i) + "]", stop.color))
                return false;
            out.stops.push_back(stop);
        }
        // A second pass, because "at" overwrites the places of stops that must already exist,
        // whatever order the fields come in.
        for (const auto& [key, value] : j.items()) {
            if (key == kind)
                continue;
            // An angle on a radial gradient falls through to the unknown fields: it is reported
            // but does not spoil the sprite.
            if (key == "angle" && linear) {
                if (!number(value, field + ".angle", out.angle))
                    return false;
            } else if (key == "at") {
                if (!value.is_array() || value.size() != colours.size()) {
                    fail(field + ".at", "must give one place per colour");
                    return false;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    if (!number(value[i], field + ".at[" + std::to_string(i) + "]", out.stops[i].at))
                        return false;
                // Equal neighbours pass, as is_sorted objects just to a drop: 0, 0.5, 0.5, 1 is
                // accepted.
                if (!std::is_sorted(out.stops.begin(), out.stops.end(),
                                    [](const Paint::Stop& a, const Paint::Stop& b) { return a.at < b.at; })) {
                    fail(field + ".at", "places must rise from first to last");
                    return false;
                }
            } else {
                unknown(path_ + field + "." + key);
            }
        }
        return true;
    }

    // Reads one layer; "at" is its place in the sprite, such as ".layers[2]". Fields that are not
    // given keep the layer's default values, and a field is accepted whether or not the chosen
    // shape has a use for it.
    std::optional<ArtLayer> readLayer(const json& j, const std::string& at) {
        if (!j.is_object())
            return fail(at, "must be an object");
        ArtLayer layer;
        // The shape is settled before the other fields, so a missing or unknown one is the problem
        // that gets reported.
        const auto shape = j.find("shape");
        if (shape == j.end() || !shape->is_string())
            return fail(at + ".shape", "missing");
        const auto known = shapeNames().find(shape->get<std::string>());
        if (known == shapeNames().end())
            return fail(at + ".shape", "unknown shape \"" + shape->get<std::string>() + "\"");
        layer.shape = known->second;
        for (const auto& [key, value] : j.items()) {
            const std::string field = at + "." + key;
            bool ok = true;
            if (key == "shape") {
                continue;
            } else if (key == "size") {
                ok = pair(value, field, layer.size);
            } else if (key == "offset") {
                ok = pair(value, field, layer.offset);
            } else if (key == "rotation") {
                ok = number(value, field, layer.rotation);
            } else if (key == "fill") {
                ok = paint(value, field, layer.fill);
            } else if (key == "cornerRadius") {
                ok = number(value, field, layer.cornerRadius);
            } else if (key == "thickness") {
                ok = number(value, field, layer.thickness);
            } else if (key == "innerRadius") {
                ok = number(value, field, layer.innerRadius);
            } else if (key == "feather") {
                ok = number(value, field, layer.feather);
            } else if (key == "opacity") {
                ok = number(value, field, layer.opacity);
            } else if (key == "points") {
                // A star's points become vertices when it is drawn: a huge count would never finish.
                constexpr int64_t kMostPoints = 100;
                // The range is checked in 64 bits before the value is narrowed to int. A number
                // written as 5.0 is not an integer in JSON terms and is refused.
                ok = value.is_number_integer() && value.get<int64_t>() >= 3 &&
                     value.get<int64_t>() <= kMostPoints;
                if (ok)
                    layer.points = value.get<int>();
                else
                    fail(field, "must be a whole number from 3 to 100");
            } else if (key == "outline") {
                ok = outline(value, field, layer);
            } else if (key == "vertices") {
                ok = vertices(value, field, layer.vertices);
            } else {
                unknown(path_ + field);
            }
            // Whichever branch failed has already noted the reason.
            if (!ok)
                return std::nullopt;
        }
        // Tested after the loop, when the vertices have been read wherever they stood in the
        // object.
        if (layer.shape == ArtLayer::Shape::Polygon && layer.vertices.size() < 3)
            return fail(at + ".vertices", "a polygon needs at least three vertices");
        return layer;
    }

    // The width is required; without a colour the layer keeps its default outline colour.
    bool outline(const json& j, const std::string& field, ArtLayer& layer) {
        if (!j.is_object() || !j.contains("width")) {
            fail(field, "must be {\"width\": w, \"color\": colour}");
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            if (key == "width") {
                if (!number(value, field + ".width", layer.outlineWidth))
                    return false;
            } else if (key == "color") {
                if (!colour(value, field + ".color", layer.outlineColor))
                    return false;
            } else {
                unknown(path_ + field + "." + key);
            }
        }
        return true;
    }

    bool vertices(const json& j, const std::string& field, std::vector<Vec2>& out) {
        if (!j.is_array()) {
            fail(field, "must be a list of [x, y]");
            return false;
        }
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            Vec2 v;
            // The index goes into the field name, so a bad fourth vertex is reported as
            // "vertices[3]".
            if (!pair(j[i], field + "[" + std::to_string(i) + "]", v))
                return false;
            out.push_back(v);
        }
        return true;
    }

    std::string path_;
    std::string error_;
    std::vector<std::string> unknown_;
};

} // namespace

// A missing folder is no error: the built-in shapes can still be found, and other names go through
// the fallback in lookup.
ArtLibrary::ArtLibrary(Resources& resources, Log& log) {
    const std::filesystem::path folder = resources.contentRoot() / "Art";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        log.warning("no art folder at \"" + folder.string() + "\": every sprite is drawn as a plain shape");
        return;
    }
    std::vector<std::string> files;
    // The error_code forms keep a file system error from throwing; the walk then ends, and the
    // files found so far are still read.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(std::filesystem::relative(it->path(), resources.contentRoot()).generic_string());
    // Folders are listed in no fixed order. Since the first description of a name wins, sorting
    // makes the winner the same on each machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        readFile(resources, log, file);
}

// Moves the sprites of one file into the library. The JSON belongs to the resources and is dropped
// on return, so nothing kept here may point into it.
void ArtLibrary::readFile(Resources& resources, Log& log, const std::string& resourcePath) {
    const json* j = resources.json(resourcePath);
    if (!j)
        return; // reported by the resources
    // Once read, the sprites live here; the file's JSON need not stay in the resources too.
    struct Forget {
        // A destructor does this so that the early return below is covered too.
        Resources& resources;
        const std::string& path;
        ~Forget() { resources.forget(path); }
    } forget{resources, resourcePath};
    // On a JSON value that is not an object, find gives end(), so it may come before the is_object
    // test.
    const auto sprites = j->find("sprites");
    if (!j->is_object() || sprites == j->end() || !sprites->is_object()) {
        log.error(resourcePath + ": sprites: missing (a file of art holds {\"sprites\": {...}})");
        return;
    }
    for (const auto& [key, value] : j->items())
        if (key != "sprites")
            log.warning(resourcePath + ": " + key + ": unknown field, ignored");
    for (const auto& [name, value] : sprites->items()) {
        // find looks at the built-ins first, so a sprite of the same name could not be reached.
        if (builtins().count(name)) {
            log.error(resourcePath + ": sprites." + name + ": the name of a built-in shape, left out");
            continue;
        }
        if (auto other = origin_.find(name); other != origin_.end()) {
            log.error(resourcePath + ": sprites." + name + ": already described in " + other->second +
                      ", left out");
            continue;
        }
        // A new reader for each sprite, because it keeps its first error and its unknown fields
        // for as long as it lives.
        SpriteReader reader;
        auto sprite = reader.sprite(name, value);
        // Logged before the result is tested, so that a misspelt field also shows up for a sprite
        // that is then left out.
        for (const auto& field : reader.unknownFields())
            log.warning(resourcePath + ": " + field + ": unknown field, ignored");
        if (!sprite) {
            log.error(resourcePath + ": " + reader.error() + " (sprite left out)");
            continue;
        }
        // Recorded just for sprites that are kept: a faulty description does not stop a later file
        // from describing the same name.
        origin_[name] = resourcePath;
        sprites_[name] = std::move(*sprite);
    }
}

// The silent search; a null result is for the caller to handle.
const ArtSprite* ArtLibrary::find(std::string_view name) const {
    if (auto it = builtins().find(name); it != builtins().end())
        return &it->second;
    if (auto it = sprites_.find(name); it != sprites_.end())
        return &it->second;
    return nullptr;
}

const ArtSprite* ArtLibrary::lookup(std::string_view name, Log& log) {
    if (const ArtSprite* s = find(name))
        return s;
    // The insert succeeds once per name, so a sprite asked for again and again is warned about a
    // single time. The caller still gets null each time and has to draw the fallback itself.
    if (reported_.insert(std::string(name)).second)
        log.warning("unknown sprite \"" + std::string(name) + "\": drawn as a rounded rectangle");
    return nullptr;
}

} // namespace engine
