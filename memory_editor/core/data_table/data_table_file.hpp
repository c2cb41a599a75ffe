#pragma once
// The game's data table file ("data.table"): a chain of table blocks, all integers 32-bit
// little-endian. Reading it never trusts a size or a count that the file's bytes cannot back:
// every read is bounded by the file, and a block that does not fit ends the chain with a
// reason, keeping the tables before it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The viewer shows at most this many tables; the rest of a longer file is not read.
inline constexpr std::size_t kMaxDataTables = 150;
// Offsets in a table block.
inline constexpr std::uint64_t kTableBlockHeader = 0x14;  // id, size, columns, rows, name length
inline constexpr std::uint64_t kTableBlockChainGap = 8;   // the next block starts at B + S + 8

struct TableBlock {
    std::uint64_t offset = 0;       // B
    std::int32_t id = 0;            // shown as the node's first text
    std::uint32_t size = 0;         // S
    std::uint32_t columnCount = 0;  // C
    std::uint32_t rowCount = 0;     // R
    std::uint32_t nameLength = 0;   // L
    // Where the rows may lie: B + S + 8, or the file's end when the size points past it.
    std::uint64_t rowsEnd = 0;

    std::uint64_t ColumnCodesOffset() const { return offset + kTableBlockHeader; }
    // The first row: after the column codes and the name area (L + 2 bytes).
    std::uint64_t FirstRow() const {
        return offset + kTableBlockHeader + columnCount + nameLength + 2;
    }
};

class DataTableFile {
  public:
    DataTableFile() = default;
    // Reads the chain of table blocks of the file's bytes (at most kMaxDataTables).
    explicit DataTableFile(std::string bytes);

    std::string_view Bytes() const { return m_bytes; }
    std::uint64_t Size() const { return m_bytes.size(); }
    const std::vector<TableBlock>& Tables() const { return m_tables; }
    // The column type codes of a table, one byte per column.
    std::string_view ColumnCodes(const TableBlock& table) const;
    // Why the chain ended before the end of the file; empty when it reached it (or when only
    // the table limit stopped it).
    const std::string& Problem() const { return m_problem; }
    // The file holds more blocks than the viewer shows.
    bool MoreTablesThanShown() const { return m_moreTables; }

    // The unsigned 32-bit word at a position, or nothing when its 4 bytes pass the file's end.
    std::optional<std::uint32_t> Word(std::uint64_t position) const;

  private:
    std::string m_bytes;
    std::vector<TableBlock> m_tables;
    std::string m_problem;
    bool m_moreTables = false;
};

// A data table file read from disk, or why it could not be read (not a regular file,
// unreadable, larger than 4 GiB: offsets in the file are 32-bit).
struct DataTableFileRead {
    std::optional<DataTableFile> file;
    std::string problem;
};
DataTableFileRead ReadDataTableFile(const std::filesystem::path& path);

}  // namespace tw
