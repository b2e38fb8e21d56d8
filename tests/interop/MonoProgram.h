#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A C# program from tests/interop, compiled with mcs into a scratch directory and run with mono.
class MonoProgram {
public:
    struct Run {
        int exitCode = -1;
        std::string output; // standard output, then standard error
    };

    explicit MonoProgram(std::string_view sourceName);
    ~MonoProgram();

    // Why the program cannot be built here (mcs is not installed), or empty.
    const std::string& skipReason() const { return skipReason_; }
    bool built() const { return built_; }
    const std::string& buildOutput() const { return buildOutput_; }

    std::filesystem::path file(std::string_view name) const { return dir_ / name; }
    Run run(const std::vector<std::string>& args) const;

    static void writeFile(const std::filesystem::path& path, const std::string& bytes);
    static std::string readFile(const std::filesystem::path& path);

private:
    std::filesystem::path dir_;
    std::filesystem::path exe_;
    std::string skipReason_;
    std::string buildOutput_;
    bool built_ = false;
};
