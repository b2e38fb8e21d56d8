#pragma once

#include "engine/Component.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

class OffsetCalibration;

// The settings window's controls: music and effects volume in tenths, the audio offset in steps of
// 5 ms, and the calibration. Every change is heard at once and written to the settings file.
class SettingsMenu : public engine::Component {
public:
    static constexpr float kVolumeStep = 0.1f;
    static constexpr int kOffsetStepMs = 5;

    engine::Slider* musicLevel = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Slider* effectsLevel = nullptr;
    engine::Text* effectsValue = nullptr;
    engine::Text* offsetValue = nullptr;
    // A line under the rows: what the calibration found.
    engine::Text* note = nullptr;
    // The rows of controls, hidden while the calibration runs in their place.
    engine::GameObject* rows = nullptr;
    // The calibration's panel, shown in the rows' place, and its tap pad.
    engine::GameObject* calibrationPanel = nullptr;
    OffsetCalibration* calibration = nullptr;

    void ChangeMusicVolume(int steps);
    void ChangeEffectsVolume(int steps);
    void ChangeAudioOffset(int steps);
    void SetAudioOffset(int milliseconds);
    void StartCalibration();
    // The calibration is over: the rows come back.
    void CalibrationDone();
    void showNote(const std::string& words);

protected:
    void onEnable() override { refresh(); }

private:
    void change(void (*edit)(struct Settings&, int), int amount);
    void refresh();
};

} // namespace game
