#pragma once

namespace game {

class PlayerMenuManager;
struct ActiveUnits;

// What the unit figures ask of the battle they fight in, and what they tell it. The battle implements
// it; the figures know nothing of its state machine.
class UnitListener {
public:
    // Who is in the field now (the enemy changes at each hand-over), read at each use.
    virtual const ActiveUnits& units() = 0;
    // The menus the player's move or item was chosen from.
    virtual const PlayerMenuManager* moveMenus() = 0;
    // An item has been used and shown: the player chooses again.
    virtual void itemUsed() = 0;

protected:
    ~UnitListener() = default;
};

} // namespace game
