/*
 * Follows the game's pointers from the battle pointer address to the record, its lists and its
 * fighters. Nothing is kept between calls, so an address returned here holds only for the battle
 * of the moment and should be fetched again for each operation.
 */
#include "memory_editor/core/battle/battle_record.hpp"

#include <algorithm>

namespace tw {

std::int32_t BattleRecordAddress(GameSession& game) {
    return game.ReadInt32(At(game.Attachment().battlePointerAddress, 0));
}

PointerList ReadBattleList(GameSession& game, std::int32_t record, std::int32_t listOffset) {
    return game.ReadPointerList(BattleListField(record, listOffset));
}

bool InBattle(GameSession& game) {
    return ReadBattleList(game, BattleRecordAddress(game), kEnemySideListOffset).count >= 1;
}

std::vector<std::int32_t> BattleFighters(GameSession& game, BattleSide side) {
    const std::int32_t record = BattleRecordAddress(game);
    const PointerList list = ReadBattleList(
        game, record, side == BattleSide::Ours ? kOurSideListOffset : kEnemySideListOffset);
    std::vector<std::int32_t> fighters;
    // A list claiming 1000 entries is cut to 64, and a count of zero or below skips the loop and
    // gives an empty result.
    const std::int32_t count = std::min(list.count, kMaxBattleFighters);
    for (std::int32_t k = 1; k <= count; ++k) {
        fighters.push_back(game.ReadInt32(ListElementAddress(list, k)));
    }
    return fighters;
}

Address ComboCounterAddress(GameSession& game, std::int32_t fighter) {
    const std::int32_t x = game.ReadInt32(At(fighter, 0x2C));
    const std::int32_t y = game.ReadInt32(At(x, 0x28));
    return At(y, 0x68);
}

}  // namespace tw
