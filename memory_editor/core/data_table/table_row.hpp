#pragma once
// One row of a data table decoded field by field, by the column type codes of its table:
// "f" a float, "l" an integer, "s" a UTF-8 string, "t" a list. A column of any other code
// is not decoded and does not move the reading position on. Every read is bounded by the file.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "memory_editor/core/data_table/data_table_file.hpp"

namespace tw {

inline constexpr char kFloatColumn = 'f';
inline constexpr char kIntColumn = 'l';
inline constexpr char kStringColumn = 's';
inline constexpr char kListColumn = 't';
// A string whose length word is this is null: it takes only the 4 bytes of its length word.
inline constexpr std::uint32_t kNullStringLength = 0xFFFFFFFF;
// A list field's fixed part: 4 bytes, value, element count, 4 bytes, element type, 2 bytes.
inline constexpr std::uint64_t kListHeader = 19;

struct TableField {
    char code = 0;
    // The field as the grid's value column shows it, GBK before the display conversion: the
    // number as text, the decoded string, a list's value V; empty for an unknown code.
    std::string value;
    // A list's elements, in order (grid columns 2, 3, ...).
    std::vector<std::string> elements;
};

struct TableRow {
    // One field per column decoded, in column order; fewer than the table's columns when
    // decoding stopped at a problem or at the requested field count.
    std::vector<TableField> fields;
    std::size_t fieldCount = 0;  // fields[0 .. fieldCount) are this row's; the rest is spare
    std::uint64_t end = 0;       // the position after the last field decoded
    std::string problem;         // why decoding stopped early; empty when it did not
};

// The text of a string field's bytes as the game's text reader gives it: the bytes before the
// first zero byte, decoded as UTF-8 and converted to GBK (characters without a GBK form, and
// broken sequences, become "?"). A text that is a single blank is shown as "FFFFFFFF".
std::string DataTableText(std::string_view utf8);

// Decodes the row whose length word is at `rowStart`: its fields start 4 bytes later. At most
// `fieldLimit` fields are decoded. Reuses the storage of `row`.
void DecodeTableRow(const DataTableFile& file, const TableBlock& table, std::uint64_t rowStart,
                    TableRow& row,
                    std::size_t fieldLimit = std::numeric_limits<std::size_t>::max());

}  // namespace tw
