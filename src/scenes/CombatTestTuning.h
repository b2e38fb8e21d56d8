#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace scenes {

// The battle scene's authored values, read from content/Battle/CombatTest.json. A missing or broken
// field is reported with the file and the field, and the value below is kept.
struct CombatTestTuning {
    static constexpr const char* kPath = "Battle/CombatTest";

    std::string playerTemplate = "Player";
    // The encounter fought when the battle scene is entered without one (no world map yet).
    std::string defaultEncounter = "Encounters/default";
    float crimsonDropTime = 10.0f;
    int levelRaiseStatCount = 3;
    // Length of this scene's screen fade.
    float customTransitionTime = 1.0f;
    engine::Color highHpColor{0.36f, 0.87f, 0.45f, 1.0f};
    engine::Color lowHpColor{0.92f, 0.24f, 0.22f, 1.0f};
    // Sprites: poisoned, burned, berserk.
    std::vector<std::string> statusIcons{"Icon.Status.POISONED", "Icon.Status.BURNED", "Icon.Status.BERSERK"};
    // Sprites by element icon index (wind, fire, water, ice, energy, nature, light, darkness).
    std::vector<std::string> elementIcons{"Card.Element.WIND",  "Card.Element.FIRE",    "Card.Element.WATER",
                                          "Card.Element.ICE",   "Card.Element.ENERGY",  "Card.Element.NATURE",
                                          "Card.Element.LIGHT", "Card.Element.DARKNESS"};

    // The screen's colours. Plates (panels, windows, buttons, bar backs) take theirs as the colour of
    // their rim; their bodies are darker shades of it.
    struct Palette {
        engine::Color panel{0.33f, 0.38f, 0.72f, 0.94f};
        engine::Color window{0.35f, 0.4f, 0.75f, 1.0f};
        engine::Color button{0.36f, 0.48f, 0.9f, 1.0f};
        engine::Color buttonDanger{0.88f, 0.29f, 0.33f, 1.0f};
        engine::Color text{0.96f, 0.95f, 0.9f, 1.0f};
        engine::Color textDim{0.68f, 0.7f, 0.8f, 1.0f};
        engine::Color accent{1.0f, 0.78f, 0.3f, 1.0f};
        engine::Color barBack{0.29f, 0.32f, 0.56f, 0.9f};
        engine::Color mana{0.3f, 0.56f, 1.0f, 1.0f};
        engine::Color exp{0.98f, 0.8f, 0.26f, 1.0f};
        engine::Color crimson{0.86f, 0.1f, 0.24f, 1.0f};
        engine::Color shield{0.55f, 0.8f, 1.0f, 1.0f};
        engine::Color warning{1.0f, 0.55f, 0.2f, 1.0f};
    } palette;

    // The effect holder's children: objects shown at a unit by name, then hidden after their time.
    struct Effect {
        std::string name;
        std::string sprite;
        float size = 1.5f; // world units
        engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
        float seconds = 1.0f;
    };
    std::vector<Effect> effects;

    static CombatTestTuning load(engine::Engine& engine);
};

} // namespace scenes
