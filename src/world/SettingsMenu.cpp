/*
 * Turns the settings window's buttons into edits of the settings in the process state. The volume
 * and offset controls all go through change(), which edits, clamps, applies, saves and redraws in
 * that order. Calibration swaps the rows for its own panel, and CalibrationDone swaps them back.
 */
#include "world/SettingsMenu.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/SoundManagerScript.h"
#include "world/OffsetCalibration.h"
#include "world/ProcessState.h"

#include <cmath>

namespace game {

namespace {

std::string percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

// Volumes move on a grid of tenths, so steps up and down land on the same values.
float stepped(float volume, int steps) {
    // Rounding after the step brings an off-grid volume back to it: 0.84 one step up is 8.4 + 1 =
    // 9.4, rounded to 9, so 0.9. The result may pass 1 or fall below 0; change() clamps it.
    return std::round(volume / SettingsMenu::kVolumeStep + static_cast<float>(steps)) *
           SettingsMenu::kVolumeStep;
}

} // namespace

// Clamping comes before applyTo and save, so neither the audio nor the file gets a value out of
// range. edit is a plain function pointer, so the lambdas passed in cannot capture; their number
// travels through amount.
void SettingsMenu::change(void (*edit)(Settings&, int), int amount) {
    Settings& settings = processState(engine()).settings;
    edit(settings, amount);
    settings = settings.clamped();
    settings.applyTo(engine().audio());
    settings.save(engine());
    refresh();
}

void SettingsMenu::ChangeMusicVolume(int steps) {
    change([](Settings& s, int n) { s.musicVolume = stepped(s.musicVolume, n); }, steps);
}

void SettingsMenu::ChangeEffectsVolume(int steps) {
    change([](Settings& s, int n) { s.effectsVolume = stepped(s.effectsVolume, n); }, steps);
    // The new level, heard.
    SoundManagerScript::PlaySound(engine(), "button1");
}

void SettingsMenu::ChangeAudioOffset(int steps) {
    change([](Settings& s, int n) { s.audioOffsetMs += n * kOffsetStepMs; }, steps);
}

void SettingsMenu::SetAudioOffset(int milliseconds) {
    change([](Settings& s, int ms) { s.audioOffsetMs = ms; }, milliseconds);
}

void SettingsMenu::StartCalibration() {
    // Tested before the rows are hidden, so a menu without a calibration keeps its controls.
    if (!calibration)
        return;
    showNote("");
    if (rows)
        rows->setActive(false);
    if (calibrationPanel)
        calibrationPanel->setActive(true);
    calibration->begin();
}

void SettingsMenu::CalibrationDone() {
    if (calibrationPanel)
        calibrationPanel->setActive(false);
    if (rows)
        rows->setActive(true);
    refresh();
}

void SettingsMenu::showNote(const std::string& words) {
    if (note)
        note->text = words;
}

void SettingsMenu::refresh() {
    const Settings& s = processState(engine()).settings;
    if (musicLevel)
        musicLevel->setValue(s.musicVolume);
    if (musicValue)
        musicValue->text = percent(s.musicVolume);
    if (effectsLevel)
        effectsLevel->setValue(s.effectsVolume);
    if (effectsValue)
        effectsValue->text = percent(s.effectsVolume);
    // std::to_string writes a minus but no plus: 15 shows as "+15 ms", 0 as "0 ms".
    if (offsetValue)
        offsetValue->text = (s.audioOffsetMs > 0 ? "+" : "") + std::to_string(s.audioOffsetMs) + " ms";
}

} // namespace game
