// Adding challenges and loot: the candidate list, moving the game's list into the program's
// ScratchArea region, and appending to it.

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/battle/battle_values.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Where a view's list lives in the BattleRecord and in the ScratchArea.
struct ListPlace {
    std::int32_t listOffset = 0;
    std::int64_t region = 0;
    std::uint32_t capacity = 0;
    bool withCounts = false;  // the loot list: its counts in the region's second half
};

ListPlace PlaceOf(int view, const ScratchArea& scratch) {
    if (view == kChallengeView) {
        return {kChallengeListOffset, scratch.challengeRegion, kChallengeRegionCapacity, false};
    }
    return {kLootListOffset, scratch.lootRegion, kLootRegionCapacity, true};
}

// The loot counts start right after the ids.
std::int64_t CountHalf(const ListPlace& place) {
    return place.region + static_cast<std::int64_t>(place.capacity) * 4;
}

Game2CatalogKind CatalogOfView(int view) {
    return view == kChallengeView ? Game2CatalogKind::Achievement : Game2CatalogKind::Item;
}

}  // namespace

void BattleValues::RefillCandidates(int view) {
    const Game2CatalogKind kind = CatalogOfView(view);
    const Game2Catalog& catalog = m_context.catalogs.Get(kind);
    // The list is also refilled when the other view's catalog filled it: two catalogs of the
    // same row count must not leave achievements offered as loot.
    if (m_candidateCatalog == kind && m_candidates.size() == catalog.RowCount()) {
        return;
    }
    m_candidates.clear();
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        m_candidates.push_back({std::string(catalog.Name(row)), LeadingInt(catalog.Field(row, 2))});
    }
    m_candidateCatalog = kind;
}

bool BattleValues::RelocateList(int view) {
    GameSession& game = m_context.session;
    const ListPlace place = PlaceOf(view, game.Attachment().scratch);
    if (game.Attachment().scratch.start <= 0) {
        // Without fmodex.dll there is no region: the game's own array has no room to grow.
        m_context.feedback.Notice(Utf8ToGbk("没有找到存放列表的内存（fmodex.dll），没有添加"));
        return false;
    }
    const std::int32_t record = BattleRecordAddress(game);
    const PointerList list = ReadBattleList(game, record, place.listOffset);
    const auto region = static_cast<std::int32_t>(place.region);
    if (list.first == region) {
        return true;
    }
    const std::int32_t n = list.count;
    if (n > static_cast<std::int32_t>(place.capacity)) {
        m_context.feedback.Notice(Utf8ToGbk("游戏的列表已有 " + IntText(n) + " 项，超过可存放的 " +
                                            IntText(place.capacity) + " 项，没有添加"));
        return false;
    }
    const PointerList counts = ReadBattleList(game, record, kLootCountListOffset);
    const auto countHalf = static_cast<std::int32_t>(CountHalf(place));
    for (std::int32_t k = 1; k <= n; ++k) {
        game.WriteInt32(At(region, (k - 1) * 4), game.ReadInt32(ListElementAddress(list, k)));
    }
    if (place.withCounts) {
        for (std::int32_t k = 1; k <= n; ++k) {
            game.WriteInt32(At(countHalf, (k - 1) * 4),
                            game.ReadInt32(ListElementAddress(counts, k)));
        }
    }
    const Address field = BattleListField(record, place.listOffset);
    game.WriteInt32(field, region);
    game.WriteInt32(At(field, 4), region + n * 4);
    if (place.withCounts) {
        const Address countField = BattleListField(record, kLootCountListOffset);
        game.WriteInt32(countField, countHalf);
        game.WriteInt32(At(countField, 4), countHalf + n * 4);
    }
    return true;
}

void BattleValues::AppendCandidate(int view, std::int32_t id, std::int32_t count,
                                   bool checkDuplicates) {
    GameSession& game = m_context.session;
    const ListPlace place = PlaceOf(view, game.Attachment().scratch);
    const std::int32_t record = BattleRecordAddress(game);
    const PointerList list = ReadBattleList(game, record, place.listOffset);
    const std::int32_t n = list.count;
    // A full list takes no more: as many as the candidates, and never past the region.
    if (static_cast<std::size_t>(n) >= m_candidates.size() ||
        n >= static_cast<std::int32_t>(place.capacity)) {
        return;
    }
    if (checkDuplicates && n > 0) {
        for (std::int32_t k = 1; k <= n; ++k) {
            if (game.ReadInt32(ListElementAddress(list, k)) == id) {
                m_selectedGridRow = k;
                return;
            }
        }
    }
    const Address element = ListElementAddress(list, n + 1);
    game.WriteInt32(element, id);
    game.WriteInt32(At(BattleListField(record, place.listOffset), 4),
                    static_cast<std::int32_t>(At(element, 4)));
    if (place.withCounts) {
        const PointerList counts = ReadBattleList(game, record, kLootCountListOffset);
        const Address countElement = ListElementAddress(counts, n + 1);
        game.WriteInt32(countElement, count);
        game.WriteInt32(At(BattleListField(record, kLootCountListOffset), 4),
                        static_cast<std::int32_t>(At(countElement, 4)));
    }
}

void BattleValues::AddAllCandidates() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    if (m_view < kChallengeView) {
        ShowBattleView(kChallengeView);
    }
    if (!InBattle(game)) {
        return;
    }
    const int view = m_view;
    if (!RelocateList(view)) {
        return;
    }
    const std::int32_t count = LeadingInt(boxes.lootCount);
    const std::vector<SelectorEntry> candidates = m_candidates;
    for (const SelectorEntry& candidate : candidates) {
        AppendCandidate(view, static_cast<std::int32_t>(candidate.value), count, false);
    }
    ShowBattleView(view);
}

void BattleValues::AddSelectedCandidates(const std::vector<int>& positions) {
    // Only a candidate of this add that the list already holds selects a row.
    m_selectedGridRow = 0;
    GameSession& game = m_context.session;
    if (!game.IsAttached() || (m_view != kChallengeView && m_view != kLootView) ||
        !InBattle(game)) {
        return;
    }
    const int view = m_view;
    if (!RelocateList(view)) {
        return;
    }
    const std::int32_t count = LeadingInt(boxes.lootCount);
    const bool everyEntry = positions.size() == m_candidates.size();
    const std::vector<SelectorEntry> candidates = m_candidates;
    for (const int position : positions) {
        if (position >= 0 && static_cast<std::size_t>(position) < candidates.size()) {
            AppendCandidate(view, static_cast<std::int32_t>(candidates[position].value), count,
                            !everyEntry);
        }
    }
    ShowBattleView(view);
}

}  // namespace tw
