#pragma once

#include <filesystem>
#include <iosfwd>

namespace game {

// `downbeat --dump-save FILE`: prints the save file's record as JSON, or one line saying why the file is
// not a valid save. The exit code is 0 for a valid save and 1 otherwise.
int dumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

} // namespace game
