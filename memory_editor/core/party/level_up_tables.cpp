/*
 * Shows and edits the level-up records of one character in the game's memory. SelectCharacter
 * finds the table by name, gathers one record address per level and fills the grid, which gives
 * EditCell, BulkSet and RestoreLevelValues their rows. Those three write to the game through
 * m_shownRecords and put the same change into m_grid, so index i of both must mean level i + 1.
 */
#include "memory_editor/core/party/level_up_tables.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/party/level_catalog.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The first head stands for all columns, so any later position in the list equals its column
// number.
constexpr std::array<std::string_view, kLevelColumns + 1> kColumnHeads{
    "全部=", "精=", "神=", "气=", "攻=", "防=", "敏=",   "运=",
    "术=",   "木=", "火=", "土=", "金=", "水=", "星蕴=", "经验="};

}  // namespace

LevelUpTables::LevelUpTables(FamilyContext& context, PartyLists& partyLists)
    : m_context(context), m_partyLists(partyLists) {
    // Builds the column list at once, so it has entries before any value is typed. The argument is
    // the member itself, and assigning a string to itself leaves it unchanged.
    SetValueText(m_valueText);
}

void LevelUpTables::Detached() {
    for (auto& records : m_records) {
        records.reset();
    }
    m_shownRecords.clear();
}

bool LevelUpTables::HasCachedRecords() const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [](const auto& records) { return records.has_value(); });
}

// The selected position is checked against the current list, since the list may have become
// shorter; -1 means no character.
std::int64_t LevelUpTables::SelectedCharacterId() const {
    const int position = m_partyLists.SelectedLevelUpCharacter();
    const auto& entries = m_partyLists.LevelUpCharacters();
    return position >= 0 && position < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(position)].value
               : -1;
}

std::int64_t LevelUpTables::FindTable(std::int64_t characterId) {
    GameSession& game = m_context.session;
    // Character 102 is looked up under the name "lvUp102".
    const std::string name = "lvUp" + IntText(characterId);
    // Every resolved table is searched: a party smaller than five still finds the table of
    // its fifth character.
    for (const std::int64_t table : game.Attachment().levelUpTables) {
        // The first empty or unresolved slot ends the search; slots after it are not read.
        if (table == 0 || table == kUnresolved) {
            break;
        }
        if (game.ReadTerminatedText(At(table, 0x14)) == name) {
            return table;
        }
    }
    return 0;
}

const std::vector<Address>& LevelUpTables::LevelRecords(int position, std::int64_t table) {
    // A position inside the cache range walks the map once and then reuses its addresses; any
    // other position walks it on each call.
    const bool cached = position >= 0 && position < kLevelCachePositions;
    if (cached && m_records[static_cast<std::size_t>(position)]) {
        return *m_records[static_cast<std::size_t>(position)];
    }
    GameSession& game = m_context.session;
    std::vector<Address> records;
    for (const Address node :
         game.WalkMap(At(game.ReadInt32(At(table, 0)), 0), static_cast<std::size_t>(kMaxLevels))) {
        // The node's key is not kept: a record's place in the walk is its level, counted from 1.
        records.push_back(static_cast<Address>(game.ReadInt32(At(node, kMapNodeValue))));
    }
    if (cached) {
        m_records[static_cast<std::size_t>(position)] = std::move(records);
        return *m_records[static_cast<std::size_t>(position)];
    }
    m_shownRecords = std::move(records);
    return m_shownRecords;
}

void LevelUpTables::SelectCharacter(int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    m_partyLists.SelectLevelUpCharacter(position);
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // Set before the table is looked for, so a character without a table also counts as filled.
    // The grid is then empty and the level choice -1, and a bulk action writes nothing.
    m_filled = true;
    m_grid.clear();
    m_levelEntries.clear();
    m_levelSelection = -1;
    const std::int64_t table = FindTable(SelectedCharacterId());
    if (table == 0) {
        m_shownRecords.clear();
        return;
    }
    const std::vector<Address> records = LevelRecords(position, table);
    // The table's level count, never more levels than its records.
    const int levels =
        std::clamp(game.ReadInt32(At(table, 4)), 0, static_cast<std::int32_t>(records.size()));
    // The count comes from the game's memory, so it is clamped at both ends: a count of 60 with 40
    // records shows 40 levels, a negative one shows none.
    m_shownRecords.assign(records.begin(), records.begin() + levels);
    m_levelEntries.push_back(Utf8ToGbk("全部等级"));
    m_levelSelection = 0;
    for (int level = 1; level <= levels; ++level) {
        m_levelEntries.push_back(Utf8ToGbk("第") + IntText(level) + Utf8ToGbk("级"));
        std::array<std::string, kLevelColumns> row;
        // Columns count from 1 because column j lies at record + 4 * j; the first four bytes of a
        // record are neither shown nor written.
        for (int j = 1; j <= kLevelColumns; ++j) {
            row[static_cast<std::size_t>(j - 1)] = IntText(
                game.ReadInt32(At(m_shownRecords[static_cast<std::size_t>(level - 1)], 4 * j)));
        }
        m_grid.push_back(row);
    }
}

void LevelUpTables::SelectLevel(int position) {
    // A position outside the list, such as -1 for no selection, keeps the earlier choice.
    if (position >= 0 && position < static_cast<int>(m_levelEntries.size())) {
        m_levelSelection = position;
    }
}

void LevelUpTables::SelectColumn(int position) {
    if (position >= 0 && position < static_cast<int>(m_columnEntries.size())) {
        m_columnSelection = position;
    }
}

// The list entries carry the value in their text, so each change rebuilds them all. Their number
// and order stay the same, which keeps m_columnSelection valid.
void LevelUpTables::SetValueText(const std::string& text) {
    m_valueText = text;
    m_columnEntries.clear();
    for (const std::string_view head : kColumnHeads) {
        m_columnEntries.push_back(Utf8ToGbk(head) + text);
    }
}

// Stored unchecked; EditCell tests the cell against the grid before using it.
void LevelUpTables::SelectCell(int row, int column) {
    m_cellRow = row;
    m_cellColumn = column;
}

void LevelUpTables::EditCell(const std::string& text) {
    GameSession& game = m_context.session;
    const int row = m_cellRow;
    const int column = m_cellColumn;
    if (!game.IsAttached() || row < 1 || row > static_cast<int>(m_grid.size()) || column < 1 ||
        column > kLevelColumns) {
        return;
    }
    // The grid keeps the text as typed while the game gets the number LeadingInt makes of it, so
    // the two can differ until the character is selected again.
    m_grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = text;
    game.WriteInt32(At(m_shownRecords[static_cast<std::size_t>(row - 1)], 4 * column),
                    LeadingInt(text));
}

// With 40 levels, list position 0 gives 1 to 40, position 7 gives only 7, and -1 gives an empty
// list.
std::vector<int> LevelUpTables::ChosenLevels() const {
    std::vector<int> levels;
    const int count = static_cast<int>(m_grid.size());
    if (m_levelSelection == 0) {
        for (int i = 1; i <= count; ++i) {
            levels.push_back(i);
        }
    } else if (m_levelSelection >= 1 && m_levelSelection <= count) {
        levels.push_back(m_levelSelection);
    }
    return levels;
}

std::vector<int> LevelUpTables::ChosenColumns() const {
    std::vector<int> columns;
    if (m_columnSelection == 0) {
        for (int j = 1; j <= kLevelColumns; ++j) {
            columns.push_back(j);
        }
    } else if (m_columnSelection >= 1 && m_columnSelection <= kLevelColumns) {
        columns.push_back(m_columnSelection);
    }
    return columns;
}

void LevelUpTables::BulkSet() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // Selecting here also resets the level choice to "all levels", so a first bulk set made before
    // any character was selected reaches every level shown.
    if (!m_filled) {
        SelectCharacter(m_partyLists.SelectedLevelUpCharacter());
    }
    // The text is converted once, so each chosen cell gets the same number, and the grid shows
    // that number rather than the typed text.
    const std::int32_t value = LeadingInt(m_valueText);
    for (const int level : ChosenLevels()) {
        for (const int column : ChosenColumns()) {
            game.WriteInt32(At(m_shownRecords[static_cast<std::size_t>(level - 1)], 4 * column),
                            value);
            m_grid[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(column - 1)] =
                IntText(value);
        }
    }
    m_context.feedback.PromptSound(1);
}

void LevelUpTables::RestoreLevelValues() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        if (!m_filled) {
            SelectCharacter(m_partyLists.SelectedLevelUpCharacter());
        }
        const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::LevelAttribute);
        const std::optional<int> block = LevelCatalogBlock(catalog, IntText(SelectedCharacterId()));
        bool missing = !block.has_value();
        // Without a block the loop runs over an empty list, which keeps *block from being read
        // while it is empty.
        for (const int level : block ? ChosenLevels() : std::vector<int>{}) {
            // A level the catalog does not hold is left as it is (never zeros).
            const std::optional<std::size_t> row = LevelCatalogRow(catalog, *block, level);
            if (!row) {
                missing = true;
                continue;
            }
            for (const int column : ChosenColumns()) {
                // Catalog fields count from 1, with the id in field 1 and the level in field 2, so
                // column 1 takes field 3.
                const std::string_view field = catalog.Field(*row, column + 2);
                game.WriteInt32(At(m_shownRecords[static_cast<std::size_t>(level - 1)], 4 * column),
                                LeadingInt(field));
                m_grid[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(column - 1)] =
                    std::string(field);
            }
        }
        // One notice covers however many levels were missing; the levels that were found have
        // already been written.
        if (missing) {
            m_context.feedback.Notice(Utf8ToGbk("无法恢复当前人物的属性"));
        }
    }
    // Outside the attached test, so this sound also comes with no game attached, unlike in
    // BulkSet.
    m_context.feedback.PromptSound(1);
}

}  // namespace tw
