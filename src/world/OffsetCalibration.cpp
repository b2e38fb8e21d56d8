/*
 * Measures how far the player's taps fall from a click track and hands the result to the settings
 * menu as the audio offset. begin() checks the click times, creates calibration_, switches the
 * song and starts listen(), which waits out the clicks while onPress() feeds taps in. Completion,
 * failure and cancel() all end in finish(). calibration_ holds a value exactly while a run is on,
 * and the other methods go by that.
 */
#include "world/OffsetCalibration.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "world/InteractionManager.h"
#include "world/ProcessState.h"
#include "world/SettingsMenu.h"

#include <algorithm>

namespace game {

namespace {
void say(engine::Text* text, const std::string& words) {
    if (text)
        text->text = words;
}
} // namespace

void OffsetCalibration::onStart() {
    music = MusicManagerScript::find(engine(), "calibration");
}

// Null while another song is current, so taps are not measured against the wrong track.
engine::AudioSource* OffsetCalibration::clickTrack() const {
    return music && music->currentSong == kClickSong ? music->currentTrack() : nullptr;
}

void OffsetCalibration::begin() {
    if (!music)
        music = MusicManagerScript::find(engine(), "calibration");
    const MusicManagerScript::AllSongs* click = music ? music->song(kClickSong) : nullptr;
    // Both the copy of the first kClicks times and the index in listen() rely on this length
    // check.
    if (!click || click->hitTimeStamp.size() < static_cast<size_t>(kClicks)) {
        engine().log().error("calibration: song " + std::to_string(kClickSong) + " has no clicks to tap to");
        finish("The click track is missing.");
        return;
    }
    calibration_.emplace(
        std::vector<float>(click->hitTimeStamp.begin(), click->hitTimeStamp.begin() + kClicks));
    say(prompt, "Tap the pad with each click");
    say(tapCount, "Get ready...");
    music->SwitchSong(kClickSong);
    stopRoutine(listening_);
    listening_ = startRoutine(listen());
}

engine::Routine OffsetCalibration::listen() {
    const float lastClick = music->song(kClickSong)->hitTimeStamp[kClicks - 1];
    co_await engine::waitUntil([this] {
        const engine::AudioSource* track = clickTrack();
        return track && track->isPlaying();
    });
    say(tapCount, "Tap with the clicks!");
    // A tap can still come a little after the last click.
    co_await engine::waitUntil([this, lastClick] {
        const engine::AudioSource* track = clickTrack();
        // A missing track also ends the wait, so a change of song cannot leave the routine
        // waiting; the taps so far are then judged.
        return !track || track->time() > lastClick + TapCalibration::kMaxError;
    });
    const std::optional<int> offset = calibration_->offsetMs();
    if (!offset) {
        finish("Not enough taps on the beat. Try again!");
        co_return;
    }
    if (menu)
        menu->SetAudioOffset(*offset);
    // Read back from the settings, so the message shows the value in force rather than the one
    // asked for.
    const int set = processState(engine()).settings.audioOffsetMs;
    finish(("Offset set to " + std::string(set > 0 ? "+" : "") + std::to_string(set) + " ms").c_str());
}

void OffsetCalibration::onPress(const engine::Press& press) {
    const engine::AudioSource* track = clickTrack();
    if (!calibration_ || !track || !track->isPlaying())
        return;
    // The song's position at the moment the finger came down, not at this frame.
    const double at = track->time() - std::max(0.0, engine().time().time() - press.timestamp);
    // A press stamped 0.02 s before this frame, with the track at 10.00 s, counts as 9.98 s. The
    // count on screen changes only when addTap() accepts the tap.
    if (calibration_->addTap(at))
        say(tapCount, "Taps: " + std::to_string(calibration_->taps()));
}

void OffsetCalibration::cancel() {
    if (calibration_)
        finish("");
}

void OffsetCalibration::finish(const char* message) {
    stopRoutine(listening_);
    const bool wasRunning = calibration_.has_value();
    // Cleared before the menu is told, so a cancel() arriving from here on does nothing.
    // wasRunning keeps the title song from being restarted when begin() failed before any switch.
    calibration_.reset();
    if (wasRunning && music)
        music->SwitchSong(InteractionManager::kTitleSong);
    if (menu)
        menu->CalibrationDone();
    if (menu && *message)
        menu->showNote(message);
}

} // namespace game
