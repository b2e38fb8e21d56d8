/*
 * Finds a move's menu icon in two steps: the record matching the menu's kind gives an element, and
 * the element gives a position in the caller's icon list. Either step can come up empty, and then
 * the result is null.
 */
#include "combat/MoveIcon.h"

#include "combat/MoveTemplate.h"

#include <optional>

namespace game {

namespace {

std::optional<Element> elementOf(const MoveTemplate& move, MoveKind kind) {
    switch (kind) {
    case MoveKind::Attack:
        // The kind decides which record is asked, so an attack spell, which holds both, can give a
        // different element in an attack menu than in a spell menu.
        return move.attack ? std::optional(move.attack->attackStats.attackElement) : std::nullopt;
    case MoveKind::Shield:
        return move.shield ? std::optional(move.shield->shieldStats.shieldElement) : std::nullopt;
    case MoveKind::Spell:
        return move.spell ? std::optional(move.spell->spellStats.spellElement) : std::nullopt;
    }
    return std::nullopt;
}

// Which sprite of an element icon list shows an element.
size_t elementIconIndex(Element element) {
    // These positions must match the order of the icon list; they are written out so that they do
    // not depend on the order of the enum.
    switch (element) {
    case Element::WIND:
        return 0;
    case Element::FIRE:
        return 1;
    case Element::WATER:
        return 2;
    case Element::ICE:
        return 3;
    case Element::ENERGY:
        return 4;
    case Element::NATURE:
        return 5;
    case Element::LIGHT:
        return 6;
    case Element::DARKNESS:
        return 7;
    }
    return 0;
}

} // namespace

const std::string* moveIcon(const MoveTemplate& move, MoveKind kind,
                            const std::vector<std::string>& elementIcons) {
    const std::optional<Element> element = elementOf(move, kind);
    if (!element)
        return nullptr;
    const size_t index = elementIconIndex(*element);
    // Points into the caller's list, so it is valid only while that list lives unchanged. A list
    // of six icons gives null for LIGHT at 6.
    return index < elementIcons.size() ? &elementIcons[index] : nullptr;
}

} // namespace game
