/*
 * Turns the campaign content into the map scene: an overview with a badge per level, a hidden map
 * per level with its nodes and dotted path, the controls that stay on screen, and a front canvas
 * for the node panel and the loadout. buildOverworld loads the content and hands it to a Builder,
 * whose steps pass objects on through the shared Scene record, so their order matters. A tap goes
 * from a badge to its LevelSelector or from a node to its WorldNodeHandler, and both point to the
 * one LevelManager. MapBot finds its way by object names given here, so they are more than labels.
 */
#include "scenes/OverworldScene.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "rhythm/SoundManagerScript.h"
#include "scenes/LoadoutPanel.h"
#include "scenes/PlaceholderScreen.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/ScreenFade.h"
#include "scenes/UiBuilder.h"
#include "world/CampaignContent.h"
#include "world/CutsceneContent.h"
#include "world/InventoryUIManager.h"
#include "world/LevelManager.h"
#include "world/LevelSelector.h"
#include "world/LightCycleHandler.h"
#include "world/MapPath.h"
#include "world/OverworldSongManager.h"
#include "world/ProcessState.h"
#include "world/WorldNodeHandler.h"

#include <cmath>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vec2;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCream{1.0f, 0.95f, 0.82f, 1.0f};
constexpr Color kGold{1.0f, 0.78f, 0.3f, 1.0f};
constexpr Color kInk{0.05f, 0.04f, 0.12f, 0.9f};
constexpr Color kPlate{0.2f, 0.22f, 0.45f, 1.0f};
constexpr Color kLocked{0.42f, 0.42f, 0.48f, 1.0f};
constexpr Color kPathOpen{1.0f, 0.93f, 0.7f, 0.95f};
constexpr Color kPathShut{0.1f, 0.1f, 0.16f, 0.55f};

// Marker and name plate are placed from the node sizes: half the size plus 70 above the centre,
// and half plus 26 below it.
constexpr float kNodeSize = 180.0f;
constexpr float kBossSize = 230.0f;
constexpr float kBadgeSize = 280.0f;

// Returns the text it was given, so a call can wrap ui_.text and still set bold on the result.
Text& outlined(Text& text, float distance = 4.0f) {
    text.outlineColor = kInk;
    text.outlineDistance = {distance, distance};
    return text;
}

// Everything the map's components are wired to, filled in while the scene is built.
struct Scene {
    // Set by buildGameManagers. The node panel, the badges and the nodes are wired to it, so that
    // step comes before theirs.
    game::LevelManager* levels = nullptr;
    GameObject* canvas = nullptr;
    GameObject* front = nullptr;
    // Set by buildFrontCanvas and handed to each level's selector, so the front canvas is built
    // before the level maps.
    GameObject* worldName = nullptr;
};

class Builder {
public:
    Builder(engine::Engine& engine, const game::Campaign& campaign)
        : engine_(engine), ui_(engine), campaign_(campaign) {}

    void build();

private:
    void buildGameManagers();
    void buildOverview();
    void buildLevelMap(const game::CampaignLevel& level, int levelId);
    void buildPath(GameObject& map, const game::CampaignLevel& level, const game::GameLevel& nodes);
    GameObject& buildNode(GameObject& map, const game::CampaignLevel& level, const game::CampaignNode& node,
                          int number);
    GameObject& destinationMarker(GameObject& parent, Vec2 position, float size);
    void buildHud();
    void buildFrontCanvas();
    void buildNodePanel(GameObject& front);
    engine::Button& textButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                               const std::string& label, Color colour, std::function<void()> onClick);
    std::shared_ptr<const game::CutsceneSequence> cutscene(const std::string& name);

    engine::Engine& engine_;
    UiBuilder ui_;
    // Refers to content held by buildOverworld, so it is for use during the build only; a listener
    // must not reach for it later.
    const game::Campaign& campaign_;
    Scene s_;
    std::vector<game::LevelSelector*> selectors_;
};

// Runs the steps in the order their results are needed: canvases, managers, front canvas,
// overview, level maps, then the controls and the fade. Children added later lie in front, so the
// order also decides what covers what.
void Builder::build() {
    game::MusicManagerSettings music;
    music.currentSong = campaign_.overviewSong;
    music.musicTrigger = true;
    game::buildMusicManager(engine_, music);

    s_.canvas = &engine_.createObject("Canvas");
    s_.canvas->addComponent<engine::Canvas>();
    s_.front = &engine_.createObject("FrontCanvas");
    s_.front->addComponent<engine::Canvas>().sortingOrder = 100;

    buildGameManagers();
    buildFrontCanvas();
    // Must add the first child of the canvas, because buildLevelMap fetches the overview as
    // child(0).
    buildOverview();
    for (size_t i = 0; i < campaign_.levels.size(); ++i)
        buildLevelMap(campaign_.levels[i], static_cast<int>(i));
    // Comes after the maps, so that the sky's tint, the glow and the loadout button lie in front
    // of them.
    buildHud();
    // Comes last on the front canvas, since the fade has to cover the loadout screen that buildHud
    // puts there.
    buildScreenFade(engine_, *engine_.find("Game Managers"), *s_.front, campaign_.transitionTime);
}

// An empty name means there is no cutscene and gives null without a load. buildNode derives its
// flags from that null.
std::shared_ptr<const game::CutsceneSequence> Builder::cutscene(const std::string& name) {
    return name.empty() ? nullptr : game::CutsceneContent::load(engine_, name);
}

// Adds the caption as the button's child 0, which buildNodePanel counts on, and under the name
// MapBot reads. The font is 42 percent of the height, up to 56: a height of 130 gives 54.6, while
// 150 would give 63 and is capped.
engine::Button& Builder::textButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                                    const std::string& label, Color colour, std::function<void()> onClick) {
    engine::Button& button = ui_.button(name, parent, position, size, "Button", colour, std::move(onClick));
    outlined(ui_.text("Caption", &button.gameObject(), {0.0f, 4.0f}, {size.x - 30.0f, size.y - 30.0f}, label,
                      std::min(56.0f, size.y * 0.42f), kWhite),
             3.0f)
        .bold = true;
    return button;
}

// ---- managers: progress, song memory, sounds, the day and night cycle ----

void Builder::buildGameManagers() {
    // build() and buildHud() look this object up by its name, so a new name has to be changed
    // there too.
    GameObject& managers = ui_.node("Game Managers", nullptr);
    s_.levels = &ui_.node("Level Manager", &managers).addComponent<game::LevelManager>();
    s_.levels->startingDestinationLevelIndex = campaign_.startingDestination;
    ui_.node("Song Manager", &managers).addComponent<game::OverworldSongManager>();
    game::buildSoundManager(engine_, &managers);
}

// ---- the world overview ----

void Builder::buildOverview() {
    GameObject& overview = ui_.node("Overview", s_.canvas);
    ui_.sprite("Background", &overview, {}, {1080.0f, 1920.0f}, campaign_.overviewBackground, kWhite);
    // On a plate of its own, so it reads over snow and sand alike.
    GameObject& hint =
        ui_.sprite("Hint", &overview, {0.0f, 712.0f}, {440.0f, 60.0f}, "Pill", kPlate).gameObject();
    outlined(ui_.text("Text", &hint, {0.0f, 2.0f}, {420.0f, 48.0f}, "Tap a region", 40.0f, kCream), 3.0f);
}

// Makes an animated pin that starts hidden. MapBot picks its target by looking for a button with a
// shown marker of this name, so the parent must be the button the pin points at.
GameObject& Builder::destinationMarker(GameObject& parent, Vec2 position, float size) {
    GameObject& marker = ui_.node("Destination Marker", &parent, position);
    ui_.sprite("Pin", &marker, {}, {size * 0.75f, size}, "MapMarker", kWhite);
    marker.addComponent<engine::Animator>().setController(
        engine::AnimatorController::load(engine_.resources(), engine_.log(), "Animations/MapMarker"));
    marker.setActive(false);
    return marker;
}

// ---- one level's map ----

void Builder::buildLevelMap(const game::CampaignLevel& level, int levelId) {
    GameObject& overview = *s_.canvas->child(0);
    // The level on the overview: its badge opens the map.
    engine::Button& badge = ui_.button(level.levelName, &overview, level.overviewPosition,
                                       {kBadgeSize, kBadgeSize}, level.overviewBadge, kWhite, nullptr);
    GameObject& plate =
        ui_.sprite("Name Plate", &badge.gameObject(), {0.0f, -175.0f}, {500.0f, 84.0f}, "Pill", kPlate)
            .gameObject();
    outlined(ui_.text("Name", &plate, {0.0f, 2.0f}, {460.0f, 64.0f}, level.levelName, 42.0f, kCream), 3.0f)
        .bold = true;
    // One entry is added per level here and one to GameLevels below, both in campaign order, so
    // the same index, levelId, fits both lists.
    s_.levels->LevelDestinationIndicator.push_back(
        &destinationMarker(badge.gameObject(), {0.0f, 200.0f}, 130.0f));

    GameObject& map = ui_.node(level.levelName + " Map", s_.canvas);
    // The map covers the overview: a tap on its ground goes no further.
    ui_.sprite("Background", &map, {}, {1080.0f, 1920.0f}, level.mapBackground, kWhite).raycastTarget = true;
    // Created before the nodes so that the dots lie behind the node pictures, although it is
    // filled only once the nodes exist.
    GameObject& path = ui_.node("Path", &map);
    GameObject& nodes = ui_.node("Nodes", &map);

    game::GameLevel gameLevel{level.levelName, {}};
    for (size_t j = 0; j < level.nodes.size(); ++j) {
        const game::CampaignNode& authored = level.nodes[j];
        // Numbers start at 1 and count boss nodes too: a boss in third place shows no number, but
        // the node after it still reads 4.
        GameObject& node = buildNode(nodes, level, authored, static_cast<int>(j) + 1);
        // The node's handler gets the same authored unlocked value in buildNode, so the record and
        // the handler start out in agreement.
        gameLevel.levelNodes.push_back(
            std::make_shared<game::LevelNodeData>(game::LevelNodeData{&node, authored.unlocked}));
    }
    // Needs the finished nodes, because each stretch takes the WorldNodeHandler of the node it
    // leads to.
    buildPath(path, level, gameLevel);

    engine::Sprite& title =
        ui_.sprite("Title Plate", &map, {60.0f, 850.0f}, {820.0f, 150.0f}, "Banner", kPlate);
    outlined(ui_.text("Title", &title.gameObject(), {0.0f, 4.0f}, {740.0f, 100.0f}, level.levelName, 64.0f,
                      kCream),
             4.0f)
        .bold = true;

    // The badge was made without a listener because this component did not exist yet. The badge
    // and the map's Back button both refer to this one selector, which knows the map, its index
    // and its song.
    auto& selector = badge.gameObject().addComponent<game::LevelSelector>();
    selector.levelToSelect = &map;
    selector.levelIdToSelect = levelId;
    selector.levelSongId = level.mapSong;
    selector.worldNameIndicator = s_.worldName;
    selector.levelManager = s_.levels;
    badge.addListener([&selector] { selector.HandleLevelSelect(); });
    textButton("Back Button", &map, {-410.0f, 850.0f}, {190.0f, 130.0f}, "Back", kPlate,
               [&selector] { selector.HandleBackButton(); });
    // Beside the loadout, under the thumb: what the numbered nodes are for.
    GameObject& hint =
        ui_.sprite("Hint", &map, {-170.0f, -860.0f}, {500.0f, 60.0f}, "Pill", kPlate).gameObject();
    outlined(ui_.text("Text", &hint, {0.0f, 2.0f}, {480.0f, 48.0f}, "Tap a node to travel", 38.0f, kCream),
             3.0f);
    selectors_.push_back(&selector);

    // Moved only after buildPath has read it. The path keeps pointers to the handlers, not into
    // this record, so the move leaves them valid.
    s_.levels->GameLevels.push_back(std::move(gameLevel));
    // Each map starts hidden, which leaves the overview showing at first.
    map.setActive(false);
}

// Dots from node to node along a gentle curve; the stretch to an open node is lit.
void Builder::buildPath(GameObject& pathObject, const game::CampaignLevel& level,
                        const game::GameLevel& nodes) {
    auto& path = pathObject.addComponent<game::MapPath>();
    path.openColour = kPathOpen;
    path.lockedColour = kPathShut;
    // Stretch j joins node j - 1 to node j, so a level with one node or none gets no path.
    for (size_t j = 1; j < level.nodes.size(); ++j) {
        const Vec2 a = level.nodes[j - 1].position;
        const Vec2 b = level.nodes[j].position;
        // The way from a to b turned by a quarter and cut to 18 percent of its length: from (0, 0)
        // to (0, 460) it is (-82.8, 0).
        const Vec2 bend{(a.y - b.y) * 0.18f, (b.x - a.x) * 0.18f};
        // One step per 46 units, but at least 3. The loop below skips both ends, where the nodes
        // stand, so a distance of 460 gives 10 steps and 9 dots, and the minimum gives 2 dots.
        const int dots = std::max(3, static_cast<int>(Vec2::distance(a, b) / 46.0f));
        game::MapPath::Stretch& stretch = path.stretches.emplace_back();
        stretch.to = nodes.levelNodes[j]->node->getComponent<game::WorldNodeHandler>();
        for (int d = 1; d < dots; ++d) {
            const float t = static_cast<float>(d) / static_cast<float>(dots);
            // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the curve meets both
            // nodes and bulges most halfway. In the example above, the dot at t = 0.5 lies at
            // (-82.8, 230).
            const Vec2 p = Vec2::lerp(a, b, t) + bend * (4.0f * t * (1.0f - t));
            stretch.dots.push_back(&ui_.sprite("Dot", &pathObject, p, {22.0f, 22.0f}, "circle", kPathShut));
        }
    }
}

GameObject& Builder::buildNode(GameObject& parent, const game::CampaignLevel& level,
                               const game::CampaignNode& authored, int number) {
    const float size = authored.bossBattle ? kBossSize : kNodeSize;
    const std::string picture = authored.bossBattle ? level.bossNodeSprite : level.nodeSprite;
    engine::Button& button =
        ui_.button(authored.name, &parent, authored.position, {size, size}, picture, kWhite, nullptr);
    GameObject& node = button.gameObject();
    // Its centre is 160 above that of an ordinary node and 185 above that of a boss.
    destinationMarker(node, {0.0f, size * 0.5f + 70.0f}, 120.0f);
    // Stays null for a boss node, so its handler gets a null openMark.
    GameObject* numberLabel = nullptr;
    if (!authored.bossBattle) {
        Text& label = outlined(
            ui_.text("Number", &node, {0.0f, 0.0f}, {120.0f, 90.0f}, std::to_string(number), 64.0f, kCream));
        label.bold = true;
        numberLabel = &label.gameObject();
    }
    GameObject& plate =
        ui_.sprite("Name Plate", &node, {0.0f, -size * 0.5f - 26.0f}, {330.0f, 64.0f}, "Pill", kPlate)
            .gameObject();
    outlined(ui_.text("Name", &plate, {0.0f, 2.0f}, {310.0f, 48.0f}, authored.name, 34.0f, kCream), 3.0f);

    auto& handler = node.addComponent<game::WorldNodeHandler>();
    handler.battleSongId = authored.battleSongId;
    handler.enemyEncounteredList = authored.enemies;
    handler.playSongInstantly = authored.playSongInstantly;
    handler.unlocked = authored.unlocked;
    handler.bossBattle = authored.bossBattle;
    handler.cutsceneToLoad = cutscene(authored.cutsceneBefore);
    // Taken from the loaded result and not from the authored name, so the flag is never set while
    // the pointer is null. The flag for the cutscene after the battle follows the same rule.
    handler.startCutscene = handler.cutsceneToLoad != nullptr;
    handler.postBattleCutscene = cutscene(authored.cutsceneAfter);
    handler.loadCutsceneAfter = handler.postBattleCutscene != nullptr;
    handler.cutsceneBG = authored.cutsceneBackground;
    // The locked counterpart of the picture chosen at the top; both choices turn on bossBattle and
    // have to stay in step.
    handler.lockedNodeSprite = authored.bossBattle ? level.lockedBossNodeSprite : level.lockedNodeSprite;
    handler.backgroundImage = level.battleBackground;
    handler.lightingColours = {level.lighting1, level.lighting2};
    handler.levelManager = s_.levels;
    handler.picture = node.getComponent<engine::Sprite>();
    handler.openMark = numberLabel;
    // Added here because the handler did not exist when the button was made. The capture refers to
    // the component on the node, not to a local, so it holds after this method returns.
    button.addListener([&handler] { handler.HandleNodeSelect(); });
    return node;
}

// ---- always on screen: the sky's colour and light, the loadout ----

void Builder::buildHud() {
    // Starts in the day colour; the light cycle below gets pointers to this sprite and to the
    // sunlight object.
    engine::Sprite& sky =
        ui_.sprite("Sky Filter", s_.canvas, {}, {1080.0f, 1920.0f}, "rect", campaign_.dayNight.dayColour);
    GameObject& sunlight = ui_.node("Sunlight", s_.canvas, {0.0f, 700.0f});
    ui_.sprite("Glow", &sunlight, {}, {1300.0f, 1300.0f}, "Glow", {1.0f, 0.92f, 0.7f, 0.22f});

    auto& cycle =
        ui_.node("Light Cycle", engine_.find("Game Managers")).addComponent<game::LightCycleHandler>();
    const game::DayNightLook& look = campaign_.dayNight;
    cycle.dayColour = look.dayColour;
    cycle.duskColour = look.duskColour;
    cycle.nightColour = look.nightColour;
    cycle.dawnColour = look.dawnColour;
    cycle.dayNightCycleDuration = look.dayNightCycleDuration;
    cycle.skyFilter = &sky;
    cycle.lighting = &sunlight;

    // The loadout screen covers the map, its node panel and its name; only the fade goes over it.
    engine::Button& loadoutButton = textButton("Loadout Button", s_.canvas, {330.0f, -850.0f},
                                               {340.0f, 140.0f}, "Loadout", kGold, nullptr);
    GameObject& loadoutPanel = ui_.node("Loadout Panel", s_.front);
    // This call also sets up the carried state from the named template, so that happens while the
    // map is built and not when the screen is first opened.
    game::InventoryUIManager& loadout = buildLoadoutPanel(engine_, loadoutPanel, "Player");
    // The listener outlives the Builder, so it takes the engine's address and not the member.
    engine::Engine* e = &engine_;
    // Added after the panel is built, because the manager it opens is what buildLoadoutPanel
    // returns.
    loadoutButton.addListener([e, &loadout] {
        game::SoundManagerScript::PlayButtonSound(*e, 1);
        loadout.InventoryButton();
    });
}

// ---- the front: the node panel and the world's name over everything ----

void Builder::buildFrontCanvas() {
    buildNodePanel(*s_.front);
    engine::Sprite& banner = ui_.sprite("World Name", s_.front, {0.0f, 830.0f}, {960.0f, 190.0f}, "Banner",
                                        {0.35f, 0.2f, 0.55f, 1.0f});
    s_.worldName = &banner.gameObject();
    outlined(
        ui_.text("Title", s_.worldName, {0.0f, 6.0f}, {900.0f, 120.0f}, campaign_.worldTitle, 84.0f, kCream),
        5.0f)
        .bold = true;
}

// Children by index: 0 the backdrop (shade, frame, portrait), 1 enemy name, 2 level, 3 confirm (child 0 its
// caption), 4 close.
void Builder::buildNodePanel(GameObject& front) {
    // This is the LevelManager's own record, filled in place, so the manager must already exist.
    game::NodePanel& panel = s_.levels->nodePanel;
    // The root sits 380 below the centre, and the shade inside it is raised by the same 380 to
    // cover the whole screen. If one moves, the other must follow.
    GameObject& root = ui_.node("Node Panel", &front, {0.0f, -380.0f});
    panel.panel = &root;
    // The three listeners below copy this pointer; capturing the Builder instead would leave them
    // with an object that is gone once the scene is built.
    game::LevelManager* levels = s_.levels;

    GameObject& backdrop = ui_.node("Backdrop", &root);
    // Tapping beside the panel closes it, as on any phone.
    ui_.button("Shade", &backdrop, {0.0f, 380.0f}, {1080.0f, 1920.0f}, "rect", {0.0f, 0.0f, 0.05f, 0.45f},
               [levels] { levels->CloseNodeConfirmation(); });
    ui_.sprite("Frame", &backdrop, {}, {920.0f, 760.0f}, "Window", kPlate);
    // Being 250 wide behind a portrait of 230, it shows as a rim of 10 around it.
    ui_.sprite("Portrait Ring", &backdrop, {0.0f, 200.0f}, {250.0f, 250.0f}, "circle",
               {0.08f, 0.08f, 0.2f, 0.9f});
    panel.portrait = &ui_.sprite("Portrait", &backdrop, {0.0f, 200.0f}, {230.0f, 230.0f}, "", kWhite);

    panel.enemyName =
        &outlined(ui_.text("Enemy Name", &root, {0.0f, 30.0f}, {820.0f, 80.0f}, "", 60.0f, kCream));
    panel.enemyName->bold = true;
    panel.levelText =
        &outlined(ui_.text("Level Text", &root, {0.0f, -55.0f}, {820.0f, 64.0f}, "", 46.0f, kWhite));
    // MapBot takes the caption Enter as the sign of an open node and presses this button; with any
    // other text it presses Close Button.
    engine::Button& confirm = textButton("Confirm Button", &root, {0.0f, -210.0f}, {520.0f, 150.0f}, "Enter",
                                         kGold, [levels] { levels->SelectLevelNode(); });
    panel.confirmCaption = confirm.gameObject().child(0)->getComponent<Text>();
    panel.confirmPlate = confirm.gameObject().getComponent<engine::Sprite>();
    panel.openColour = kGold;
    panel.lockedColour = kLocked;
    textButton("Close Button", &root, {350.0f, 300.0f}, {130.0f, 130.0f}, "X", {0.85f, 0.25f, 0.3f, 1.0f},
               [levels] { levels->CloseNodeConfirmation(); });
    // Hides the shade together with the panel, so the map is not dimmed at the start.
    root.setActive(false);
}

} // namespace

void buildOverworld(engine::Engine& engine) {
    const auto campaign = game::CampaignContent::load(engine);
    if (!campaign) {
        // Without its content the map cannot be laid out: say so and offer the way back.
        buildPlaceholderScreen(engine, {"The map is missing", "Its content could not be read", "Title Button",
                                        "Title", [](engine::Engine& e) { e.loadScene("Title Screen"); }});
        // Leaves before any part of the map is made, so the Builder can count on having its
        // content.
        return;
    }
    // The Builder is a temporary that ends with this statement. The listeners it leaves behind
    // hold the engine or components of the scene, never the Builder, and new ones must do the
    // same.
    Builder(engine, *campaign).build();
}

} // namespace scenes
