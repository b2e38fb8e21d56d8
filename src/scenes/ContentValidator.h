#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ArtLibrary;
class Engine;
} // namespace engine

namespace game {

struct FigureLook;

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

    static Report validate(const std::filesystem::path& contentRoot);

private:
    // What a name in a content file stands for.
    enum class Kind { Sound, Song, Effect, Sprite };
    struct Reference {
        std::string file;
        std::string field;
        Kind kind;
        std::string name;
    };
    using Files = std::vector<std::string>;

    explicit ContentValidator(std::filesystem::path contentRoot);
    ~ContentValidator();
    Report run();

    void checkMoves(const Files& files);
    void checkSounds(const Files& files);
    void checkSoundTable();
    // Every file a scene or template cannot do without is there and reads.
    void checkRequired();
    static bool inSoundTable(std::string_view name);
    void checkSongs(const Files& files);
    void checkUnits(const Files& files);
    void checkEncounters(const Files& files);
    // The campaign: its levels and nodes, and every enemy, song, sprite and cutscene they name.
    void checkLevels(const Files& files);
    void checkBattleTuning(const Files& files);
    // The title and credits screens' tuning, and the credits text it names.
    void checkTitle(const Files& files);
    void checkAnimations(const Files& files);
    void checkArt(const Files& files);
    // Each part of a unit's figure names a sprite of Art/.
    void referParts(const std::string& path, const FigureLook& look);
    // The enemy templates the game registers (from the enemy index), read once.
    const std::set<std::string, std::less<>>& enemies();
    void refer(std::string file, std::string field, Kind kind, std::string name);
    void resolveReferences();
    void problem(const std::string& message);

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<std::set<std::string, std::less<>>> enemies_;
    // Songs are addressed by their place in the list; unknown until the list has been read.
    std::optional<int> songCount_;
    // The effects the battle can show, from its tuning; unknown until the tuning has been read.
    std::optional<std::set<std::string, std::less<>>> effects_;
    // The sprites content can name; unknown until the art has been read.
    std::unique_ptr<engine::ArtLibrary> art_;
    std::vector<Reference> references_;
};

} // namespace game
