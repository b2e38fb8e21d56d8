/*
 * Loads the songs' beat maps and plays one song at a time, with its volume eased on every update.
 * A switch is a routine that works together with onUpdate through the shared fade flag: while the
 * flag is set, onUpdate lowers the current track's volume, and once it is cleared, onUpdate raises
 * the new track toward currentVolume.
 */
#include "rhythm/MusicManagerScript.h"

#include "engine/Engine.h"
#include "rhythm/BeatMapReader.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {
// The clamp keeps a long frame from overshooting the target.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

// The pointer is into songList, so it is valid only until the list is resized.
MusicManagerScript::AllSongs* MusicManagerScript::song(int index) {
    if (index < 0 || static_cast<size_t>(index) >= songList.size())
        return nullptr;
    return &songList[static_cast<size_t>(index)];
}

engine::AudioSource* MusicManagerScript::currentTrack() {
    AllSongs* s = current();
    return s ? s->soundTrack : nullptr;
}

bool MusicManagerScript::validSong(int index, const char* operation) {
    if (song(index))
        return true;
    engine().log().error(std::string("MusicManager: ") + operation + ": no song " + std::to_string(index) +
                         " in a list of " + std::to_string(songList.size()));
    return false;
}

MusicManagerScript* MusicManagerScript::find(engine::Engine& engine, const char* caller) {
    engine::GameObject* object = engine.find(kObjectName);
    MusicManagerScript* manager = object ? object->getComponent<MusicManagerScript>() : nullptr;
    if (!manager)
        engine.log().error(std::string(caller) + ": no \"MusicManager\" in the scene");
    return manager;
}

void MusicManagerScript::distribute() {
    for (size_t i = 0; i < songList.size(); ++i) {
        AllSongs& s = songList[i];
        const std::string song = " of song " + std::to_string(i) + " \"" + s.songName + "\"";
        const auto read = [&](const std::optional<TextAsset>& file, std::vector<float>& list,
                              const char* field) {
            // A song without a file counts as read, and its list keeps its configured values.
            return !file || BeatMapReader::readInto(file->text, list, engine().log(),
                                                    file->name + " (" + field + song + ")");
        };
        // A failure in the first file also skips the second file of the same song.
        if (!read(s.hitTimeStampTextFile, s.hitTimeStamp, "hitTimeStampTextFile") ||
            !read(s.secondHitTimeStampTextFile, s.secondHitTimeStamp, "secondHitTimeStampTextFile")) {
            if (i + 1 < songList.size())
                engine().log().error("MusicManager: the beat maps of the songs after song " +
                                     std::to_string(i) + " were not read");
            return;
        }
    }
}

void MusicManagerScript::onStart() {
    auto& values = processState(engine()).musicManagerScript;
    if (values.musicControlPresent) {
        gameObject().destroy();
    } else {
        values.musicControlPresent = true;
        gameObject().keepAcrossScenes();
        const engine::AudioSource* track = currentTrack();
        // The volume set on the track becomes both the value restored after a switch and the
        // target that onUpdate eases toward.
        originalVolume = currentVolume = track ? track->volume() : 0.0f;
    }
    engine::AudioSource* track = currentTrack();
    if (musicTrigger && track && track->enabled()) {
        if (track->isPlaying())
            track->stop();
        else
            track->play();
    }
}

void MusicManagerScript::onUpdate() {
    engine::AudioSource* track = currentTrack();
    if (!track)
        return;
    const float dt = engine().time().deltaTime();
    // Each frame covers a share of the remaining distance. At 60 frames a second the fade takes
    // off 5% per frame, which leaves about 12% of the volume after the 0.7 seconds of a switch;
    // the rise covers about 17% of the gap per frame.
    if (processState(engine()).musicManagerScript.musicFade)
        track->setVolume(lerp(track->volume(), 0.0f, 3.0f * dt));
    else
        track->setVolume(lerp(track->volume(), currentVolume, 10.0f * dt));
}

void MusicManagerScript::SwitchSong(int newSong) {
    startRoutine(MusicChanger(newSong));
}

void MusicManagerScript::prefetch(int index) {
    if (AllSongs* s = song(index); s && s->soundTrack)
        s->soundTrack->prefetch();
}

engine::Routine MusicManagerScript::MusicChanger(int newSongToPlay) {
    // Checked before the fade flag is set, so a bad index leaves the playing song as it is.
    if (!validSong(newSongToPlay, "MusicChanger"))
        co_return;
    prefetch(newSongToPlay); // on its way while the old song fades
    auto& values = processState(engine()).musicManagerScript;
    values.musicFade = true;
    // currentSong still names the old song during this wait, so it is the old track that onUpdate
    // fades.
    co_await engine::wait(kSwitchFadeSeconds);
    if (engine::AudioSource* old = currentTrack()) {
        // Stopped before its volume is restored; the other way round, the faded song would be loud
        // again for a moment.
        old->stop();
        old->setVolume(originalVolume);
    }
    currentSong = newSongToPlay;
    engine::AudioSource* track = currentTrack();
    // The new track's own volume is read before it is set to 0 below; otherwise the target would
    // be 0 and the song would stay silent.
    originalVolume = track ? track->volume() : 0.0f;
    if (track)
        track->setVolume(0.0f);
    // From here on onUpdate raises the new track from 0 to the target set on the next line.
    values.musicFade = false;
    currentVolume = originalVolume;
    if (track)
        track->play();
}

void MusicManagerScript::ChangeVolume(float newVolume) {
    // Only the target changes here; the track follows over the next updates. A switch replaces the
    // target with the new track's own volume.
    currentVolume = newVolume;
}

} // namespace game
