// Showing the battle views and the fighter selector.

#include <algorithm>

#include "memory_editor/core/battle/battle_names.hpp"
#include "memory_editor/core/battle/battle_values.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Views 2-5 also map to the enemy side, so code that needs a real fighter view has to rule them
// out first, as SelectedFighterRecord does.
BattleSide SideOfView(int view) {
    return view == kOurSideView ? BattleSide::Ours : BattleSide::Enemy;
}

// The value at an address as the grid shows it: decimal integer or the float's text.
std::string ValueText(GameSession& game, Address address, bool isFloat) {
    return isFloat ? FloatText(game.ReadFloat(address)) : IntText(game.ReadInt32(address));
}

}  // namespace

// Builds the grid in two stages: rows with fixed labels come first, so they show even with no game
// attached, and values follow only during a battle. A view number outside 0-5 changes nothing.
void BattleValues::ShowBattleView(int view) {
    if (view < 0 || view >= kBattleViewCount) {
        return;
    }
    m_view = view;
    UpdateCaptions();
    m_grid.clear();
    if (view == kOurSideView || view == kEnemySideView) {
        // The rows must be pushed in order and in full, since ShowFighterRows later fills in
        // marker and value by index.
        for (std::int32_t k = 1; k <= kBattleAttributeCount; ++k) {
            m_grid.push_back({"", AttributeLabel(k), ""});
        }
    } else if (view == kRatingView) {
        for (std::int32_t k = 1; k <= kBattleRatingCount; ++k) {
            m_grid.push_back({"", RatingLabel(k), ""});
        }
    }
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    if (!InBattle(game)) {
        // The labelled rows stay on show with blank values, while the fighter entries of the ended
        // battle are dropped.
        m_fighters.clear();
        m_selectedFighter = -1;
        m_context.feedback.Notice(NotInBattleNotice());
        return;
    }
    if (view == kChallengeView || view == kLootView) {
        RefillCandidates(view);
    }
    switch (view) {
        case kOurSideView:
        case kEnemySideView:
            ShowFighterRows(SideOfView(view));
            break;
        case kRatingView:
            ShowRatingRows();
            break;
        case kComboView:
            ShowComboRows();
            break;
        case kChallengeView:
            ShowChallengeRows();
            break;
        default:
            ShowLootRows();
            break;
    }
}

void BattleValues::SelectFighter(int index) {
    // The index is only stored here. Showing a fighter view refreshes the selector first, which
    // may reset it, and then checks it against the current fighters.
    m_selectedFighter = index;
    ShowBattleView(m_view);
}

void BattleValues::OpenFighterSelector() {
    // This sets m_view to our side, so the refresh below lists our fighters.
    if (m_view >= kRatingView) {
        ShowBattleView(kOurSideView);
    }
    RefreshFighterSelector(m_view);
}

void BattleValues::RefreshFighterSelector(int view) {
    GameSession& game = m_context.session;
    const BattleSide side = SideOfView(view);
    const std::vector<std::int32_t> fighters = BattleFighters(game, side);
    if (fighters.empty()) {
        m_fighters.clear();
        m_selectedFighter = -1;
        return;
    }
    const bool categoryLabels = m_context.Settings().categoryLabels;
    const auto name = [&](std::int32_t id) {
        return side == BattleSide::Ours ? OurFighterName(id)
                                        : EnemyFighterName(m_context.catalogs, id, categoryLabels);
    };
    // Equal counts keep the entries and with them the selection, which would otherwise jump to the
    // first fighter at each redraw: with three fighters, a selection of 2 stays 2. Only the count
    // is compared, so moving between sides of equal size keeps the position too.
    if (m_fighters.size() == fighters.size()) {
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            m_fighters[i].text = name(game.ReadInt32(FighterIdAddress(fighters[i])));
        }
        return;
    }
    m_fighters.clear();
    for (const std::int32_t fighter : fighters) {
        const std::int32_t id = game.ReadInt32(FighterIdAddress(fighter));
        m_fighters.push_back({name(id), id});
    }
    // Index 0 exists here, because an empty side has already returned above.
    m_selectedFighter = 0;
}

std::optional<std::int32_t> BattleValues::SelectedFighterRecord() {
    if (m_view != kOurSideView && m_view != kEnemySideView) {
        return std::nullopt;
    }
    // The list is read again rather than taken from the selector, so the address belongs to the
    // battle as it stands. A position past the end gives nothing.
    const std::vector<std::int32_t> fighters =
        BattleFighters(m_context.session, SideOfView(m_view));
    if (m_selectedFighter < 0 || static_cast<std::size_t>(m_selectedFighter) >= fighters.size()) {
        return std::nullopt;
    }
    return fighters[static_cast<std::size_t>(m_selectedFighter)];
}

void BattleValues::ShowFighterRows(BattleSide side) {
    // The refresh must come before the lookup, because it can reset the selection to 0 or -1.
    RefreshFighterSelector(side == BattleSide::Ours ? kOurSideView : kEnemySideView);
    const std::optional<std::int32_t> fighter = SelectedFighterRecord();
    // The side is read once for the selector and again for the record, so the battle can end in
    // between. The prepared rows are then removed too.
    if (m_fighters.empty() || !fighter) {
        m_grid.clear();
        return;
    }
    GameSession& game = m_context.session;
    for (std::int32_t k = 1; k <= kBattleAttributeCount; ++k) {
        // Relies on the 135 rows ShowBattleView has just pushed; attribute k is at index k - 1.
        BattleGridRow& row = m_grid[static_cast<std::size_t>(k - 1)];
        row.marker = ValueMarker(IsFloatAttribute(k));
        row.value = ValueText(game, AttributeAddress(*fighter, k), IsFloatAttribute(k));
    }
}

void BattleValues::ShowRatingRows() {
    GameSession& game = m_context.session;
    // Read once, so all 14 rows come from the same record.
    const std::int32_t record = BattleRecordAddress(game);
    for (std::int32_t k = 1; k <= kBattleRatingCount; ++k) {
        BattleGridRow& row = m_grid[static_cast<std::size_t>(k - 1)];
        row.marker = ValueMarker(IsFloatRating(k));
        row.value = ValueText(game, RatingAddress(record, k), IsFloatRating(k));
    }
}

void BattleValues::ShowComboRows() {
    GameSession& game = m_context.session;
    // No rows were prepared for this view. One is appended per fighter, so grid row n belongs to
    // the nth fighter of our side.
    for (const std::int32_t fighter : BattleFighters(game, BattleSide::Ours)) {
        const std::int32_t id = game.ReadInt32(FighterIdAddress(fighter));
        m_grid.push_back({ValueMarker(false), OurFighterName(id),
                          IntText(game.ReadInt32(ComboCounterAddress(game, fighter)))});
    }
}

void BattleValues::ShowChallengeRows() {
    m_captions.addButton = AddAllChallengesCaption();
    GameSession& game = m_context.session;
    const PointerList list = ReadBattleList(game, BattleRecordAddress(game), kChallengeListOffset);
    const bool categoryLabels = m_context.Settings().categoryLabels;
    // A stale count of 1000000 is cut to 4096 rows. The value column shows the achievement's id
    // itself.
    for (std::int32_t k = 1; k <= std::min(list.count, kMaxShownListElements); ++k) {
        const std::int32_t id = game.ReadInt32(ListElementAddress(list, k));
        m_grid.push_back({ValueMarker(false), ChallengeName(m_context.catalogs, id, categoryLabels),
                          IntText(id)});
    }
}

void BattleValues::ShowLootRows() {
    m_captions.addButton = AddAllItemsCaption();
    GameSession& game = m_context.session;
    const std::int32_t record = BattleRecordAddress(game);
    const PointerList loot = ReadBattleList(game, record, kLootListOffset);
    // Ids and counts lie in parallel lists: element k here is the count of loot element k. The
    // loot list's length sets the number of rows.
    const PointerList counts = ReadBattleList(game, record, kLootCountListOffset);
    const bool categoryLabels = m_context.Settings().categoryLabels;
    for (std::int32_t k = 1; k <= std::min(loot.count, kMaxShownListElements); ++k) {
        const std::int32_t id = game.ReadInt32(ListElementAddress(loot, k));
        m_grid.push_back({ValueMarker(false), LootName(m_context.catalogs, id, categoryLabels),
                          IntText(game.ReadInt32(ListElementAddress(counts, k)))});
    }
}

void BattleValues::RememberBattleCell(int row, int column) {
    // Stored before the checks below, so a cell outside the grid is remembered as well.
    m_rememberedCell = {row, column};
    // Grid row 1 is m_grid[0], so row 0, the header, counts as outside. Testing row >= 1 first
    // keeps a negative row from turning into a huge unsigned number.
    const bool inGrid =
        row >= 1 && static_cast<std::size_t>(row) <= m_grid.size() && column >= 0 && column <= 2;
    if (!inGrid) {
        ShowBattleView(m_view);
        return;
    }
    const BattleGridRow& cells = m_grid[static_cast<std::size_t>(row - 1)];
    const std::string& text = column == 0 ? cells.marker : column == 1 ? cells.name : cells.value;
    // Cells are blank when the rows were drawn without a battle, so showing the view again fills
    // them if one has begun since.
    if (text.empty()) {
        // This clears m_grid, which ends the references cells and text, so neither may be used
        // afterwards.
        ShowBattleView(m_view);
    }
}

}  // namespace tw
