// The eight battle locks. Every tick reads right before it compares and writes only when the
// comparison holds, so a value at its target is never written; outside a battle it does
// nothing, and a lock left on takes hold again in the next battle.

#include <cmath>

#include "common/text/number.hpp"
#include "memory_editor/core/battle/battle_values.hpp"

namespace tw {

namespace {

// A rating row and the value the top-grade lock holds it at or below.
struct RatingTarget {
    std::int32_t row;
    std::int32_t target;
};
constexpr std::int32_t kBattleTimeRow = 3;

}  // namespace

void BattleValues::EnemyCapLock(GameSession& game, std::int32_t attribute, int box) {
    if (!InBattle(game)) {
        return;
    }
    for (const std::int32_t enemy : BattleFighters(game, BattleSide::Enemy)) {
        const std::int32_t v = LeadingInt(boxes.lockTargets[static_cast<std::size_t>(box)]);
        const Address at = AttributeAddress(enemy, attribute);
        if (game.ReadInt32(at) > v) {
            game.WriteInt32(at, v);
        }
    }
}

void BattleValues::OurRestoreLock(GameSession& game, std::int32_t attribute, std::int32_t source) {
    if (!InBattle(game)) {
        return;
    }
    for (const std::int32_t fighter : BattleFighters(game, BattleSide::Ours)) {
        const std::int32_t full = game.ReadInt32(AttributeAddress(fighter, source));
        const Address at = AttributeAddress(fighter, attribute);
        if (game.ReadInt32(at) != full) {
            game.WriteInt32(at, full);
        }
    }
}

void BattleValues::EnemyLevelLock(GameSession& game) {
    if (!InBattle(game)) {
        return;
    }
    for (const std::int32_t enemy : BattleFighters(game, BattleSide::Enemy)) {
        const std::int32_t v = LeadingInt(boxes.lockTargets[3]);
        const Address at = AttributeAddress(enemy, 7);
        if (game.ReadInt32(at) < v) {
            game.WriteInt32(at, v);
        }
    }
}

void BattleValues::TopGradeLock(GameSession& game) {
    if (!InBattle(game)) {
        return;
    }
    const std::int32_t record = BattleRecordAddress(game);
    const Address time = RatingAddress(record, kBattleTimeRow);
    if (static_cast<double>(game.ReadFloat(time)) > 1e-7) {
        game.WriteFloat(time, 0.0f);
    }
    // Row 9, the longest combo, is held at box 5's number.
    const RatingTarget rows[] = {
        {5, 1}, {7, 0}, {9, LeadingInt(boxes.lockTargets[4])}, {11, 40}, {13, 0}};
    for (const RatingTarget& row : rows) {
        const Address at = RatingAddress(record, row.row);
        if (game.ReadInt32(at) > row.target) {
            game.WriteInt32(at, row.target);
        }
    }
}

}  // namespace tw
