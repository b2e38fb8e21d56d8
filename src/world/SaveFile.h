#pragma once

#include "world/PlayerData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The save file's format: one binary formatter stream whose root is a PlayerData, with the records the
// .NET formatter would write for these types (each list a standard generic list, the two structs inside
// their holders). The game's own types are written under `library`; a file written under any other
// library name reads the same.
class SaveFile {
public:
    static constexpr std::string_view library =
        "Downbeat, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string write(const PlayerData& data);
    // The record, or nothing and a one-line reason: a file is taken whole or not at all.
    static std::optional<PlayerData> read(std::string_view bytes, std::string& error);
};

} // namespace game
