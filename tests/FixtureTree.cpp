/*
 * Builds a content tree in a scratch folder from a test fixture and chosen folders of the game.
 */
#include "FixtureTree.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

FixtureTree::FixtureTree(std::string_view fixture, std::initializer_list<std::string_view> gameFolders,
                         std::initializer_list<std::string_view> leftOut)
    : scratch_("downbeat-" + fs::path(fixture).filename().string()), content_(scratch_ / "content") {
    // This option does not overwrite: a game file whose name the fixture already uses makes the
    // later copy throw.
    fs::copy(fs::path(DOWNBEAT_TEST_DATA_DIR) / fixture, content_, fs::copy_options::recursive);
    const fs::path game(DOWNBEAT_CONTENT_DIR);
    for (std::string_view folder : gameFolders) {
        fs::create_directories(content_ / folder);
        for (const auto& file : fs::directory_iterator(game / folder)) {
            const fs::path relative = fs::path(folder) / file.path().filename();
            // Only direct entries are compared, with forward slashes; a subfolder is copied whole.
            if (std::find(leftOut.begin(), leftOut.end(), relative.generic_string()) == leftOut.end())
                fs::copy(file.path(), content_ / relative, fs::copy_options::recursive);
        }
    }
}
