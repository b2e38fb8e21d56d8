#pragma once

#include "ScratchDir.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

// A fixture tree of tests/data laid out in a scratch folder with copies of some of the game's own
// folders beside it (its sound effects, its animations), so a fixture holds only what it is about and
// every sound it plays is a real one. A test may change its tree freely; it goes, with everything in
// it, when the tree does.
class FixtureTree {
public:
    // gameFolders: the game's folders laid beside the fixture's files ("SoundFX"); leftOut: files of
    // theirs the fixture goes without on purpose ("SoundFX/zap.ogg").
    FixtureTree(std::string_view fixture, std::initializer_list<std::string_view> gameFolders,
                std::initializer_list<std::string_view> leftOut = {});

    // The content root.
    const std::filesystem::path& content() const { return content_; }
    // An empty folder for saves and settings.
    std::filesystem::path data() const { return scratch_ / "data"; }

private:
    ScratchDir scratch_;
    std::filesystem::path content_;
};
