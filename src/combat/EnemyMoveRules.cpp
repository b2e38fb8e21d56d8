/*
 * Holds the enemy's decision tables and the bookkeeping of resting moves, working only on the
 * values passed in. aiState grades the enemy by hit points and turn, and moveType uses that grade
 * to pick a table, where personality and roll lead to an ordered list of options and the first one
 * that applies wins. The select functions then find a concrete move among those whose counter is
 * 0. Counters match list entries by index, so a list and its counters must stay in step.
 */
#include "combat/EnemyMoveRules.h"

#include "combat/DamageFormulas.h"

#include <algorithm>
#include <initializer_list>

namespace game::EnemyMoveRules {

namespace {

using DamageFormulas::nearest;

// The table's terms. Each yields a choice when it applies, nothing otherwise.
class Terms {
public:
    // Keeps a reference, so the situation has to outlive the terms; moveType holds both for one
    // call.
    explicit Terms(const Situation& s) : s_(s) {}

    // Yields nothing once the shield points are at their maximum, even if a shield move is ready.
    std::optional<Choice> shield() const {
        if (s_.shieldAvailable && s_.currShield < s_.maxShield)
            return Choice{MoveType::SHIELD};
        return std::nullopt;
    }
    // A shield whatever the shield points already are.
    std::optional<Choice> anyShield() const {
        if (s_.shieldAvailable)
            return Choice{MoveType::SHIELD};
        return std::nullopt;
    }
    std::optional<Choice> spell() const { return spellPreferring({}); }
    std::optional<Choice> ofType(SpellType type) const {
        if (s_.spellTypeIsAvailable(type))
            return Choice{MoveType::SPELL, type};
        return std::nullopt;
    }
    std::optional<Choice> healing() const { return ofType(SpellType::HEALING); }
    std::optional<Choice> buff() const { return ofType(SpellType::BUFF); }
    // Any spell, with the first preferred type that some available spell has.
    std::optional<Choice> spellPreferring(std::initializer_list<SpellType> preferences) const {
        // A preference only steers the type and never blocks the spell: with DEBUFF preferred and
        // only HEALING ready, the result is still SPELL, without a type.
        if (!s_.spellAvailable())
            return std::nullopt;
        for (SpellType type : preferences)
            if (s_.spellTypeIsAvailable(type))
                return Choice{MoveType::SPELL, type};
        return Choice{MoveType::SPELL};
    }

private:
    const Situation& s_;
};

// The first option that applies; every list ends in ATTACK.
Choice firstOf(std::initializer_list<std::optional<Choice>> options) {
    // The options were all evaluated before this call, which is harmless because the terms only
    // read.
    for (const auto& option : options)
        if (option)
            return *option;
    return Choice{};
}

const Choice kAttack{};

Choice firstTurn(const Situation& s, const Terms& t) {
    const bool high = s.roll >= 50;
    switch (s.enemyType) {
    case Type::OFFENSIVE:
        return kAttack;
    case Type::DEFENSIVE:
        // The roll only sets the order here; the other option is still tried when the first is not
        // available.
        return high ? firstOf({t.shield(), t.spell()}) : firstOf({t.spell(), t.shield()});
    case Type::BALANCED: {
        const SpellType preferred = high ? SpellType::TARGETSTATUS : SpellType::DEBUFF;
        // The preferred type counts only if the player's move was an ATTACK.
        const auto spell = s.playerMove == MoveType::ATTACK ? t.spellPreferring({preferred}) : t.spell();
        return firstOf({spell, t.shield()});
    }
    }
    return kAttack;
}

Choice normal(const Situation& s, const Terms& t) {
    const int d = s.roll;
    switch (s.enemyType) {
    case Type::OFFENSIVE:
        // Without a buff ready, firstOf falls back to ATTACK.
        return d >= 75 && s.playerMove != MoveType::ATTACK ? firstOf({t.buff()}) : kAttack;
    case Type::DEFENSIVE:
        // With the shield down, 25 and up raises one even when currShield has reached maxShield,
        // which shield() would refuse.
        if (!s.isShielded)
            return d >= 25 ? firstOf({t.anyShield()}) : kAttack;
        return d >= 50 ? firstOf({t.shield(), t.spellPreferring({SpellType::BUFF, SpellType::TARGETSTATUS})})
                       : kAttack;
    case Type::BALANCED:
        if (!s.isShielded)
            return d >= 15 ? firstOf({t.shield(), t.spell()}) : kAttack;
        return d >= 25 ? firstOf({t.shield()}) : kAttack;
    }
    return kAttack;
}

Choice midHP(const Situation& s, const Terms& t) {
    const int d = s.roll;
    switch (s.enemyType) {
    case Type::OFFENSIVE:
        if (!s.isShielded) {
            // A roll belongs to one band and does not slide into the next: at 75 with no shield to
            // be had the enemy attacks, without trying the spells of the 40 to 69 band.
            if (d >= 70)
                return firstOf({t.shield()});
            if (d >= 40 && s.playerMove != MoveType::ATTACK)
                return firstOf({t.spellPreferring({SpellType::DEBUFF, SpellType::TARGETSTATUS})});
            return kAttack;
        }
        if (d >= 80)
            return firstOf({t.shield()});
        return d >= 55 ? firstOf({t.buff()}) : kAttack;
    case Type::DEFENSIVE:
        if (!s.isShielded)
            return d >= 25 ? firstOf({t.shield(), t.healing()}) : kAttack;
        if (d >= 70)
            return firstOf({t.shield()});
        return d >= 30 ? firstOf({t.spellPreferring({SpellType::HEALING})}) : kAttack;
    case Type::BALANCED:
        // No roll here means a plain attack outright; below 25 a spell is tried first and ATTACK
        // is only the fallback.
        if (!s.isShielded)
            return d >= 25 ? firstOf({t.shield()}) : firstOf({t.spell()});
        if (d >= 70)
            return firstOf({t.shield()});
        return d >= 20 ? firstOf({t.spell()}) : kAttack;
    }
    return kAttack;
}

Choice lowHP(const Situation& s, const Terms& t) {
    // Unshielded it looks for cover first, shielded it mends first; only the threshold differs.
    int threshold = 50;
    switch (s.enemyType) {
    case Type::OFFENSIVE:
        threshold = s.isShielded ? 75 : 35;
        break;
    case Type::DEFENSIVE:
        threshold = s.isShielded ? 50 : 25;
        break;
    case Type::BALANCED:
        threshold = 50;
        break;
    default:
        return kAttack;
    }
    // An unshielded OFFENSIVE enemy acts on its wounds from a roll of 35, a shielded one only from
    // 75.
    if (s.roll < threshold)
        return kAttack;
    return s.isShielded ? firstOf({t.healing(), t.shield()}) : firstOf({t.shield(), t.healing()});
}

bool hasMove(const enemyMoves& entry) {
    return entry.move != nullptr;
}

} // namespace

bool Situation::spellAvailable() const {
    return std::any_of(spellTypeAvailable.begin(), spellTypeAvailable.end(), [](bool b) { return b; });
}

bool Situation::spellTypeIsAvailable(SpellType type) const {
    // A negative enum value turns into a huge index here and fails the bounds test instead of
    // reading outside the array.
    const auto index = static_cast<size_t>(type);
    return index < spellTypeAvailable.size() && spellTypeAvailable[index];
}

// Hit points are judged before the turn, so a badly hurt enemy is LOWHP even on turn 1. With maxHP
// 50 the quarter is 12.5, rounded to 12: 12 hit points are LOWHP, 13 are MIDHP. A turn count below
// 1 keeps the previous state.
EnemyAIstate aiState(int turnCount, int currHP, int maxHP, EnemyAIstate previous) {
    const int half = nearest(static_cast<float>(maxHP) * 0.5f);
    const int quarter = nearest(static_cast<float>(maxHP) * 0.25f);
    if (currHP <= quarter)
        return EnemyAIstate::LOWHP;
    if (currHP <= half)
        return EnemyAIstate::MIDHP;
    if (turnCount == 1)
        return EnemyAIstate::FIRSTTURN;
    if (turnCount >= 2)
        return EnemyAIstate::NORMAL;
    return previous;
}

Choice moveType(EnemyAIstate state, const Situation& situation) {
    const Terms terms(situation);
    Choice choice;
    switch (state) {
    case EnemyAIstate::FIRSTTURN:
        choice = firstTurn(situation, terms);
        break;
    case EnemyAIstate::NORMAL:
        choice = normal(situation, terms);
        break;
    case EnemyAIstate::MIDHP:
        choice = midHP(situation, terms);
        break;
    case EnemyAIstate::LOWHP:
        choice = lowHP(situation, terms);
        break;
    }
    // A possible finishing blow beats whatever the table said.
    return situation.finishingBlow ? kAttack : choice;
}

bool available(const std::vector<enemyMoves>& list, const std::vector<int>& counters, size_t index) {
    // The size tests stand before each access, so lists and counters of different length are
    // tolerated; an entry without a counter is unavailable.
    return index < list.size() && hasMove(list[index]) && index < counters.size() && counters[index] == 0;
}

std::optional<size_t> selectAttack(const std::vector<enemyMoves>& list, const std::vector<int>& counters,
                                   bool playerShielded) {
    std::optional<size_t> strongest;
    std::optional<size_t> strongestPiercing;
    // Dereferences move and attack unchecked, so it may be called only for entries that passed the
    // test at the top of the loop.
    auto power = [&](size_t i) { return list[i].move->attack->attackStats.attackPower; };
    for (size_t i = 0; i < list.size(); ++i) {
        if (!available(list, counters, i) || !list[i].move->attack)
            continue;
        // The strict comparison leaves ties with the earlier entry.
        if (!strongest || power(i) > power(*strongest))
            strongest = i;
        if (list[i].move->attack->attackStats.attackPierce &&
            (!strongestPiercing || power(i) > power(*strongestPiercing)))
            strongestPiercing = i;
    }
    // Piercing beats raw power against a shield: with a plain attack of 40 and a piercing one of
    // 25, the 25 is taken. If no piercing attack is ready, the strongest is used anyway.
    if (playerShielded && strongestPiercing)
        return strongestPiercing;
    return strongest;
}

std::optional<size_t> selectShield(const std::vector<enemyMoves>& list, const std::vector<int>& counters) {
    std::optional<size_t> strongest;
    auto power = [&](size_t i) { return list[i].move->shield->shieldStats.shieldPower; };
    for (size_t i = 0; i < list.size(); ++i) {
        if (!available(list, counters, i) || !list[i].move->shield)
            continue;
        // As with attacks, the earlier of two equally strong shields wins.
        if (!strongest || power(i) > power(*strongest))
            strongest = i;
    }
    return strongest;
}

std::optional<size_t> selectSpell(const std::vector<enemyMoves>& list, const std::vector<int>& counters,
                                  SpellType chosenSpellType) {
    std::optional<size_t> first;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!available(list, counters, i) || !list[i].move->spell)
            continue;
        // NONE and ATTACK count as no preference. Otherwise the first ready spell of the wanted
        // type ends the search, and if there is none the first ready spell of another type is
        // used.
        if (chosenSpellType != SpellType::NONE && chosenSpellType != SpellType::ATTACK &&
            list[i].move->spell->spellStats.spellType == chosenSpellType)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

// One counter per entry, including entries without a move, so that indices line up with the list.
std::vector<int> startingCounters(const std::vector<enemyMoves>& list) {
    std::vector<int> counters;
    counters.reserve(list.size());
    for (const enemyMoves& entry : list)
        counters.push_back(entry.startingCooldown ? entry.moveCooldown : 0);
    return counters;
}

// Counters stop at 0, and entries without a move are left as they are.
void coolDown(const std::vector<enemyMoves>& list, std::vector<int>& counters) {
    for (size_t i = 0; i < list.size() && i < counters.size(); ++i)
        if (hasMove(list[i]) && counters[i] > 0)
            counters[i] -= 1;
}

void rest(const std::vector<enemyMoves>& list, std::vector<int>& counters, size_t index) {
    // The extra 1 means a moveCooldown of 2 sets a ready move's counter to 3, and it takes three
    // coolDown calls to be ready again. Even a moveCooldown of 0 therefore blocks the move until
    // the next call.
    if (index < list.size() && index < counters.size())
        counters[index] += list[index].moveCooldown + 1;
}

} // namespace game::EnemyMoveRules
