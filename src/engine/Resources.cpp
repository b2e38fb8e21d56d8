/*
 * Loads files below the content root and caches them, parsed JSON and plain text in separate maps.
 * A request looks in its map first; on a miss readFile has resolve check the path, then reads the
 * whole file. Failures are stored as null pointers and stay until setContentRoot empties both maps
 * or, for JSON, forget drops the entry. Returned pointers lead into the cache and end with those
 * same calls.
 */
#include "engine/Resources.h"

#include "engine/Log.h"
#include "engine/Printable.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Follows the parser through the document, so that a value it cannot take (a number too large for
// any type, a broken string) is reported with the field it stands in: "attack.power", "songs[3]".
class FieldTracker {
public:
    // Called by the parser at each event; frames_ mirrors the containers open at that point.
    // Returning true keeps the value in the result.
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            frames_.push_back({false, 0, {}});
            break;
        case Event::array_start:
            frames_.push_back({true, 0, {}});
            break;
        case Event::key:
            frames_.back().key = parsed.get<std::string>();
            break;
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            // The container just closed was itself an element of the one around it, so the outer
            // index moves on only after the pop.
            next();
            break;
        case Event::value:
            next();
            break;
        }
        return true;
    }

    // For {"songs": [1, 2, {"power": ... the frames hold key "songs", index 2 and key "power",
    // which gives "songs[2].power". An error before the first key gives an empty path.
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                out += (out.empty() ? "" : ".") + printable(f.key);
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        size_t index;
        std::string key;
    };
    // Only arrays count; in an object the next key event replaces the name.
    void next() {
        if (!frames_.empty() && frames_.back().array)
            ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// "[json.exception.out_of_range.406] number overflow ..." without the library's prefix.
std::string reason(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (const auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos)
        what.remove_prefix(end + 2);
    return printable(what, 200);
}

} // namespace

Resources::Resources(Log& log, std::filesystem::path contentRoot)
    : log_(log), root_(std::move(contentRoot)) {}
Resources::~Resources() = default;

void Resources::setContentRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cached results, failures included, belong to the old root.
    json_.clear();
    text_.clear();
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) const {
    const std::filesystem::path relative(path);
    // Joining an absolute path with / would discard root_, so it is refused here.
    if (path.empty() || relative.is_absolute())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return root_ / relative;
}

bool Resources::exists(std::string_view path) const {
    const auto file = resolve(path);
    if (!file)
        return false;
    std::error_code ec;
    // += appends to the file name without a separator, so "Skills/Slash" is also tried as
    // "Skills/Slash.json". The error_code overload reports a file system error as false instead of
    // throwing.
    return std::filesystem::is_regular_file(*file, ec) ||
           std::filesystem::is_regular_file(std::filesystem::path(*file) += ".json", ec);
}

std::optional<std::string> Resources::readFile(std::string_view path) {
    const auto file = resolve(path);
    if (!file) {
        log_.error("resource path not allowed: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        log_.error("missing resource: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file sets failbit on buffer, yet str() still returns an empty string, so it counts
    // as read.
    buffer << in.rdbuf();
    return buffer.str();
}

const nlohmann::json* Resources::json(std::string_view path) {
    // The key is the path as the caller spelled it: "Slash" and "Slash.json" are separate entries,
    // and forget needs the same spelling. A null found here is an earlier failure.
    if (auto it = json_.find(path); it != json_.end())
        return it->second.get();
    std::string file(path);
    if (!file.ends_with(".json"))
        file += ".json";
    auto contents = readFile(file);
    std::unique_ptr<nlohmann::json> parsed;
    if (contents) {
        FieldTracker tracker;
        try {
            // The parser takes its callback by value; std::ref keeps it working on this tracker,
            // whose path the handler needs.
            parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(*contents, std::ref(tracker)));
        } catch (const nlohmann::json::exception& e) {
            // Any error the parser raises (syntax, a number out of range, broken text) is the file's.
            const std::string field = tracker.path();
            log_.error("malformed JSON in \"" + file + "\"" +
                       (field.empty() ? "" : ": field \"" + field + "\"") + ": " + reason(e));
        }
    }
    // A failure is cached too, so a broken file is reported once, not every frame.
    auto& slot = json_[std::string(path)];
    // Still null if reading or parsing failed. Map nodes do not move, so pointers returned earlier
    // survive new entries.
    slot = std::move(parsed);
    return slot.get();
}

void Resources::forget(std::string_view path) {
    if (auto it = json_.find(path); it != json_.end())
        json_.erase(it);
}

const std::string* Resources::text(std::string_view path) {
    if (auto it = text_.find(path); it != text_.end())
        return it->second.get();
    auto contents = readFile(path);
    // The slot is made before the contents are checked, so a failed read is remembered as null
    // here as well.
    auto& slot = text_[std::string(path)];
    if (contents)
        slot = std::make_unique<std::string>(std::move(*contents));
    return slot.get();
}

} // namespace engine
