#pragma once

#include "battle/BattleTurnHandler.h"
#include "battle/CombatGUIManagerValues.h"
#include "battle/CombatManagerValues.h"
#include "combat/EnemyMoveHandlerValues.h"
#include "combat/EnemyStateManagerValues.h"
#include "combat/MoveTemplates.h"
#include "combat/PlayerMenuManagerValues.h"
#include "combat/PlayerStateManagerValues.h"
#include "combat/StatusHandler.h"
#include "engine/ProcessStateBase.h"
#include "rhythm/ComboCountValues.h"
#include "rhythm/EnemyRageFillValues.h"
#include "rhythm/MusicManagerScriptValues.h"
#include "rhythm/NoteGeneratorValues.h"
#include "rhythm/RageEnergyValues.h"
#include "rhythm/RhythmObjectPoolingValues.h"
#include "rhythm/SoundManagerScriptValues.h"
#include "world/CutsceneHandlerValues.h"
#include "world/DataSaveManagerValues.h"
#include "world/LevelManagerValues.h"
#include "world/LevelSelectorValues.h"
#include "world/OverworldSongManagerValues.h"
#include "world/Settings.h"
#include "world/TempData.h"
#include "world/TransitionFadeValues.h"
#include "world/WorldNodeHandlerValues.h"

#include <memory>

namespace engine {
class Engine;
}

namespace game {

// Every value that lives for the whole run, one struct per owning class.
// A fresh ProcessState is exactly "application start".
struct ProcessState : engine::ProcessStateBase {
    BattleTurnHandler battleTurnHandler;
    CombatManagerValues combatManager;
    CombatGUIManagerValues combatGUIManager;
    StatusHandler statusHandler;
    // Move and item templates, loaded on first use (see moveTemplates()).
    std::unique_ptr<MoveTemplates> moveTemplates;
    TempData tempData;
    LevelManagerValues levelManager;
    WorldNodeHandlerValues worldNodeHandler;
    LevelSelectorValues levelSelector;
    OverworldSongManagerValues overworldSongManager;
    DataSaveManagerValues dataSaveManager;
    PlayerStateManagerValues playerStateManager;
    EnemyStateManagerValues enemyStateManager;
    EnemyMoveHandlerValues enemyMoveHandler;
    MusicManagerScriptValues musicManagerScript;
    RhythmObjectPoolingValues rhythmObjectPooling;
    SoundManagerScriptValues soundManagerScript;
    TransitionFadeValues transitionFade;
    CutsceneHandlerValues cutsceneHandler;
    PlayerMenuManagerValues playerMenuManager;
    NoteGeneratorValues noteGenerator;
    ComboCountValues comboCount;
    EnemyRageFillValues enemyRageFill;
    RageEnergyValues rageEnergy;
    // Loaded from the settings file at start; the settings window changes and saves it.
    Settings settings;
};

ProcessState& processState(engine::Engine& engine);

} // namespace game
