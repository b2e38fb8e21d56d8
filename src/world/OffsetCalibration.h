#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "world/TapCalibration.h"

#include <optional>

namespace engine {
class Text;
}

namespace game {

class MusicManagerScript;
class SettingsMenu;

// The tap pad of the calibration: a steady click plays for a few bars while the player taps the pad
// with it; then the audio offset becomes the median of the taps' errors and the title song returns.
class OffsetCalibration : public engine::Component {
public:
    static constexpr int kClickSong = 16;
    static constexpr int kClicks = 16; // four bars

    engine::Text* prompt = nullptr;
    engine::Text* tapCount = nullptr;
    SettingsMenu* menu = nullptr;

    void begin();
    // Leaves without changing the offset.
    void cancel();
    bool running() const { return calibration_.has_value(); }

protected:
    void onStart() override;
    // Closing the window mid-way gives the title its song back.
    void onDisable() override { cancel(); }
    void onPress(const engine::Press& press) override;

private:
    engine::Routine listen();
    void finish(const char* message);
    engine::AudioSource* clickTrack() const;

    MusicManagerScript* music = nullptr;
    std::optional<TapCalibration> calibration_;
    engine::RoutineHandle listening_;
};

} // namespace game
