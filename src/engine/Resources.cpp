#include "engine/Resources.h"

#include "engine/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

Resources::Resources(Log& log, std::filesystem::path contentRoot)
    : log_(log), root_(std::move(contentRoot)) {}
Resources::~Resources() = default;

void Resources::setContentRoot(std::filesystem::path root) {
    root_ = std::move(root);
    json_.clear();
    text_.clear();
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) const {
    const std::filesystem::path relative(path);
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
    buffer << in.rdbuf();
    return buffer.str();
}

const nlohmann::json* Resources::json(std::string_view path) {
    if (auto it = json_.find(path); it != json_.end())
        return it->second.get();
    std::string file(path);
    if (!file.ends_with(".json"))
        file += ".json";
    auto contents = readFile(file);
    std::unique_ptr<nlohmann::json> parsed;
    if (contents) {
        try {
            parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(*contents));
        } catch (const nlohmann::json::parse_error& e) {
            log_.error("malformed JSON in \"" + file + "\": " + e.what());
        }
    }
    // A failure is cached too, so a broken file is reported once, not every frame.
    auto& slot = json_[std::string(path)];
    slot = std::move(parsed);
    return slot.get();
}

const std::string* Resources::text(std::string_view path) {
    if (auto it = text_.find(path); it != text_.end())
        return it->second.get();
    auto contents = readFile(path);
    auto& slot = text_[std::string(path)];
    if (contents)
        slot = std::make_unique<std::string>(std::move(*contents));
    return slot.get();
}

} // namespace engine
