#pragma once
// The record grid of the table page: row 0 the header, row i (1 ... C) field i with its label
// "属性i" in column 0, its value in column 1 and a list's elements in columns 2 and on. Texts
// are GBK in their display form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "memory_editor/core/data_table/table_row.hpp"

namespace tw {

// A string longer than this many bytes makes its grid row taller.
inline constexpr std::size_t kGridLineBytes = 66;
inline constexpr std::int32_t kDefaultRowHeightUnit = 15;  // "古剑贰table编辑框3"
inline constexpr std::size_t kGridHeaderColumns = 5;
// Column 1 is this wide while a list field has elements.
inline constexpr std::int32_t kWideValueColumn = 410;

struct RecordGrid {
    std::vector<std::vector<std::string>> cells;  // cells[row][column]; rows may be shorter
    std::size_t columnCount = kGridHeaderColumns;
    bool wideValueColumn = false;
    std::vector<std::int32_t> rowHeights;  // per grid row; 0 keeps the grid's default height

    // The cell's text; empty outside the rows and columns filled.
    std::string_view Cell(std::size_t row, std::size_t column) const;
};

// The height of a grid row showing the text: 0 (default) unless the text is longer than 66
// bytes; then lines × unit, lines = ⌊length / 66⌋ + 1 plus the pieces the text splits into at
// runs of eight blanks when there are at least 2.
std::int32_t GridRowHeight(std::string_view text, std::int32_t unit);

RecordGrid MakeRecordGrid(const TableRow& row, std::int32_t rowHeightUnit, DisplayScript script);

}  // namespace tw
