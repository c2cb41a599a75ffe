#pragma once
// Where each row of a table starts. Rows have variable length, so reaching row k means
// walking over the k - 1 rows before it by their length words (the next row starts at
// P + N + 4); every start found on the way is kept, so stepping to the next row, or dumping
// a table row after row, is one step each.

#include <cstdint>
#include <string>
#include <vector>

#include "memory_editor/core/data_table/data_table_file.hpp"

namespace tw {

struct RowStart {
    std::uint64_t offset = 0;
    std::string problem;  // why the row cannot be reached; empty when it can
};

class TableRowStarts {
  public:
    // Row k (1-based, at most the table's row count). A start that would lie outside the
    // table's block, or a length word past it, is a problem, never a read past the file.
    RowStart Start(const DataTableFile& file, const TableBlock& table, std::uint32_t k);
    // Starts known so far (the walk's memory; at most one per 4 bytes of the block).
    std::size_t Known() const { return m_starts.size(); }

  private:
    std::vector<std::uint32_t> m_starts;  // m_starts[k - 1] is the start of row k
};

}  // namespace tw
