#pragma once

#include <filesystem>
#include <iosfwd>

namespace game {

// `downbeat --validate-content [DIR]`: checks a content tree with the game's own loaders and prints
// one line per problem, then a summary. The exit code is 0 for sound content and 1 otherwise.
int validateContent(const std::filesystem::path& contentRoot, std::ostream& out);

} // namespace game
