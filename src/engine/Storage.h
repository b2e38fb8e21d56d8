#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// A whole small file read into memory, or why it was not: missing, not a regular file (a folder, a
// device, a pipe), larger than the reader allows, or unreadable.
struct FileContents {
    std::optional<std::string> bytes;
    std::string error;
    explicit operator bool() const { return bytes.has_value(); }
};

// Reads at most maxBytes; a larger file is refused whole rather than cut. A pipe or a device is
// refused without waiting on it.
FileContents readSmallFile(const std::filesystem::path& file, size_t maxBytes);

// The per-application data directory ($XDG_DATA_HOME/downbeat, else ~/.local/share/downbeat),
// unless the command line names another. Files are replaced atomically.
class Storage {
public:
    // Larger than any file the game keeps here; a bigger one is damaged or not ours.
    static constexpr size_t maxFileBytes = 16u * 1024 * 1024;

    explicit Storage(Log& log, std::filesystem::path dataDir = defaultDataDir());

    static std::filesystem::path defaultDataDir();
    const std::filesystem::path& dataDir() const { return dir_; }

    // Writes a temporary file of a name no other writer uses, flushes it to disk, renames it over the
    // old one and flushes the folder, so a crash leaves either the old file or the new one, never half
    // of one. Writers of one folder, in this process or another, take turns; a temporary file that a
    // crashed writer left behind is removed. False, with the reason logged, when the new file is not
    // safely in place.
    bool writeAtomic(std::string_view relativePath, std::string_view bytes);
    FileContents read(std::string_view relativePath) const;
    // Called after each file is safely in place: the browser copies the folder to lasting storage.
    void onWritten(std::function<void()> listener) { written_ = std::move(listener); }
    bool exists(std::string_view relativePath) const;
    std::filesystem::path pathOf(std::string_view relativePath) const { return dir_ / relativePath; }

private:
    Log& log_;
    std::filesystem::path dir_;
    std::function<void()> written_;
};

} // namespace engine
