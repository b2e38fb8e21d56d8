#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The battle's shared enumerations. Values are fixed: content and saves refer to them.

enum class Element : int32_t {
    FIRE = 0,
    WATER = 1,
    ICE = 2,
    ENERGY = 3,
    NATURE = 4,
    LIGHT = 5,
    DARKNESS = 6,
    WIND = 7
};

enum class SpellType : int32_t {
    BUFF = 0,
    DEBUFF = 1,
    SELFSTATUS = 2,
    TARGETSTATUS = 3,
    HEALING = 4,
    ATTACK = 5,
    NONE = 6
};

enum class ItemType : int32_t { BUFF = 0, HPHEAL = 1, MANAHEAL = 2 };

enum class StatusCondition : int32_t { NONE = 0, POISONED = 1, BURNED = 2, BERSERK = 3 };

// Enemy personality; also the kind of the player's crimson bonus.
enum class Type : int32_t { OFFENSIVE = 0, DEFENSIVE = 1, BALANCED = 2 };

enum class ExpYield : int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

// The player's progress through one move: first hit, further chain hits, critical hit.
enum class MoveStates : int32_t { NORMAL = 0, CHAIN = 1, CRIT = 2 };

enum class MoveType : int32_t { ATTACK = 0, SHIELD = 1, SPELL = 2, ITEM = 3 };

enum class EnemyAIstate : int32_t { FIRSTTURN = 0, NORMAL = 1, MIDHP = 2, LOWHP = 3 };

// Enumerator names as authored in content, indexed by value.
template <class E> struct EnumNames;

template <> struct EnumNames<Element> {
    static constexpr std::array<std::string_view, 8> names{"FIRE",   "WATER", "ICE",      "ENERGY",
                                                           "NATURE", "LIGHT", "DARKNESS", "WIND"};
};
template <> struct EnumNames<SpellType> {
    static constexpr std::array<std::string_view, 7> names{"BUFF",    "DEBUFF", "SELFSTATUS", "TARGETSTATUS",
                                                           "HEALING", "ATTACK", "NONE"};
};
template <> struct EnumNames<ItemType> {
    static constexpr std::array<std::string_view, 3> names{"BUFF", "HPHEAL", "MANAHEAL"};
};
template <> struct EnumNames<StatusCondition> {
    static constexpr std::array<std::string_view, 4> names{"NONE", "POISONED", "BURNED", "BERSERK"};
};
template <> struct EnumNames<Type> {
    static constexpr std::array<std::string_view, 3> names{"OFFENSIVE", "DEFENSIVE", "BALANCED"};
};
template <> struct EnumNames<ExpYield> {
    static constexpr std::array<std::string_view, 3> names{"LOW", "MEDIUM", "HIGH"};
};
template <> struct EnumNames<MoveStates> {
    static constexpr std::array<std::string_view, 3> names{"NORMAL", "CHAIN", "CRIT"};
};
template <> struct EnumNames<MoveType> {
    static constexpr std::array<std::string_view, 4> names{"ATTACK", "SHIELD", "SPELL", "ITEM"};
};
template <> struct EnumNames<EnemyAIstate> {
    static constexpr std::array<std::string_view, 4> names{"FIRSTTURN", "NORMAL", "MIDHP", "LOWHP"};
};

// The authored name of a value; empty for a value outside the enumeration.
template <class E> constexpr std::string_view enumName(E value) {
    const auto index = static_cast<size_t>(static_cast<int32_t>(value));
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

// The value with this exact (case-sensitive) name, if any.
template <class E> constexpr std::optional<E> enumFromName(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace game
