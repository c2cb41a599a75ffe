/*
 * Lays the tables and rows of a file out as one numbered sequence of nodes without storing a node
 * per row. The constructor records where each table starts and the name found in its first row;
 * Position and NodeAt convert between a node and its number by these starts, and NodeText picks a
 * table's label from what was recorded.
 */
#include "memory_editor/core/data_table/data_table_tree.hpp"

#include <algorithm>

#include "memory_editor/core/data_table/table_row.hpp"

namespace tw {

DataTableTree::DataTableTree(const DataTableFile& file) {
    TableRow row;
    for (const TableBlock& block : file.Tables()) {
        TableTreeEntry entry;
        entry.block = block;
        entry.position = m_nodeCount;
        // Tables of 3 and 2 rows get positions 0 and 4, and 7 nodes in all. Widening first keeps
        // the + 1 from wrapping in 32 bits.
        m_nodeCount += std::uint64_t{block.rowCount} + 1;
        DecodeTableRow(file, block, block.FirstRow(), row, 2);
        if (row.fieldCount >= 2) {
            entry.firstRowName = row.fields[1].value;
        }
        m_entries.push_back(std::move(entry));
    }
}

std::string DataTableTree::NodeText(std::size_t table, bool builtInNames,
                                    const Game2Catalog& tableNames) const {
    const TableTreeEntry& entry = m_entries.at(table);
    if (!entry.firstRowName) {
        return std::to_string(entry.block.id);
    }
    if (builtInNames) {
        if (const auto index = tableNames.FindByText(1, *entry.firstRowName)) {
            return std::string(tableNames.Field(*index, 2));
        }
    }
    return *entry.firstRowName;
}

std::uint64_t DataTableTree::Position(TableTreeNode node) const {
    return m_entries.at(node.table).position + node.row;
}

std::optional<TableTreeNode> DataTableTree::NodeAt(std::uint64_t position) const {
    if (position >= m_nodeCount) {
        return std::nullopt;
    }
    // The nearest table node at or before the position.
    const auto after = std::ranges::upper_bound(m_entries, position, {}, &TableTreeEntry::position);
    // upper_bound finds the first table past the position, so the one before it owns the node.
    // With starts 0 and 4, position 5 gives table 1, row 1. The - 1 is sound because the first
    // table starts at 0.
    const auto table = static_cast<std::size_t>(after - m_entries.begin()) - 1;
    return TableTreeNode{table, static_cast<std::uint32_t>(position - m_entries[table].position)};
}

}  // namespace tw
