/*
 * Loads the battle tuning twice: from the game's own file, which must log nothing, and from a file
 * written by the test that mixes good fields with broken ones. Loading does not stop at a bad
 * field: it logs the file and the field, keeps the default there and still takes the good values
 * around it.
 */
#include "scenes/CombatTestTuning.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace scenes {
namespace {

TEST(CombatTestTuning, TheShippedFileReadsWithoutAComplaint) {
    engine::Engine engine(std::make_unique<game::ProcessState>());
    const CombatTestTuning tuning = CombatTestTuning::load(engine);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(engine.log().entries().empty()) << engine.log().entries().front().message;
    EXPECT_EQ(tuning.elementIcons.size(), 8u);
    EXPECT_FALSE(tuning.effects.empty());
}

TEST(CombatTestTuning, BrokenFieldsAreReportedAndKeepTheirDefaults) {
    const ScratchDir root("downbeat-tuning-broken");
    std::filesystem::create_directories(root / "Battle");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(root / "Battle" / "CombatTest.json") << R"({
        "playerTemplate": "Hero", "defaultEncounter": "Encounters/A", "crimsonDropTime": 4,
        "levelRaiseStatCount": -1, "customTransitionTime": 0.5,
        "highHpColor": [0, 1, 0], "lowHpColor": "#ff0000ff",
        "statusIcons": ["A", "B", "C"], "elementIcons": ["W", "F"],
        "palette": {}, "effects": [{"name": "hit", "sprite": "Hit", "size": 0, "colour": "#ffffffff", "seconds": 1}],
        "crimsonDropTme": 3})";
    engine::EngineConfig config;
    config.contentRoot = root.path();
    config.dataDir = root / "data";
    engine::Engine engine(std::make_unique<game::ProcessState>(), config);
    const CombatTestTuning tuning = CombatTestTuning::load(engine);
    const CombatTestTuning defaults;

    EXPECT_EQ(tuning.playerTemplate, "Hero");
    EXPECT_EQ(tuning.crimsonDropTime, 4.0f);
    // The text "#ff0000ff" reads as opaque red, each ff becoming 1 and each 00 becoming 0, while
    // the list of numbers given for highHpColor is refused.
    EXPECT_EQ(tuning.lowHpColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(tuning.highHpColor, defaults.highHpColor);
    EXPECT_EQ(tuning.elementIcons, defaults.elementIcons);
    EXPECT_EQ(tuning.statusIcons, (std::vector<std::string>{"A", "B", "C"}));
    for (const char* field : {"\"levelRaiseStatCount\"", "\"highHpColor\"", "\"elementIcons\"",
                              "\"palette.panel\"", "\"effects[0].size\""})
        EXPECT_TRUE(engine.log().contains(std::string("Battle/CombatTest.json: field ") + field)) << field;
    // A misspelt field is named too.
    EXPECT_TRUE(engine.log().contains("unknown field \"crimsonDropTme\""));
}

} // namespace
} // namespace scenes
