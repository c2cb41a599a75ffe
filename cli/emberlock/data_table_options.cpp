/*
 * Shared plumbing for commands that work on a data table file. Text arguments become numbers or a
 * path, ReadTableFile fills the caller's result and turns failures into exit codes, and
 * ChosenTable then looks up one table in the file that was read. Only those last two write to err;
 * the parsers report bad text as nullopt and leave the wording to the caller.
 */
#include "cli/emberlock/data_table_options.hpp"

#include <charconv>
#include <string>
#include <system_error>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/whole_number.hpp"

namespace tw::emberlock {

std::optional<std::uint32_t> PositiveNumber(std::string_view text) {
    const std::optional<std::uint32_t> number = WholeNumber<std::uint32_t>(text);
    if (!number || *number == 0) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::array<std::int32_t, 5>> FieldNumbers(std::string_view text) {
    std::array<std::int32_t, 5> numbers{0, 0, 0, 0, 0};
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::optional<std::int32_t> number = WholeNumber<std::int32_t>(text.substr(0, comma));
        // Tested before the store, so a sixth number is refused instead of running past the array.
        // "7,-2" ends as {7, -2, 0, 0, 0}.
        if (!number || count == numbers.size()) {
            return std::nullopt;
        }
        numbers[count++] = *number;
        if (comma == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(comma + 1);
    }
}

std::filesystem::path PathArgument(std::string_view text) {
    // Going through u8string makes the path decode the bytes as UTF-8; a plain char string would
    // be read in the platform's narrow encoding, which on Windows need not be UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

int ReadTableFile(const std::filesystem::path& path, DataTableFileRead& read, std::ostream& err) {
    std::error_code error;
    // The error_code overload does not throw, so a missing file also lands here and exits with 2.
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "emberlock: " << path.string() << " is not a regular file\n";
        return kExitUsage;
    }
    read = ReadDataTableFile(path);
    if (!read.file) {
        err << "emberlock: " << read.problem << '\n';
        return kExitCannotRead;
    }
    return kExitOk;
}

const TableBlock* ChosenTable(const DataTableFile& file, std::uint32_t number, std::ostream& err) {
    // The number must be at least 1, as PositiveNumber guarantees: 0 would pass this test and
    // number - 1 would wrap around.
    if (number <= file.Tables().size()) {
        return &file.Tables()[number - 1];
    }
    err << "emberlock: there is no table " << number << ": the file shows " << file.Tables().size()
        << " tables";
    if (!file.Problem().empty()) {
        err << " before " << file.Problem();
    }
    err << '\n';
    return nullptr;
}

}  // namespace tw::emberlock
