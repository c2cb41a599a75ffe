// Writing battle values: one grid cell, or many attributes at once.

#include "common/text/number.hpp"
#include "memory_editor/core/battle/battle_values.hpp"

namespace tw {

namespace {

// Attributes the bulk set leaves alone: level, experience, unknown counters and 127-131.
bool SkippedByBulkSet(std::int32_t k) {
    // Of the basic run 1-34 this leaves out eight, so 26 can be written; 127-131 fall in the
    // special run that starts at 35.
    return k == 2 || k == 3 || k == 4 || k == 7 || k == 9 || k == 10 || k == 23 || k == 24 ||
           (k >= 127 && k <= 131);
}

}  // namespace

// Turns a one-based row of the current view into the address of its value. Rows below 1 must be
// refused by the caller, as WriteBattleCell does, because the combo case subtracts 1 after
// checking the upper bound alone.
std::optional<Address> BattleValues::CellAddress(int row) {
    GameSession& game = m_context.session;
    const std::int32_t record = BattleRecordAddress(game);
    switch (m_view) {
        case kOurSideView:
        case kEnemySideView:
            if (const std::optional<std::int32_t> fighter = SelectedFighterRecord()) {
                return AttributeAddress(*fighter, row);
            }
            return std::nullopt;
        case kRatingView:
            return RatingAddress(record, row);
        case kComboView: {
            // The fighters are listed afresh on each call, so row 3 means ours[2] of the list as
            // it is now.
            const std::vector<std::int32_t> ours = BattleFighters(game, BattleSide::Ours);
            if (static_cast<std::size_t>(row) > ours.size()) {
                return std::nullopt;
            }
            return ComboCounterAddress(game, ours[static_cast<std::size_t>(row - 1)]);
        }
        case kChallengeView:
            return ListElementAddress(ReadBattleList(game, record, kChallengeListOffset), row);
        default:
            return ListElementAddress(ReadBattleList(game, record, kLootCountListOffset), row);
    }
}

// The typed text goes into the grid first, so it stays there even when nothing is written to the
// game.
void BattleValues::WriteBattleCell(int row, int column, const std::string& text) {
    if (row >= 1 && static_cast<std::size_t>(row) <= m_grid.size() && column >= 0 && column <= 2) {
        BattleGridRow& cells = m_grid[static_cast<std::size_t>(row - 1)];
        (column == 0 ? cells.marker : column == 1 ? cells.name : cells.value) = text;
    }
    GameSession& game = m_context.session;
    if (!game.IsAttached() || !InBattle(game)) {
        return;
    }
    // The arguments choose which grid text changes, while the remembered cell's row chooses the
    // address and the marker.
    const int r = m_rememberedCell.row;
    // Only the value column holds a value; an edited marker or name is not the game's.
    if (column != 2 || r < 1 || static_cast<std::size_t>(r) > m_grid.size()) {
        return;
    }
    const std::optional<Address> address = CellAddress(r);
    if (!address) {
        return;
    }
    // Marker "1" selects an integer write and other markers a float. Column 0 is editable too, so
    // a changed marker decides how the next value in that row is stored.
    if (m_grid[static_cast<std::size_t>(r - 1)].marker == "1") {
        game.WriteInt32(*address, LeadingInt(text));
    } else {
        game.WriteFloat(*address, LeadingFloat(text));
    }
}

void BattleValues::BulkAttributeSet(int item) {
    GameSession& game = m_context.session;
    // Relies on the numeric order of the views: those above kRatingView have no bulk set.
    if (!game.IsAttached() || !InBattle(game) || m_view > kRatingView) {
        return;
    }
    ShowBattleView(m_view);  // the markers are the current ones
    const std::string& v = boxes.bulkValue;
    if (m_view == kRatingView) {
        const std::int32_t record = BattleRecordAddress(game);
        // In the rating view the chosen item plays no part; every rating gets the value.
        for (std::int32_t k = 1; k <= kBattleRatingCount; ++k) {
            game.WriteInt32(RatingAddress(record, k), LeadingInt(v));
        }
        return;
    }
    if (item != kBasicAttributesItem && item != kSpecialAttributesItem) {
        return;
    }
    const std::optional<std::int32_t> fighter = SelectedFighterRecord();
    if (!fighter) {
        return;
    }
    const std::int32_t first = item == kBasicAttributesItem ? 1 : 35;
    const std::int32_t last = item == kBasicAttributesItem ? 34 : kBattleAttributeCount;
    // The loop also stops at the last grid row, because each attribute k needs the marker at index
    // k - 1 to pick its number format.
    for (std::int32_t k = first; k <= last && static_cast<std::size_t>(k) <= m_grid.size(); ++k) {
        if (SkippedByBulkSet(k)) {
            continue;
        }
        const Address at = AttributeAddress(*fighter, k);
        if (m_grid[static_cast<std::size_t>(k - 1)].marker == "1") {
            game.WriteInt32(at, LeadingInt(v));
        } else {
            game.WriteFloat(at, LeadingFloat(v));
        }
    }
}

}  // namespace tw
