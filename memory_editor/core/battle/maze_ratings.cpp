/*
 * Lists the game's maze records, shows the counters of the selected one and writes edits straight
 * back to game memory. FillMazeList stores each record's address beside its name, and
 * SelectedRecord hands that address to the reads and writes. SelectMaze fills the text grid, which
 * a single edit or a whole-column set then changes. An edit goes to the remembered cell, so
 * RememberMazeCell has to come before WriteMazeCell.
 */
#include "memory_editor/core/battle/maze_ratings.hpp"

#include <algorithm>

#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

MazeRatings::MazeRatings(FamilyContext& context, PartyLists& partyLists)
    : m_context(context), m_partyLists(partyLists) {
    // Builds the column captions from the default value, so they are complete before the first
    // edit of it.
    SetColumnValue(columnValue);
}

// The stored record addresses belong to the process being left, so list, selection and grid go
// together. The column value and its captions stay.
void MazeRatings::Detached() {
    m_mazes.clear();
    m_selectedMaze = -1;
    m_cells = {};
    m_gridEnabled = false;
    m_rememberedCell = {};
}

void MazeRatings::FillMazeList() {
    GameSession& game = m_context.session;
    m_mazes.clear();
    m_selectedMaze = -1;
    if (!game.IsAttached()) {
        return;
    }
    const std::int32_t map = game.ReadInt32(At(game.Attachment().mazeRatingMapPointerAddress, 0));
    // The map object holds its header pointer at offset 4 and its node count at offset 8.
    const std::int32_t header = game.ReadInt32(At(map, 4));
    const std::int32_t count = game.ReadInt32(At(map, 8));
    if (count <= 0) {
        return;  // no walk through a map that is not there
    }
    for (const Address node : game.WalkMap(At(header, 0), static_cast<std::size_t>(count))) {
        const std::int32_t record = game.ReadInt32(At(static_cast<std::int64_t>(node), 0x10));
        // The name takes two steps: the record holds a pointer, and the text is read from where
        // that points.
        const std::string name =
            game.ReadGameText(At(game.ReadInt32(At(record, kMazeNameOffset)), 0));
        m_mazes.push_back({name, record});
    }
    if (!m_mazes.empty()) {
        SelectMaze(0);
    }
}

void MazeRatings::OpenMazeSelector() {
    if (m_context.session.IsAttached() && m_mazes.empty()) {
        m_partyLists.RefreshPartyLists();
    }
}

// Turns the selection into a record address. SelectMaze stores its index unchecked, so the range
// test here is what keeps -1 or a stale index from reaching m_mazes.
std::optional<std::int64_t> MazeRatings::SelectedRecord() const {
    if (m_selectedMaze < 0 || static_cast<std::size_t>(m_selectedMaze) >= m_mazes.size()) {
        return std::nullopt;
    }
    return m_mazes[static_cast<std::size_t>(m_selectedMaze)].value;
}

void MazeRatings::SelectMaze(int index) {
    m_selectedMaze = index;
    GameSession& game = m_context.session;
    const std::optional<std::int64_t> record = SelectedRecord();
    if (!game.IsAttached() || !record) {
        return;
    }
    for (std::int32_t i = 1; i <= kMazeRows; ++i) {
        for (std::int32_t j = 1; j <= kMazeColumns; ++j) {
            m_cells[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] =
                IntText(game.ReadInt32(MazeCellAddress(*record, i, j)));
        }
    }
    m_gridEnabled = true;
}

void MazeRatings::WriteMazeCell(int row, int column, const std::string& text) {
    if (row >= 1 && row <= kMazeRows && column >= 1 && column <= kMazeColumns) {
        m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = text;
    }
    GameSession& game = m_context.session;
    // The row and column arguments affect the shown text alone; the memory write goes to this
    // remembered cell.
    const GridCell cell = m_rememberedCell;
    const std::optional<std::int64_t> record = SelectedRecord();
    // Only the grid's 8 × 3 cells lie in the record.
    if (!game.IsAttached() || !record || cell.row < 1 || cell.row > kMazeRows || cell.column < 1 ||
        cell.column > kMazeColumns) {
        return;
    }
    // Row 2, column 3 lies at 0x10 + 12 + 8 = 0x24 from the record's start.
    game.WriteInt32(MazeCellAddress(*record, cell.row, cell.column), LeadingInt(text));
}

void MazeRatings::SetMazeColumn(int item) {
    GameSession& game = m_context.session;
    const std::optional<std::int64_t> record = SelectedRecord();
    if (!game.IsAttached() || !record || item < 0 || item >= kMazeColumns) {
        return;
    }
    const std::int32_t v = LeadingInt(columnValue);
    for (std::int32_t i = 1; i <= kMazeRows; ++i) {
        // The item counts from 0 and record columns from 1, hence the added 1.
        game.WriteInt32(MazeCellAddress(*record, i, item + 1), v);
    }
    m_gridEnabled = true;
    // Reads the record again, so the grid shows what the game now holds.
    SelectMaze(m_selectedMaze);
}

void MazeRatings::SetColumnValue(const std::string& text) {
    columnValue = text;
    for (std::size_t i = 0; i < m_columnItems.size(); ++i) {
        // Each caption is rebuilt from its base name; appending to the old caption would pile up
        // earlier values.
        m_columnItems[i] = MazeColumnItemNames()[i] + text;
    }
}

}  // namespace tw
