#pragma once
// Where the values of the current battle lie: the BattleRecord reached through the battle
// pointer address (read afresh every time, never kept), its fighter lists, rating block,
// challenge and loot lists, and each fighter's attributes and combo counter.

#include <cstdint>
#include <vector>

#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/session/game_session.hpp"

namespace tw {

// Offsets in a BattleRecord.
inline constexpr std::int32_t kOurSideListOffset = 0xF8;
inline constexpr std::int32_t kEnemySideListOffset = 0x118;
inline constexpr std::int32_t kRatingBlockOffset = 0xAEC;
inline constexpr std::int32_t kChallengeListOffset = 0xB24;
inline constexpr std::int32_t kLootListOffset = 0xB34;
inline constexpr std::int32_t kLootCountListOffset = 0xB54;
// Offsets in a CombatantRecord.
inline constexpr std::int32_t kFighterIdOffset = 0x560;
inline constexpr std::int32_t kAttributeBlockOffset = 0x6C4;

// A damaged or stale record can claim millions of fighters; no battle has more than this
// many on one side, and no more are read.
inline constexpr std::int32_t kMaxBattleFighters = 64;

// Likewise the grid shows at most this many challenges or loot rows (more than any ScratchArea
// region holds).
inline constexpr std::int32_t kMaxShownListElements = 4096;

enum class BattleSide { Ours, Enemy };

// The battle record of the moment: what the battle pointer address holds now.
std::int32_t BattleRecordAddress(GameSession& game);

// Address of the first-element field of one of the record's lists (the end field follows).
inline Address BattleListField(std::int32_t record, std::int32_t listOffset) {
    return At(record, listOffset);
}
// One of the record's lists, read now.
PointerList ReadBattleList(GameSession& game, std::int32_t record, std::int32_t listOffset);

// Element k (1-based) of a list, computed in 32 bits as the game does.
inline Address ListElementAddress(const PointerList& list, std::int32_t k) {
    return At(list.first, (k - 1) * 4);
}

// The game is in a battle: the enemy side list holds at least one element.
bool InBattle(GameSession& game);

// The CombatantRecord addresses of one side, in list order (at most kMaxBattleFighters).
std::vector<std::int32_t> BattleFighters(GameSession& game, BattleSide side);

inline Address FighterIdAddress(std::int32_t fighter) {
    return At(fighter, kFighterIdOffset);
}
// Attribute k (1-135) of a fighter.
inline Address AttributeAddress(std::int32_t fighter, std::int32_t k) {
    return At(fighter, kAttributeBlockOffset + (k - 1) * 4);
}
// Rating row k (1-14) of a battle record.
inline Address RatingAddress(std::int32_t record, std::int32_t k) {
    return At(record, kRatingBlockOffset + (k - 1) * 4);
}
// The combo counter of an our-side fighter C: value at C + 0x2C is X, value at X + 0x28 is Y,
// the counter lies at Y + 0x68.
Address ComboCounterAddress(GameSession& game, std::int32_t fighter);

}  // namespace tw
