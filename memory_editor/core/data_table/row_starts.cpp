/*
 * Finds where row k of a table begins by hopping over length words, and keeps the starts in
 * m_starts, which does not record its table, so one object must serve a single table of one file.
 */
#include "memory_editor/core/data_table/row_starts.hpp"

namespace tw {

RowStart TableRowStarts::Start(const DataTableFile& file, const TableBlock& table,
                               std::uint32_t k) {
    RowStart start;
    if (k == 0 || k > table.rowCount) {
        start.problem = "the table has no row " + std::to_string(k);
        return start;
    }
    if (m_starts.empty()) {
        m_starts.push_back(static_cast<std::uint32_t>(table.FirstRow()));
    }
    // Each step moves on by at least 4 bytes inside the block, so the walk ends.
    while (m_starts.size() < k) {
        const std::uint64_t row = m_starts.back();
        const std::uint64_t next = row + std::uint64_t{*file.Word(row)} + 4;
        // The first test keeps the unsigned subtraction from wrapping. With next at 114, a rowsEnd
        // of 118 leaves room for the length word, while 117 does not.
        if (next > table.rowsEnd || table.rowsEnd - next < 4) {
            start.problem = "row " + std::to_string(m_starts.size() + 1) +
                            " would start past the end of its table (row " +
                            std::to_string(m_starts.size()) + "'s length word is " +
                            std::to_string(*file.Word(row)) + ")";
            return start;
        }
        m_starts.push_back(static_cast<std::uint32_t>(next));
    }
    start.offset = m_starts[k - 1];
    return start;
}

}  // namespace tw
