#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log: for developers only, never shown to the player.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Entry {
        Level level;
        std::string message;
    };

    void info(std::string_view message) { add(Level::Info, message); }
    void warning(std::string_view message) { add(Level::Warning, message); }
    void error(std::string_view message) { add(Level::Error, message); }

    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    void clear() { entries_.clear(); }
    // Echo every entry to stderr as it is written (the desktop game does; tests do not).
    void setEcho(bool echo) { echo_ = echo; }

private:
    void add(Level level, std::string_view message);

    std::vector<Entry> entries_;
    bool echo_ = false;
};

} // namespace engine
