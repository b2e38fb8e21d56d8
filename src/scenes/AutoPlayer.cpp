#include "scenes/AutoPlayer.h"

#include "combat/MoveTemplates.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "scenes/SceneBot.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {

namespace {

// The battle screen's objects, by the names the scene gives them.
namespace screen {
constexpr std::string_view choicePanel = "Choice Panel";
constexpr std::string_view attackMenu = "Attack Menu";
constexpr std::string_view shieldMenu = "Shield Menu";
constexpr std::string_view spellMenu = "Spell Menu";
constexpr std::string_view itemMenu = "Item Menu";
constexpr std::string_view victoryWindow = "Victory Window";
constexpr std::string_view levelUpWindow = "Level Up Window";
constexpr std::string_view defeatWindow = "Defeat Window";
constexpr std::string_view retreatWindow = "Retreat Window";
constexpr std::array<std::string_view, 9> panels{choicePanel,   attackMenu,   shieldMenu,
                                                 spellMenu,     itemMenu,     victoryWindow,
                                                 levelUpWindow, defeatWindow, retreatWindow};
constexpr std::array<std::string_view, 4> statButtons{"Str Button", "Def Button", "Mag Button", "Res Button"};
constexpr std::array<std::string_view, 3> judgements{"Perfect Text", "Great Text", "Miss Text"};
} // namespace screen

// How a player of each skill plays: the spread of their timing around a note's perfect moment, how
// often a note slips past them, and how long they take to react to a new window or menu.
struct Profile {
    double timingSpread;
    float missChance;
    double reaction;
};

Profile profileOf(AutoPlayer::Skill skill) {
    switch (skill) {
    case AutoPlayer::Skill::Perfect:
        return {0.0, 0.0f, 0.3};
    case AutoPlayer::Skill::Good:
        return {0.2, 0.04f, 0.5};
    case AutoPlayer::Skill::Poor:
        return {0.45, 0.2f, 0.9};
    }
    return {};
}

// Long enough for the victory window's experience bar to have filled.
constexpr double kVictoryWait = 2.5;
// A player below this share of their hit points reaches for a potion.
constexpr float kLowHealth = 0.4f;

int parseInt(std::string_view text) {
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && (*begin == ' ' || *begin == '+'))
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// "45/100" as shown on a health bar.
std::pair<int, int> parseFraction(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return {0, 0};
    return {parseInt(text.substr(0, slash)), parseInt(text.substr(slash + 1))};
}

bool looksAffordable(const engine::GameObject& card) {
    const auto* widget = card.getComponent<engine::Widget>();
    return widget && widget->color.r > 0.75f && widget->color.g > 0.75f && widget->color.b > 0.75f;
}

} // namespace

std::optional<AutoPlayer::Skill> AutoPlayer::skillNamed(std::string_view name) {
    for (const Skill skill : {Skill::Perfect, Skill::Good, Skill::Poor})
        if (skillName(skill) == name)
            return skill;
    return std::nullopt;
}

std::string_view AutoPlayer::skillName(Skill skill) {
    switch (skill) {
    case Skill::Perfect:
        return "perfect";
    case Skill::Good:
        return "good";
    case Skill::Poor:
        return "poor";
    }
    return "";
}

std::string AutoPlayer::BattleResult::line() const {
    const std::string where = node ? std::to_string(node->first) + "-" + std::to_string(node->second) : "-";
    return std::string("battle: ") + (won ? "won" : "lost") + " node=" + where +
           " turns=" + std::to_string(turns) + " level=" + std::to_string(level) +
           " exp=" + std::to_string(exp);
}

AutoPlayer::AutoPlayer(engine::Engine& engine, Skill skill, uint64_t seed)
    : engine_(engine), skill_(skill), random_(seed) {
    sceneBots_.emplace("Title Screen", makeTitleBot());
    sceneBots_.emplace("Overworld", makeMapBot());
    sceneBots_.emplace("Cutscene", makeCutsceneBot());
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::act(engine::HeadlessPlatform& input) {
    if (engine_.activeSceneName() != scene_) {
        scene_ = engine_.activeSceneName();
        sceneSince_ = engine_.time().time();
    }
    if (scene_ == "CombatTest") {
        playBattle(input);
    } else if (const auto bot = sceneBots_.find(scene_); bot != sceneBots_.end()) {
        bot->second->act(*this, input);
    }
}

double AutoPlayer::reaction() const {
    return profileOf(skill_).reaction;
}

double AutoPlayer::secondsInScene() const {
    return engine_.time().time() - sceneSince_;
}

bool AutoPlayer::readyToPress() const {
    return engine_.time().time() >= nextPressAt_;
}

void AutoPlayer::playBattle(engine::HeadlessPlatform& input) {
    watchJudgements();
    watchPanels();
    watchNotes(input);
    playScreens(input);
}

// ---- notes ----

void AutoPlayer::watchNotes(engine::HeadlessPlatform& input) {
    const double now = engine_.time().time();
    // The coming frame is taken to last as long as the last one.
    const double lastFrame = engine_.time().deltaTime();
    const double frame = lastFrame > 0.0 ? lastFrame : 1.0 / 60.0;
    const Profile profile = profileOf(skill_);

    std::map<engine::GameObject*, NoteWatch> seen;
    for (engine::GameObject* note : engine_.findAllWithTag(NoteGenerator::kNoteTag)) {
        const auto* handler = note->getComponent<NoteHandler>();
        if (!handler || !handler->noteGO)
            continue;
        const float size = handler->noteGO->localScale().x;
        const auto known = notes_.find(note);
        NoteWatch w = known != notes_.end() ? known->second : NoteWatch{};
        if (w.lastSeen < 0.0) {
            // A new note: how this player will meet it is settled once.
            w.skip = random_.value() < profile.missChance;
            w.timingError = profile.timingSpread > 0.0
                                ? random_.range(static_cast<float>(-profile.timingSpread),
                                                static_cast<float>(profile.timingSpread))
                                : 0.0;
        } else if (now > w.lastSeen) {
            if (size > w.lastSize) {
                w.growthPerSecond = static_cast<float>((size - w.lastSize) / (now - w.lastSeen));
            } else if (!w.pastPeak) {
                // It stopped growing: this is what a note looks like at its perfect moment.
                w.pastPeak = true;
                fullNoteSize_ = std::max(fullNoteSize_, w.peak);
            }
        }
        w.peak = std::max(w.peak, size);
        w.lastSize = size;
        w.lastSeen = now;

        // The perfect moment, from how far the note still has to grow and how fast it grows; a note
        // seen to stop growing before its full size was known had its moment just now.
        if (!w.pastPeak && fullNoteSize_ > 0.0f && w.growthPerSecond > 0.0f)
            w.perfectAt = now + std::max(0.0f, fullNoteSize_ - size) / w.growthPerSecond;
        else if (w.pastPeak && !w.perfectAt)
            w.perfectAt = now;
        if (!w.skip && !w.tapped && w.perfectAt) {
            const double at = *w.perfectAt + w.timingError;
            if (at <= now + frame) {
                tap(input, engine_.camera().worldToScreen(note->worldPosition()), std::max(at, now));
                w.tapped = true;
            }
        }
        seen[note] = w;
    }
    notes_ = std::move(seen);
}

void AutoPlayer::watchJudgements() {
    std::set<engine::GameObject*> now;
    for (size_t kind = 0; kind < screen::judgements.size(); ++kind)
        for (engine::GameObject* label : engine_.findAllWithTag(screen::judgements[kind])) {
            now.insert(label);
            if (judgementsShown_.contains(label))
                continue;
            int& count = kind == 0 ? battle_.perfect : kind == 1 ? battle_.great : battle_.miss;
            ++count;
        }
    judgementsShown_ = std::move(now);
}

// ---- windows and menus ----

void AutoPlayer::watchPanels() {
    for (std::string_view panel : screen::panels) {
        const auto it = shownSince_.find(panel);
        if (!shown(panel)) {
            if (it != shownSince_.end())
                shownSince_.erase(it);
        } else if (it == shownSince_.end()) {
            shownSince_.emplace(std::string(panel), engine_.time().time());
        }
    }
}

void AutoPlayer::playScreens(engine::HeadlessPlatform& input) {
    const double reaction = profileOf(skill_).reaction;

    if (shown(screen::levelUpWindow)) {
        if (ready(screen::levelUpWindow, reaction))
            levelUp(input);
        return;
    }
    // A window that comes back is answered again, as a player would.
    if (shown(screen::victoryWindow)) {
        if (ready(screen::victoryWindow, kVictoryWait)) {
            battle_.won = true;
            battle_.turns = parseInt(textOf(shownChild(shown(screen::victoryWindow), "Turns")));
            leaving_ = press(input, "Victory Continue");
        }
        return;
    }
    if (shown(screen::defeatWindow)) {
        if (ready(screen::defeatWindow, reaction)) {
            battle_.won = false;
            battle_.turns = currentTurn();
            leaving_ = press(input, "Defeat Quit");
        }
        return;
    }
    if (leaving_) {
        // The last button closed every window: the battle is over, its rewards given or taken back.
        finishBattle();
        return;
    }
    if (shown(screen::retreatWindow)) {
        if (ready(screen::retreatWindow, reaction))
            press(input, "Retreat Back");
        return;
    }
    if (shown(screen::choicePanel)) {
        if (ready(screen::choicePanel, reaction))
            chooseMove(input);
        return;
    }
    for (std::string_view menu :
         {screen::attackMenu, screen::shieldMenu, screen::spellMenu, screen::itemMenu})
        if (engine::GameObject* panel = shown(menu)) {
            if (ready(menu, reaction))
                pickFromMenu(input, *panel);
            return;
        }
}

void AutoPlayer::chooseMove(engine::HeadlessPlatform& input) {
    const auto [hp, maxHp] = parseFraction(textOf(shownChild(shown("Player Panel"), "HP Text")));
    if (maxHp > 0 && static_cast<float>(hp) < kLowHealth * static_cast<float>(maxHp) &&
        itemTurn_ != currentTurn()) {
        intent_ = Intent::Heal;
        press(input, "Item Button");
    } else if (enemyWarns() && parseInt(textOf(shownChild(shown("Player Panel"), "Shield Text"))) <= 0) {
        // A strong attack is announced and nothing stands in its way yet.
        intent_ = Intent::Shield;
        press(input, "Shield Button");
    } else {
        intent_ = Intent::Attack;
        press(input, "Attack Button");
    }
}

void AutoPlayer::pickFromMenu(engine::HeadlessPlatform& input, engine::GameObject& menu) {
    const std::string_view name = menu.name();
    switch (intent_) {
    case Intent::Heal:
        if (name != screen::itemMenu) {
            press(input, "Item Tab");
        } else if (engine::GameObject* item = healingItem(menu)) {
            if (press(input, item))
                itemTurn_ = currentTurn();
        } else {
            // Nothing left that heals: fight on.
            itemTurn_ = currentTurn();
            intent_ = Intent::Attack;
            press(input, "Attack Tab");
        }
        return;
    case Intent::Shield:
        if (name != screen::shieldMenu) {
            press(input, "Shield Tab");
        } else if (engine::GameObject* card = bestCard(menu, "Shield ", 3)) {
            press(input, card);
        } else {
            intent_ = Intent::Attack;
            press(input, "Attack Tab");
        }
        return;
    case Intent::Attack:
        if (name != screen::attackMenu) {
            press(input, "Attack Tab");
        } else if (engine::GameObject* card = bestCard(menu, "Attack ", 3)) {
            press(input, card);
        } else {
            // Not even the cheapest attack is affordable: end the turn and gather mana.
            intent_ = Intent::EndTurn;
            press(input, "Back Button");
        }
        return;
    case Intent::EndTurn:
    case Intent::None:
        press(input, "Back Button");
        return;
    }
}

void AutoPlayer::levelUp(engine::HeadlessPlatform& input) {
    if (press(input, "Level Up Continue"))
        return;
    // Points are spent round the four stats, so a stat at its cap never holds the window up.
    press(input, screen::statButtons[static_cast<size_t>(statButton_)]);
    statButton_ = (statButton_ + 1) % static_cast<int>(screen::statButtons.size());
}

void AutoPlayer::finishBattle() {
    const ProcessState& state = processState(engine_);
    if (const auto& player = state.tempData.tempPlayerData) {
        battle_.level = player->level;
        battle_.exp = player->currentExp;
    }
    // The map has been shown: the battle was one of its nodes.
    const LevelManagerValues& map = state.levelManager;
    if (map.SavedGameLevelData && !map.SavedGameLevelData->empty()) {
        battle_.node = {map.currentLevelId, map.currentNodeId};
        const GameLevel& last = map.SavedGameLevelData->back();
        const bool finalNode = map.currentLevelId == static_cast<int>(map.SavedGameLevelData->size()) - 1 &&
                               map.currentNodeId == static_cast<int>(last.levelNodes.size()) - 1;
        campaignCleared_ = campaignCleared_ || (battle_.won && finalNode);
    }
    results_.push_back(battle_);
    if (onBattleEnd)
        onBattleEnd(battle_);
    battle_ = {};
    leaving_ = false;
    intent_ = Intent::None;
    itemTurn_ = -1;
}

// The affordable card with the greatest power shown on it.
engine::GameObject* AutoPlayer::bestCard(engine::GameObject& menu, std::string_view cardPrefix,
                                         int count) const {
    engine::GameObject* best = nullptr;
    int bestPower = -1;
    for (int i = 1; i <= count; ++i) {
        engine::GameObject* card = shownChild(&menu, std::string(cardPrefix) + std::to_string(i));
        if (!card || !shownChild(card, "Name") || !looksAffordable(*card))
            continue;
        const int power = parseInt(textOf(shownChild(card, "Power")));
        if (power > bestPower) {
            best = card;
            bestPower = power;
        }
    }
    return best;
}

// An item on the menu that restores hit points and has some left, as its name tells a player who has
// read its description.
engine::GameObject* AutoPlayer::healingItem(engine::GameObject& menu) const {
    for (int i = 1; i <= 4; ++i) {
        engine::GameObject* card = shownChild(&menu, "Item " + std::to_string(i));
        const std::string name = textOf(shownChild(card, "Name"));
        if (name.empty() || parseInt(textOf(shownChild(card, "Count"))) <= 0)
            continue;
        const MoveTemplate* item = moveTemplates(engine_).find(MoveTemplates::itemFolder, name);
        if (item && item->item && item->item->itemStats.itemType == ItemType::HPHEAL)
            return card;
    }
    return nullptr;
}

bool AutoPlayer::enemyWarns() const {
    return !textOf(shownChild(shown("Enemy Panel"), "Warning")).empty();
}

int AutoPlayer::currentTurn() const {
    return parseInt(textOf(shownChild(shown("Turn Counter"), "Value")));
}

// ---- looking and tapping ----

engine::GameObject* AutoPlayer::shown(std::string_view name) const {
    engine::GameObject* object = engine_.find(name);
    return object && object->activeInHierarchy() ? object : nullptr;
}

engine::GameObject* AutoPlayer::shownChild(engine::GameObject* parent, std::string_view name) {
    if (!parent)
        return nullptr;
    engine::GameObject* child = parent->findChild(name);
    return child && child->activeInHierarchy() ? child : nullptr;
}

std::string AutoPlayer::textOf(engine::GameObject* object) {
    const auto* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

bool AutoPlayer::ready(std::string_view panel, double wait) const {
    const auto it = shownSince_.find(panel);
    const double now = engine_.time().time();
    return it != shownSince_.end() && now - it->second >= wait && now >= nextPressAt_;
}

bool AutoPlayer::press(engine::HeadlessPlatform& input, engine::GameObject* button) {
    if (!button || !button->getComponent<engine::Button>())
        return false;
    const auto* widget = button->getComponent<engine::Widget>();
    if (!widget)
        return false;
    const engine::Widget::Rect r = widget->rect();
    const engine::Vec2 screenPoint = engine_.camera().canvasToScreen((r.min + r.max) * 0.5f);
    // Only what a finger can reach: a button under another widget is not pressed.
    if (engine_.pressTarget(screenPoint) != button)
        return false;
    const double now = engine_.time().time();
    tap(input, screenPoint, now);
    nextPressAt_ = now + profileOf(skill_).reaction;
    return true;
}

bool AutoPlayer::press(engine::HeadlessPlatform& input, std::string_view buttonName) {
    return press(input, shown(buttonName));
}

void AutoPlayer::tap(engine::HeadlessPlatform& input, engine::Vec2 screenPosition, double timestamp) {
    // Two fingers in turn, so a tap never lands on a finger still lifting from the last one.
    input.queueTap(screenPosition, timestamp, finger_);
    finger_ = 1 - finger_;
}

} // namespace game
