/*
 * Handles one node of the map: selecting it fills the shared panel, and clicking it runs the
 * transition that leaves the map. The transition is a coroutine that records the chosen node,
 * starts the fade, fills in the battle's values, waits, settles the song and loads the cutscene or
 * the battle. The encounter is handed over through the process state, so its values are written
 * before loadSceneAsync is called.
 */
#include "world/WorldNodeHandler.h"

#include "combat/UnitContent.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/SoundManagerScript.h"
#include "world/CutsceneSequence.h"
#include "world/LevelManager.h"

namespace game {

namespace {

// A dark figure, for what the player has not met yet.
constexpr const char* kUnknownPortrait = "PortraitUnknown";

void show(engine::Text* text, std::string value) {
    if (text)
        text->text = std::move(value);
}

} // namespace

void WorldNodeHandler::onStart() {
    songManager = MusicManagerScript::find(engine(), "WorldNodeHandler");
    if (!unlocked && picture)
        picture->image = lockedNodeSprite;
    if (!unlocked && openMark)
        openMark->setActive(false);
}

std::string WorldNodeHandler::levelLine(int enemyLevel, bool boss) {
    return "Lv. " + std::to_string(enemyLevel) + (boss ? kBossMark : "");
}

void WorldNodeHandler::HandleNodeSelect() {
    if (!levelManager)
        return;
    levelManager->currentSelectedNode = &gameObject();
    const NodePanel& panel = levelManager->nodePanel;
    if (unlocked && !enemyEncounteredList.empty()) {
        const EnemyStatModifier& shownEnemy = enemyEncounteredList.back();
        // When the enemy's content cannot be had, the panel still opens, with the template's name
        // and the dark portrait.
        const auto content = UnitContent::loadEnemy(engine(), shownEnemy.enemyTemplate);
        show(panel.enemyName, content ? content->enemy.enemyName : shownEnemy.enemyTemplate);
        if (panel.portrait)
            panel.portrait->image = content ? content->figure.portrait() : kUnknownPortrait;
        show(panel.levelText, levelLine(shownEnemy.enemyLevel, bossBattle));
        show(panel.confirmCaption, "Enter");
        prefetchBattleSongs();
    } else {
        show(panel.enemyName, "Unknown");
        if (panel.portrait)
            panel.portrait->image = kUnknownPortrait;
        show(panel.levelText, "Lv. ???");
        show(panel.confirmCaption, "Locked");
    }
    if (panel.confirmPlate)
        panel.confirmPlate->color = unlocked ? panel.openColour : panel.lockedColour;
    if (panel.panel)
        panel.panel->setActive(true);
}

void WorldNodeHandler::HandleNodeClick() {
    ProcessState& state = processState(engine());
    // triggerInteraction is shared by all nodes, so while one transition runs a click on another
    // node is refused too.
    if (!unlocked || !state.worldNodeHandler.triggerInteraction)
        return;
    startRoutine(NodeTransition());
}

void WorldNodeHandler::prefetchBattleSongs() {
    // On their way while the player reads the panel: the song the battle opens with, its own, and the
    // one its cutscene starts with.
    if (!songManager)
        return;
    songManager->prefetch(kPreludeSong);
    songManager->prefetch(battleSongId);
    // The same test as in NodeTransition, so the song fetched early is the one it will switch to.
    if (startCutscene && cutsceneToLoad && !cutsceneToLoad->dialogueList.empty() &&
        cutsceneToLoad->dialogueList.front().changeSong)
        songManager->prefetch(cutsceneToLoad->dialogueList.front().newSongIndex);
}

void WorldNodeHandler::switchSong(int song) {
    if (songManager)
        songManager->SwitchSong(song);
}

engine::Routine WorldNodeHandler::NodeTransition() {
    ProcessState& state = processState(engine());
    LevelManagerValues& map = state.levelManager;
    // Cleared before the first co_await: from there until it is set again, other clicks can arrive
    // while this routine is suspended.
    state.worldNodeHandler.triggerInteraction = false;

    if (map.SavedGameLevelData) {
        // Node names are unique across the map; with a repeated one the last level holding it wins.
        const auto& levels = *map.SavedGameLevelData;
        for (size_t i = 0; i < levels.size(); ++i)
            for (size_t j = 0; j < levels[i].levelNodes.size(); ++j) {
                // Entries may be null or lack a node. If none matches, the current ids keep their
                // earlier values.
                const auto& record = levels[i].levelNodes[j];
                if (record && record->node && record->node->name() == gameObject().name()) {
                    map.currentLevelId = static_cast<int>(i);
                    map.currentNodeId = static_cast<int>(j);
                    // Leaves only the inner loop. Later levels are still searched, which is how
                    // the last match wins.
                    break;
                }
            }
    }
    SoundManagerScript::PlaySound(engine(), "button1");
    // The same flag that FadeOut clears; the fade component passes it to the animator while this
    // routine waits.
    state.transitionFade.fadeIn = false;

    BattleTurnHandler& battle = state.battleTurnHandler;
    battle.currentEnemyId = 0;
    battle.activeEnemyList = enemyEncounteredList;
    battle.lightingColours = lightingColours;
    battle.backgroundImage = backgroundImage;
    battle.battleSongId = battleSongId;

    // Gives the layer time to cover the screen before the song and the scene change.
    co_await engine::wait(state.transitionFade.transitionWaitTime);

    // Written in both cases, so a true left by an earlier node cannot carry over.
    battle.playCutsceneAfter = loadCutsceneAfter;
    if (loadCutsceneAfter)
        battle.postBattleCutscene = postBattleCutscene;
    if (playSongInstantly) {
        battle.playSongInstantly = true;
        // With a cutscene to load, the battle song is not started here; when startCutscene is set,
        // its id goes into the cutscene's values below instead.
        if (!cutsceneToLoad) {
            battle.currentSongId = battleSongId;
            switchSong(battleSongId);
        }
    } else {
        battle.playSongInstantly = false;
        battle.currentSongId = kPreludeSong;
        switchSong(kPreludeSong);
    }
    // The flag outlives the scene, so left false it would refuse every click once the map is shown
    // again.
    state.worldNodeHandler.triggerInteraction = true;

    if (startCutscene) {
        CutsceneHandlerValues& cutscene = state.cutsceneHandler;
        cutscene.playBattleSongInstantly = playSongInstantly;
        if (playSongInstantly)
            cutscene.battleSongId = battleSongId;
        cutscene.currentCutscene = cutsceneToLoad;
        cutscene.currentCutsceneBG = cutsceneBG;
        // Comes after the prelude's switch above, so the song of the cutscene's first line is the
        // last one asked for.
        if (cutsceneToLoad && !cutsceneToLoad->dialogueList.empty() &&
            cutsceneToLoad->dialogueList.front().changeSong)
            switchSong(cutsceneToLoad->dialogueList.front().newSongIndex);
        engine().loadSceneAsync("Cutscene");
    } else {
        engine().loadSceneAsync("CombatTest");
    }
}

} // namespace game
