#pragma once

#include "engine/Math.h"
#include "engine/Random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class HeadlessPlatform;
} // namespace engine

namespace game {

class SceneBot;

// A bot that plays the game as a player does. Before each frame it looks at what the last frame showed
// (the windows and buttons on screen, the notes and how they grow) and answers with taps at screen
// positions and moments, through the same input as a finger. Its skill sets how well it times the
// notes and how quickly it reacts.
class AutoPlayer {
public:
    enum class Skill { Perfect, Good, Poor };
    // "perfect", "good" or "poor".
    static std::optional<Skill> skillNamed(std::string_view name);
    static std::string_view skillName(Skill skill);

    struct BattleResult {
        bool won = false;
        // The map node the battle was entered from; none when the battle was started on its own.
        std::optional<std::pair<int, int>> node;
        int turns = 0;
        int level = 0;
        int exp = 0;
        // The judgements shown during the battle.
        int perfect = 0;
        int great = 0;
        int miss = 0;
        // "battle: won node=0-2 turns=7 level=3 exp=12" ("node=-" for a battle started on its own)
        std::string line() const;
    };

    AutoPlayer(engine::Engine& engine, Skill skill, uint64_t seed);
    ~AutoPlayer();

    // Told of each battle as it ends.
    std::function<void(const BattleResult&)> onBattleEnd;

    // Looks at the scene as the last frame left it and queues the taps for the coming frame.
    void act(engine::HeadlessPlatform& input);

    // Every battle played to its end, in order.
    const std::vector<BattleResult>& results() const { return results_; }
    // The last node of the last level has been won.
    bool campaignCleared() const { return campaignCleared_; }

    // For the bots of the other scenes: what a player sees, and their finger.
    engine::Engine& engine() const { return engine_; }
    Skill skill() const { return skill_; }
    engine::Random& random() { return random_; }
    // How long this player takes to react to what comes on screen.
    double reaction() const;
    // Seconds since the current scene came on screen.
    double secondsInScene() const;
    // The last press has been followed through: the player is free to press again.
    bool readyToPress() const;
    // Objects as the player sees them: shown on screen, found by the names the scenes give them.
    engine::GameObject* shown(std::string_view name) const;
    static engine::GameObject* shownChild(engine::GameObject* parent, std::string_view name);
    static std::string textOf(engine::GameObject* object);
    // Taps the middle of a button a finger can reach; false when it is hidden, covered or not a button.
    bool press(engine::HeadlessPlatform& input, engine::GameObject* button);
    bool press(engine::HeadlessPlatform& input, std::string_view buttonName);
    void tap(engine::HeadlessPlatform& input, engine::Vec2 screenPosition, double timestamp);

private:
    void playBattle(engine::HeadlessPlatform& input);
    // A note on screen: how it has grown, and when the bot means to tap it.
    struct NoteWatch {
        float lastSize = 0.0f;
        double lastSeen = -1.0;
        float peak = 0.0f;
        float growthPerSecond = 0.0f;
        bool pastPeak = false;
        std::optional<double> perfectAt;
        bool skip = false;
        double timingError = 0.0;
        bool tapped = false;
    };
    // What the bot has decided to do with the current player turn.
    enum class Intent { None, Heal, Shield, Attack, EndTurn };

    void watchNotes(engine::HeadlessPlatform& input);
    void watchJudgements();
    void watchPanels();
    void playScreens(engine::HeadlessPlatform& input);
    void chooseMove(engine::HeadlessPlatform& input);
    void pickFromMenu(engine::HeadlessPlatform& input, engine::GameObject& menu);
    void levelUp(engine::HeadlessPlatform& input);
    void finishBattle();

    engine::GameObject* bestCard(engine::GameObject& menu, std::string_view cardPrefix, int count) const;
    engine::GameObject* healingItem(engine::GameObject& menu) const;
    bool enemyWarns() const;
    int currentTurn() const;

    bool ready(std::string_view panel, double wait) const;

    engine::Engine& engine_;
    Skill skill_;
    engine::Random random_;
    // The other scenes' bots, by scene name.
    std::map<std::string, std::unique_ptr<SceneBot>, std::less<>> sceneBots_;
    std::string scene_;
    double sceneSince_ = 0.0;

    std::map<engine::GameObject*, NoteWatch> notes_;
    // How big a note is at its perfect moment, learned from the first note seen to stop growing.
    float fullNoteSize_ = 0.0f;
    std::set<engine::GameObject*> judgementsShown_;
    // When each panel the bot reacts to came on screen.
    std::map<std::string, double, std::less<>> shownSince_;
    double nextPressAt_ = 0.0;
    int finger_ = 0;

    Intent intent_ = Intent::None;
    int itemTurn_ = -1;
    int statButton_ = 0;
    // The button that ends the battle has been pressed.
    bool leaving_ = false;
    BattleResult battle_;
    std::vector<BattleResult> results_;
    bool campaignCleared_ = false;
};

} // namespace game
