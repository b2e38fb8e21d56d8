#pragma once

#include "combat/RecordReader.h"
#include "engine/Engine.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace scenes {

// Reads a scene's tuning file from content: `read(reader, root)` takes the values from the document's
// root. A missing or broken file is reported by the reader and leaves the defaults in place.
template <class Read> void readTuningFile(engine::Engine& engine, std::string_view path, Read read) {
    const nlohmann::json* document = engine.resources().json(path);
    if (!document)
        return;
    game::RecordReader reader(std::string(path) + ".json", engine.log());
    if (const auto root = reader.root(*document))
        read(reader, *root);
}

} // namespace scenes
