#pragma once

#include "engine/Component.h"

#include <optional>

namespace game {

struct OverworldSongManagerValues;

// Remembers where each map song was left while the map stays loaded, so returning to a level resumes
// its music. The memory starts afresh with every showing of the map.
class OverworldSongManager : public engine::Component {
public:
    static constexpr int kOverviewSong = 12;
    static constexpr float kFreshPosition = 0.1f;

    // Where song was left, from its first entry; nothing when it has none.
    static std::optional<float> storedPosition(const OverworldSongManagerValues& songs, int song);
    // Stores where song now is, in its first entry; nothing when it has none.
    static void remember(OverworldSongManagerValues& songs, int song, float position);
    // A new entry for song, at the fresh position.
    static void add(OverworldSongManagerValues& songs, int song);

protected:
    // Before the level selectors start.
    void onCreate() override;
};

} // namespace game
