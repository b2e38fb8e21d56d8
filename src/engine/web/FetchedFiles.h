#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

// The files the page leaves out of its first download (the songs), fetched into the file system the
// first time the game wants each. The build lists them, with each song's length, in the page's data:
// {"files": [{"file": "content/Songs/x.ogg", "seconds": 42.5}, ...]}, each named as the page serves it
// and found at "/" + that name once fetched.
class FetchedFiles {
public:
    // A missing or damaged list is reported: then every file is taken to be in the page's data.
    FetchedFiles(Log& log, const std::filesystem::path& list);
    ~FetchedFiles();
    FetchedFiles(const FetchedFiles&) = delete;
    FetchedFiles& operator=(const FetchedFiles&) = delete;

    // The length in seconds of a listed song; nothing for a file the page holds from the start.
    std::optional<double> listedLength(const std::filesystem::path& file) const;
    // True once the file is here. Otherwise starts fetching it, unless it is on its way already or
    // failed a moment ago: a failed file is tried again after a pause that grows with each failure.
    bool want(const std::filesystem::path& file);

    // The page's answer for a fetch: 200 once the file is written, else the HTTP status, or 0 when
    // there was no answer at all (no network).
    void finished(int id, int status);

private:
    enum class State { Waiting, Fetching, Here };
    struct Entry {
        std::string name; // as the page serves it
        double seconds = 0.0;
        State state = State::Waiting;
        int failures = 0;
        double retryAtMs = 0.0;
    };

    Log& log_;
    std::map<std::string, int, std::less<>> byFile_; // "/" + name -> index in entries_
    std::vector<Entry> entries_;
};

} // namespace engine
