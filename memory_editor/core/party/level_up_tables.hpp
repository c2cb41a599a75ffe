#pragma once
// The page "升级": the selected character's level-up table (60 levels × 15 values) as a grid,
// edited cell by cell, set in bulk, or put back to the level catalog's values. The level
// record addresses are kept per selector position until detach.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/party/party_lists.hpp"

namespace tw {

inline constexpr int kLevelColumns = 15;
inline constexpr int kMaxLevels = 60;
inline constexpr int kLevelCachePositions = 26;

class LevelUpTables final : public FeatureFamily {
  public:
    LevelUpTables(FamilyContext& context, PartyLists& partyLists);

    std::string_view Name() const override { return "levels"; }
    void Detached() override;

    // Select character on "古剑贰升级组合框1": fills the grid and the level selector.
    void SelectCharacter(int position);
    // Whether the grid was filled by a selection (the unfilled grid shows its 16 design rows).
    bool GridFilled() const { return m_filled; }
    // The grid's level rows (row i = level i), 15 value texts each; empty: header only.
    const std::vector<std::array<std::string, kLevelColumns>>& Grid() const { return m_grid; }
    // "古剑贰升级组合框3": "全部等级" then "第i级".
    const std::vector<std::string>& LevelEntries() const { return m_levelEntries; }
    int LevelSelection() const { return m_levelSelection; }
    void SelectLevel(int position);
    // "古剑贰升级组合框2": "全部=" ... "经验=" followed by the value text.
    const std::vector<std::string>& ColumnEntries() const { return m_columnEntries; }
    int ColumnSelection() const { return m_columnSelection; }
    void SelectColumn(int position);
    const std::string& ValueText() const { return m_valueText; }
    void SetValueText(const std::string& text);

    void SelectCell(int row, int column);
    // The remembered cell now holds the text: written as an integer to its level record.
    void EditCell(const std::string& text);
    // Writes the value text's number to the chosen levels and columns.
    void BulkSet();
    // "恢复选择项各项数值": the catalog's values to the chosen levels and columns; sound 1.
    void RestoreLevelValues();

    // The level-up table of the id (none when no resolved table is named "lvUp" + id).
    std::int64_t FindTable(std::int64_t characterId);
    bool HasCachedRecords() const;

  private:
    const std::vector<Address>& LevelRecords(int position, std::int64_t table);
    // The chosen levels (1-based) and columns (1-15) of the bulk set and the restore.
    std::vector<int> ChosenLevels() const;
    std::vector<int> ChosenColumns() const;
    std::int64_t SelectedCharacterId() const;

    FamilyContext& m_context;
    PartyLists& m_partyLists;
    bool m_filled = false;
    std::vector<std::array<std::string, kLevelColumns>> m_grid;
    std::vector<std::string> m_levelEntries;
    int m_levelSelection = -1;
    std::vector<std::string> m_columnEntries;
    int m_columnSelection = 0;
    std::string m_valueText = "9999";
    int m_cellRow = 0;
    int m_cellColumn = 0;
    std::vector<Address> m_shownRecords;
    std::array<std::optional<std::vector<Address>>, kLevelCachePositions> m_records;
};

}  // namespace tw
