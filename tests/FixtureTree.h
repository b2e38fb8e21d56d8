#pragma once

#include "ScratchDir.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

// A fixture tree of tests/data laid out in a scratch folder beside the game's own animations and sound
// effects, so a fixture holds only what it is about and every sound it plays is a real one. It goes,
// with everything in it, when the tree does.
class FixtureTree {
public:
    // leftOut: game files the fixture goes without on purpose ("SoundFX/zap.ogg").
    explicit FixtureTree(std::string_view fixture, std::initializer_list<std::string_view> leftOut = {});

    // The content root: the fixture's files, the game's animations and its sound effects.
    const std::filesystem::path& content() const { return content_; }
    // An empty folder for saves and settings.
    std::filesystem::path data() const { return scratch_ / "data"; }

private:
    ScratchDir scratch_;
    std::filesystem::path content_;
};
