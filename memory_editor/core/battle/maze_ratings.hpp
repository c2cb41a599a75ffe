#pragma once
// The maze rating records on the page "博物": a selector of the game's mazes
// ("古剑贰评分组合框1", rebuilt after every RefreshPartyLists) and a grid of 8 rows by three
// counters ("最大", "当前", "总数?") that can be edited cell by cell or set column by column.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_editor/core/battle/battle_tables.hpp"
#include "memory_editor/core/battle/battle_values.hpp"
#include "memory_editor/core/party/party_lists.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// Offsets in a MazeRatingRecord.
inline constexpr std::int32_t kMazeNameOffset = 0x04;
inline constexpr std::int32_t kMazeCellsOffset = 0x10;

// Cell (row 1-8, column 1-3) of the maze rating record R.
inline Address MazeCellAddress(std::int64_t record, std::int32_t row, std::int32_t column) {
    return At(record, kMazeCellsOffset + (row - 1) * 12 + (column - 1) * 4);
}

class MazeRatings final : public FeatureFamily {
  public:
    // RefreshPartyLists rebuilds the maze list when the selector is opened empty.
    MazeRatings(FamilyContext& context, PartyLists& partyLists);

    std::string_view Name() const override { return "maze"; }
    void Detached() override;

    // "古剑贰评分编辑框1": the value a column is set to.
    std::string columnValue = "99";

    // The mazes (text: the maze's name, GBK; value: the record's address).
    const std::vector<SelectorEntry>& Mazes() const { return m_mazes; }
    int SelectedMaze() const { return m_selectedMaze; }
    // The 8 × 3 cells as the grid shows them (row i, column j at [i - 1][j - 1]).
    const std::array<std::array<std::string, kMazeColumns>, kMazeRows>& Cells() const {
        return m_cells;
    }
    bool GridEnabled() const { return m_gridEnabled; }
    GridCell RememberedCell() const { return m_rememberedCell; }
    // The column selector's items ("最大迷宫评分＝" ... followed by the column value).
    const std::array<std::string, kMazeColumns>& ColumnItems() const { return m_columnItems; }

    // Rebuilds the maze list from the game's maze rating map (the first (value at M + 8)
    // nodes of its walk) and selects the first maze.
    void FillMazeList();
    // Opening the selector: an empty one is rebuilt through RefreshPartyLists while attached.
    void OpenMazeSelector();
    // A maze was chosen: its 24 counters are shown and the grid is enabled.
    void SelectMaze(int index);
    // A grid cell was selected (remembered for the next edit).
    void RememberMazeCell(int row, int column) { m_rememberedCell = {row, column}; }
    // The text of the remembered cell was changed: written as an integer.
    void WriteMazeCell(int row, int column, const std::string& text);
    // Column item (0-2) of all 8 rows := the column value; the maze is shown again.
    void SetMazeColumn(int item);
    // "古剑贰评分编辑框1" changed: the column selector's items follow it.
    void SetColumnValue(const std::string& text);

  private:
    std::optional<std::int64_t> SelectedRecord() const;

    FamilyContext& m_context;
    PartyLists& m_partyLists;
    std::vector<SelectorEntry> m_mazes;
    int m_selectedMaze = -1;
    std::array<std::array<std::string, kMazeColumns>, kMazeRows> m_cells{};
    bool m_gridEnabled = false;
    GridCell m_rememberedCell;
    std::array<std::string, kMazeColumns> m_columnItems;
};

}  // namespace tw
