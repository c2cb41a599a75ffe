#pragma once
// The tree of the table page: one node per table in file order (at most 150), each with one
// child per row ("1" ... R). Tree positions count every node from 0, a table's node followed
// by its rows; the tables' positions find the table any node belongs to.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"

namespace tw {

// A node: its table (0-based) and its row (1 ... R), row 0 being the table's node itself.
struct TableTreeNode {
    std::size_t table = 0;
    std::uint32_t row = 0;
    friend bool operator==(const TableTreeNode&, const TableTreeNode&) = default;
};

struct TableTreeEntry {
    TableBlock block;
    std::uint64_t position = 0;  // the table node's tree position
    // Field 2 of the table's first row (GBK), when the decoding reached it; for a table
    // without rows this is whatever follows its header.
    std::optional<std::string> firstRowName;
};

class DataTableTree {
  public:
    DataTableTree() = default;
    explicit DataTableTree(const DataTableFile& file);

    bool Empty() const { return m_entries.empty(); }
    const std::vector<TableTreeEntry>& Entries() const { return m_entries; }

    // The table node's text (GBK, before the display conversion): field 2 of its first row,
    // or with "显示内置名称" the table name catalog's display name of that value (the value
    // itself when no row names it); the table id while field 2 is unknown.
    std::string NodeText(std::size_t table, bool builtInNames,
                         const Game2Catalog& tableNames) const;

    std::uint64_t Position(TableTreeNode node) const;
    // The node at a tree position, found through the tables' positions.
    std::optional<TableTreeNode> NodeAt(std::uint64_t position) const;

  private:
    std::vector<TableTreeEntry> m_entries;
    std::uint64_t m_nodeCount = 0;
};

}  // namespace tw
