/*
 * Builds the display cells of one decoded row and works out how tall each grid line must be.
 * MakeRecordGrid converts every text to the display script, adds a line per field under the header
 * and widens the grid for lists. Cells and heights share the same row index, with the header at 0.
 */
#include "memory_editor/core/data_table/record_grid.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"

namespace tw {

namespace {

constexpr std::string_view kEightBlanks = "        ";

std::string Shown(std::string_view gbk, DisplayScript script) {
    return MemoryEditorDisplayText(script, gbk).bytes;
}

}  // namespace

// The view points into cells, so it must not outlive the grid or a change to that cell.
std::string_view RecordGrid::Cell(std::size_t row, std::size_t column) const {
    if (row >= cells.size() || column >= cells[row].size()) {
        return {};
    }
    return cells[row][column];
}

std::int32_t GridRowHeight(std::string_view text, std::int32_t unit) {
    if (text.size() <= kGridLineBytes) {
        return 0;
    }
    std::int64_t lines = static_cast<std::int64_t>(text.size() / kGridLineBytes) + 1;
    std::int64_t pieces = 1;
    for (std::size_t at = text.find(kEightBlanks); at != std::string_view::npos;
         at = text.find(kEightBlanks, at + kEightBlanks.size())) {
        ++pieces;
    }
    // One piece means no run of blanks was found, and nothing is added. At unit 15, 140 bytes give
    // 140 / 66 + 1 = 3 lines, height 45; with one run of eight blanks there are 2 pieces, so 5
    // lines and height 75. Sixteen blanks in a row count as two runs.
    if (pieces >= 2) {
        lines += pieces;
    }
    const std::int64_t height = lines * unit;
    // The product is 64-bit so that a large unit cannot overflow; a negative unit ends as 0, the
    // default height.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(height, 0, INT32_MAX));
}

RecordGrid MakeRecordGrid(const TableRow& row, std::int32_t rowHeightUnit, DisplayScript script) {
    RecordGrid grid;
    grid.cells.reserve(row.fieldCount + 1);
    std::vector<std::string> header;
    for (const std::string_view text : {"名称", "数值&代码", "数据1.", "数据2..", "数据3..."}) {
        header.push_back(Shown(Utf8ToGbk(text), script));
    }
    grid.cells.push_back(std::move(header));
    grid.rowHeights.assign(row.fieldCount + 1, 0);
    const std::string label = Utf8ToGbk("属性");
    for (std::size_t i = 0; i < row.fieldCount; ++i) {
        const TableField& field = row.fields[i];
        std::vector<std::string> cells;
        cells.reserve(field.elements.size() + 2);
        cells.push_back(Shown(label + std::to_string(i + 1), script));
        cells.push_back(Shown(field.value, script));
        for (const std::string& element : field.elements) {
            cells.push_back(Shown(element, script));
        }
        if (!field.elements.empty()) {
            // A list widens the grid to its elements; a shorter list later keeps the columns.
            grid.columnCount = std::max(grid.columnCount, field.elements.size() + 2);
            grid.wideValueColumn = true;
        }
        if (field.code == kStringColumn) {
            // Measures the converted text, which is what the grid shows, and must come before
            // cells is moved away below.
            grid.rowHeights[i + 1] = GridRowHeight(cells[1], rowHeightUnit);
        }
        grid.cells.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace tw
