#include "app/DumpSave.h"

#include "world/PlayerDataJson.h"
#include "world/SaveFile.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace game {

int dumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": cannot be opened\n";
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto data = SaveFile::read(bytes.str(), error);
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
