// Writes the fuzzer's seed corpus: save files of a new game, a campaign in progress and a finished
// one, each as our writer makes them.
#include "world/SaveFile.h"

#include <fstream>
#include <string>

int main(int argc, char** argv) {
    // Exactly one argument is accepted, the folder for the seeds. It must exist already, as
    // opening a file stream creates no folders.
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    game::PlayerData fresh;
    fresh.currHP = fresh.maxHP = 100;
    // An empty slot is a nullopt. Items and quantities pair up by index, so here slot 0 holds
    // three Potions.
    fresh.battleAttackList = {"Slash", std::nullopt, std::nullopt};
    fresh.battleItemInv = {"Potion", std::nullopt, std::nullopt, std::nullopt};
    fresh.itemQuantities = {3, 0, 0, 0};
    fresh.levelData = {{"Verdant Vale", {"True", "False", "False"}}};

    game::PlayerData midway = fresh;
    midway.level = 9;
    midway.currRes = 14;
    midway.currMag = 21;
    midway.battleAttackList = {"Flame Strike", "Slash", "Frost Lance", "Thunder Rush"};
    midway.battleShieldList = {"Guard", "Earth Wall"};
    midway.battleSpellList = {"Fireball", "Heal", "Venom", "Weaken", "Ignite"};
    // Has an empty slot in the middle, index 3, and a named item with a count of zero, the
    // Hi-Potion at index 2.
    midway.battleItemInv = {"Potion", "Ether", "Hi-Potion", std::nullopt, "Guard Tonic", "Strength Tonic"};
    midway.itemQuantities = {2, 1, 0, 0, 4, 1};
    midway.levelDestination = {1, 3};
    midway.levelData = {{"Verdant Vale", {"True", "True", "True"}},
                        {"Ashen Peaks", {"True", "True", "True", "False"}}};

    game::PlayerData finished = midway;
    finished.level = 30;
    // Appends "Level 2" to "Level 4" behind the two levels copied from midway, five in all.
    for (int i = 0; i < 3; ++i)
        finished.levelData.push_back(
            {"Level " + std::to_string(i + 2), std::vector<std::optional<std::string>>(6, "True")});

    // Names the files seed-0.plk to seed-2.plk; each stream is a temporary, closed before the next
    // one opens.
    int n = 0;
    for (const auto* d : {&fresh, &midway, &finished})
        std::ofstream(dir + "/seed-" + std::to_string(n++) + ".plk", std::ios::binary)
            << game::SaveFile::write(*d);
    return 0;
}
