#include "app/DumpSave.h"

#include "engine/Storage.h"
#include "world/PlayerDataJson.h"
#include "world/SaveFile.h"

#include <ostream>

namespace game {

int dumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    // The same limits as the game's own reading of its save.
    const engine::FileContents contents = engine::readSmallFile(file, engine::Storage::maxFileBytes);
    if (!contents) {
        err << file.string() << ": not read: " << contents.error << '\n';
        return 1;
    }
    std::string error;
    const auto data = SaveFile::read(*contents.bytes, error);
    if (!data) {
        err << file.string() << ": not a valid save: " << error << '\n';
        return 1;
    }
    // Names come from the file: show bytes that are not UTF-8 as replacement characters.
    out << PlayerDataJson::of(*data).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return 0;
}

} // namespace game
