#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// Reads a whole content tree the way the game reads it, through the game's own loaders, and then
// checks that every name a file refers to exists. Anything a loader writes to the diagnostic log
// counts as a problem; each problem is one line naming the file and the field.
class ContentValidator {
public:
    struct Report {
        std::vector<std::string> problems;
        int filesChecked = 0;
        // Top-level folders that no loader of the game reads, so nothing in them was checked.
        std::vector<std::string> uncheckedFolders;
        bool ok() const { return problems.empty(); }
    };

    explicit ContentValidator(std::filesystem::path contentRoot);
    ~ContentValidator();

    Report run();

private:
    // What a name in a content file stands for.
    enum class Kind { Sound };
    struct Reference {
        std::string file;
        std::string field;
        Kind kind;
        std::string name;
    };

    void checkFile(const std::string& folder, const std::string& path);
    void loadMove(const std::string& path);
    void loadSound(const std::string& path);
    void loadUnit(const std::string& path);
    void loadEncounter(const std::string& path);
    // The enemy templates the game registers (from the enemy index), read once per run.
    const std::set<std::string, std::less<>>& enemies();
    void refer(std::string file, std::string field, Kind kind, std::string name);
    void resolveReferences();
    void problem(const std::string& message);

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    Report report_;
    std::vector<Reference> references_;
    std::set<std::string, std::less<>> sounds_;
    std::optional<std::set<std::string, std::less<>>> enemies_;
};

} // namespace game
