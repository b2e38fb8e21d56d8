/*
 * Fills a PlayerData with sample values and checks that its JSON view matches a literal, with
 * keys, order and nulls alike.
 */
#include "world/PlayerDataJson.h"

#include <gtest/gtest.h>

using namespace game;

TEST(PlayerDataJson, ShowsEveryMemberInFileOrderWithEmptySlotsAsNull) {
    PlayerData d;
    d.currHP = 1;
    d.maxHP = 2;
    d.currMP = 3;
    d.maxMP = 4;
    d.level = 5;
    d.currStr = 6;
    d.currRes = 7;
    d.currDef = 8;
    d.currMag = 9;
    d.currExp = 10;
    d.battleAttackList = {"Slash", std::nullopt};
    d.battleShieldList = {};
    d.battleSpellList = {std::nullopt};
    d.battleItemInv = {"Potion"};
    // A quantity of zero must come out as 0, not null.
    d.itemQuantities = {0};
    d.levelDestination = {1, 2};
    d.levelData = {{"Verdant Vale", {"True", std::nullopt}}, {std::nullopt, {}}};

    // Parsed into ordered_json because the default json type sorts its keys, which would hide a
    // change in member order.
    const auto expected = nlohmann::ordered_json::parse(R"({
        "currHP": 1, "maxHP": 2, "currMP": 3, "maxMP": 4, "level": 5, "currStr": 6, "currRes": 7,
        "currDef": 8, "currMag": 9, "currExp": 10,
        "battleAttackList": ["Slash", null], "battleShieldList": [], "battleSpellList": [null],
        "battleItemInv": ["Potion"], "itemQuantities": [0],
        "levelDestination": {"levelId": 1, "nodeId": 2},
        "levelData": [{"levelName": "Verdant Vale", "nodeUnlockList": ["True", null]},
                      {"levelName": null, "nodeUnlockList": []}]
    })");
    // Comparing the dumped text makes key order count and lets the literal's spacing differ.
    EXPECT_EQ(PlayerDataJson::of(d).dump(), expected.dump());
}
