#include "FixtureTree.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

FixtureTree::FixtureTree(std::string_view fixture, std::initializer_list<std::string_view> leftOut)
    : scratch_("downbeat-" + std::string(fixture)), content_(scratch_ / "content") {
    fs::copy(fs::path(DOWNBEAT_TEST_DATA_DIR) / fixture, content_, fs::copy_options::recursive);
    // Linked, not copied: the fixture sees the game's files as they are now.
    const fs::path game(DOWNBEAT_CONTENT_DIR);
    for (const char* folder : {"Animations", "SoundFX"}) {
        fs::create_directories(content_ / folder);
        for (const auto& file : fs::directory_iterator(game / folder)) {
            const fs::path relative = fs::path(folder) / file.path().filename();
            if (std::find(leftOut.begin(), leftOut.end(), relative.generic_string()) == leftOut.end())
                fs::create_symlink(file.path(), content_ / relative);
        }
    }
}
