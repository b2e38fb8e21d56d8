#include "scenes/RhythmStageBuilder.h"

#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/SoundManagerScript.h"

namespace game {

namespace {
std::optional<TextAsset> textAsset(engine::Engine& engine, const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const std::string* text = engine.resources().text(path);
    if (!text)
        return std::nullopt;
    return TextAsset{path, *text};
}
} // namespace

engine::GameObject& buildMusicManager(engine::Engine& engine, const MusicManagerSettings& settings) {
    return buildMusicManager(engine, SongListReader::read(engine.resources(), engine.log()), settings);
}

engine::GameObject& buildMusicManager(engine::Engine& engine,
                                      const std::vector<SongListReader::Song>& songList,
                                      const MusicManagerSettings& settings) {
    engine::GameObject& root = engine.createObject(MusicManagerScript::kObjectName);
    // Configured before it is created, also when built outside a scene load.
    root.setActive(false);
    std::vector<MusicManagerScript::AllSongs> songs;
    for (const SongListReader::Song& s : songList) {
        engine::GameObject& holder = engine.createObject("Song " + std::to_string(songs.size()), &root);
        auto& track = holder.addComponent<engine::AudioSource>();
        if (!s.clip.empty())
            track.clip = engine.audio().clip(s.clip);
        track.loop = s.loop;
        track.setVolume(s.volume);
        MusicManagerScript::AllSongs& song = songs.emplace_back();
        song.soundTrack = &track;
        song.songName = s.songName;
        song.artist = s.artist;
        song.noteSpeed = s.noteSpeed;
        song.hitTimeStampTextFile = textAsset(engine, s.hitTimeStampTextFile);
        song.hitTimeStamp.assign(static_cast<size_t>(s.hitTimeStampCount), 0.0f);
        song.secondHitTimeStampTextFile = textAsset(engine, s.secondHitTimeStampTextFile);
        song.secondHitTimeStamp.assign(static_cast<size_t>(s.secondHitTimeStampCount), 0.0f);
    }
    auto& manager = root.addComponent<MusicManagerScript>();
    manager.songList = std::move(songs);
    manager.currentSong = settings.currentSong;
    manager.musicTrigger = settings.musicTrigger;
    root.setActive(true);
    return root;
}

engine::GameObject& buildSoundManager(engine::Engine& engine, engine::GameObject* parent) {
    engine::GameObject& object = engine.createObject("SoundManager", parent);
    object.addComponent<engine::AudioSource>().loop = false;
    object.addComponent<SoundManagerScript>();
    return object;
}

} // namespace game
