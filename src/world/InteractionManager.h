#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace game {

class MusicManagerScript;

// The title screen. It opens quiet (the title and the tap hint); the first tap plays "magic1", starts
// the title song and reveals the lights, the title rising to its place and then the menu: New Game,
// Continue, the settings window and the credits.
class InteractionManager : public engine::Component {
public:
    static constexpr int kTitleSong = 10;
    static constexpr int kWorldOverviewSong = 12;
    static constexpr float kTitleRestY = 750.0f;
    static constexpr double kTitleRiseSeconds = 0.4;
    static constexpr double kMenuDelaySeconds = 1.5;
    static constexpr double kSongSwitchSeconds = 0.7;

    engine::GameObject* title = nullptr;
    engine::GameObject* tapToStartText = nullptr;
    engine::GameObject* spotLight = nullptr;
    engine::GameObject* fakeLight = nullptr;
    engine::GameObject* options = nullptr;
    engine::GameObject* settingWindow = nullptr;
    // The player template whose record and loadout Continue carries into the game.
    std::string playerTemplate = "Player";
    bool taped = false;

    void newGameTrasition();
    void continueTransition();
    void openSettingWindow();
    void closeSettingWindow();
    void goToCreditScreen();

    // A scene change has begun: the menu does nothing more.
    bool leaving() const { return leaving_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine reveal();
    engine::Routine screenTransition();

    MusicManagerScript* music = nullptr;
    bool leaving_ = false;
};

} // namespace game
