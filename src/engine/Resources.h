#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// Authored data by resource path under content/, loaded once and cached. A path names a file
// relative to the content root; JSON resources may leave off ".json" ("Attack Skills/Slash").
// A missing or malformed resource is reported in the diagnostic log and yields nothing.
class Resources {
public:
    Resources(Log& log, std::filesystem::path contentRoot);
    ~Resources();

    const std::filesystem::path& contentRoot() const { return root_; }
    void setContentRoot(std::filesystem::path root);

    const nlohmann::json* json(std::string_view path);
    const std::string* text(std::string_view path);
    // Lets go of a cached JSON resource that its reader has turned into a form of its own (the art),
    // so it does not stay in memory twice; a later read loads it again.
    void forget(std::string_view path);
    bool exists(std::string_view path) const;
    // The file behind a resource path, or nothing when the path would leave the content root.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

private:
    std::optional<std::string> readFile(std::string_view path);

    Log& log_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> json_;
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> text_;
};

} // namespace engine
