#pragma once

#include <filesystem>
#include <string_view>

// A fresh directory for one test, unique to this process, so that two runs of the same test at once
// (two builds, two checkouts) never share files. It goes, with everything in it, when the test ends.
class ScratchDir {
public:
    explicit ScratchDir(std::string_view prefix = "downbeat-test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // Writes a text file below the directory, making the folders on its way.
    void write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};
