/*
 * Reads a data.table file into memory and splits it into a list of table blocks. The constructor
 * walks the chain from offset 0, checks each header against the bytes present and records why it
 * broke off; row contents stay undecoded. Word and ColumnCodes later read from the same stored
 * bytes. ReadDataTableFile screens the path and size first, so its own problem concerns the disk,
 * while a broken chain still yields a file, with the reason in Problem().
 */
#include "memory_editor/core/data_table/data_table_file.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "common/file_io.hpp"
#include "common/text/hex.hpp"

namespace tw {

namespace {

constexpr std::uint64_t kLargestFile = 0xFFFFFFFFull;

std::string TableAt(std::size_t number, std::uint64_t offset) {
    // Offsets of a file the viewer reads fit in 32 bits.
    return "table " + std::to_string(number) + " at offset 0x" +
           IntToHex(static_cast<std::int32_t>(offset), false);
}

}  // namespace

DataTableFile::DataTableFile(std::string bytes) : m_bytes(std::move(bytes)) {
    const std::uint64_t fileSize = m_bytes.size();
    if (fileSize > kLargestFile) {
        m_problem = "the file is larger than 4 GiB";
        return;
    }
    // B grows by S + 8 >= 8 with every block, so the chain can neither loop nor go back.
    std::uint64_t block = 0;
    while (block < fileSize) {
        // Tested only while bytes remain, so a file of exactly 150 tables ends without the
        // more-tables mark.
        if (m_tables.size() == kMaxDataTables) {
            m_moreTables = true;
            return;
        }
        const std::size_t number = m_tables.size() + 1;
        // The subtraction cannot wrap because block < fileSize. Once past this test the five Word
        // calls below must hold a value: the last reads bytes 0x10 to 0x13, inside the 0x14-byte
        // header.
        if (fileSize - block < kTableBlockHeader) {
            m_problem = TableAt(number, block) + ": its header runs past the end of the file";
            return;
        }
        TableBlock table;
        table.offset = block;
        table.id = static_cast<std::int32_t>(*Word(block));
        table.size = *Word(block + 0x4);
        table.columnCount = *Word(block + 0x8);
        table.rowCount = *Word(block + 0xC);
        table.nameLength = *Word(block + 0x10);
        // The sum is 64-bit, so huge counts cannot wrap it. With the block at 0, 3 columns and a
        // name length of 4, the first row lies at 20 + 3 + 4 + 2 = 29.
        if (table.FirstRow() > fileSize) {
            m_problem = TableAt(number, block) + ": its " + std::to_string(table.columnCount) +
                        " column codes and name area of " + std::to_string(table.nameLength) +
                        " bytes run past the end of the file";
            return;
        }
        const std::uint64_t blockEnd = block + table.size + kTableBlockChainGap;
        table.rowsEnd = std::min(blockEnd, fileSize);
        // Every row takes at least its 4-byte length word inside the block.
        const std::uint64_t rowSpace =
            table.rowsEnd > table.FirstRow() ? table.rowsEnd - table.FirstRow() : 0;
        // 40 bytes of row space admit at most 10 rows, and no space admits only a count of 0. This
        // ties rowCount to the file's real size before other code loops over it.
        if (table.rowCount > rowSpace / 4) {
            m_problem = TableAt(number, block) + ": " + std::to_string(table.rowCount) +
                        " rows cannot fit in its " + std::to_string(rowSpace) + " bytes of rows";
            return;
        }
        // Stored before the size check, so a last block whose size overshoots stays usable, with
        // rowsEnd cut to the file's end.
        m_tables.push_back(table);
        if (blockEnd > fileSize) {
            m_problem = TableAt(number, block) + ": its size " + std::to_string(table.size) +
                        " points past the end of the file";
            return;
        }
        block = blockEnd;
    }
}

std::string_view DataTableFile::ColumnCodes(const TableBlock& table) const {
    return std::string_view(m_bytes).substr(table.ColumnCodesOffset(), table.columnCount);
}

std::optional<std::uint32_t> DataTableFile::Word(std::uint64_t position) const {
    // The first test keeps the subtraction from wrapping. In a 10-byte file, position 6 is the
    // last that gives a word.
    if (position > m_bytes.size() || m_bytes.size() - position < 4) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, m_bytes.data() + position,
                4);  // the file and every target are little-endian
    return value;
}

DataTableFileRead ReadDataTableFile(const std::filesystem::path& path) {
    DataTableFileRead read;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        read.problem = path.string() + " is not a regular file";
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        read.problem = "cannot read " + path.string();
        return read;
    }
    if (size > kLargestFile) {
        read.problem = path.string() + " is larger than 4 GiB";
        return read;
    }
    Result<std::string> bytes = ReadWholeFile(path, kLargestFile);
    if (!bytes) {
        read.problem = bytes.error();
        return read;
    }
    read.file.emplace(std::move(*bytes));
    return read;
}

}  // namespace tw
