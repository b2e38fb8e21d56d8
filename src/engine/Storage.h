#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The per-application data directory ($XDG_DATA_HOME/downbeat, else ~/.local/share/downbeat),
// unless the command line names another. Files are replaced atomically.
class Storage {
public:
    explicit Storage(Log& log, std::filesystem::path dataDir = defaultDataDir());

    static std::filesystem::path defaultDataDir();
    const std::filesystem::path& dataDir() const { return dir_; }

    // Writes a temporary file, flushes it to disk and renames it over the old one, so a crash
    // leaves either the old file or the new one, never half of one.
    bool writeAtomic(std::string_view relativePath, std::string_view bytes);
    std::optional<std::string> read(std::string_view relativePath) const;
    bool exists(std::string_view relativePath) const;
    std::filesystem::path pathOf(std::string_view relativePath) const { return dir_ / relativePath; }

private:
    Log& log_;
    std::filesystem::path dir_;
};

} // namespace engine
