/*
 * Lists the content's JSON files once on creation, then requests a limited number of them in each
 * update, with next_ marking how far it has got.
 */
#include "world/ContentWarmup.h"

#include "engine/Engine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace game {

void ContentWarmup::onCreate() {
    namespace fs = std::filesystem;
    const fs::path& root = engine().resources().contentRoot();
    std::error_code error;
    // Errors go into the code instead of being thrown; a missing root simply leaves the list
    // empty.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Only a folder of this name directly under the root is skipped, not one deeper down.
        if (it.depth() == 0 && it->is_directory(error) && it->path().filename() == kArtFolder) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            paths_.push_back(fs::relative(it->path(), root, error).generic_string());
    }
    // Directory order differs between machines; a fixed order keeps runs alike.
    std::sort(paths_.begin(), paths_.end());
}

void ContentWarmup::onUpdate() {
    for (int i = 0; i < filesPerFrame && !done(); ++i)
        engine().resources().json(paths_[next_++]);
}

float ContentWarmup::progress() const {
    // An empty list counts as finished, which also avoids dividing by zero; 3 of 12 files give
    // 0.25.
    return paths_.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(paths_.size());
}

} // namespace game
