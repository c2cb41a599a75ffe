#pragma once
// What the data table commands (table, catalogs) share: their number arguments, the file's
// read with its exit codes, and the choice of a table by its number in tree order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "memory_editor/core/data_table/data_table_file.hpp"

namespace tw::emberlock {

// A whole number from 1.
std::optional<std::uint32_t> PositiveNumber(std::string_view text);
// "A,B,C,D,E": one to five whole numbers (any sign); boxes not given are 0.
std::optional<std::array<std::int32_t, 5>> FieldNumbers(std::string_view text);
// A path as the command line spells it (UTF-8).
std::filesystem::path PathArgument(std::string_view text);

// Reads the file: exit 2 when it is not a regular file, 3 when it cannot be read.
int ReadTableFile(const std::filesystem::path& path, DataTableFileRead& read, std::ostream& err);
// Table `number` (1-based, tree order), or nullptr with the reason written to err.
const TableBlock* ChosenTable(const DataTableFile& file, std::uint32_t number, std::ostream& err);

}  // namespace tw::emberlock
