// emberlock table FILE [--dump K [--fields A,B,C,D,E | --all-text] [--separator S] [-o OUT]]:
// the tables of the game's data.table as the table page's tree lists them, or the dump of one
// whole table exactly as the page's "开始输出" writes it (GBK, CR LF).

#include <filesystem>
#include <optional>
#include <string>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/data_table_options.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "common/file_io.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"

namespace tw::emberlock {

namespace {

// After a successful parse the file is set, and fields and output differ from their defaults only
// when dump is set.
struct TableArguments {
    std::filesystem::path file;
    std::optional<std::uint32_t> dump;  // 1-based, tree order
    DumpFields fields;
    std::optional<std::filesystem::path> output;
};

// One pass collects the options and their combinations are checked afterwards, so the order on the
// command line does not matter. A repeated option overwrites the earlier one: --dump 2 --dump 5
// leaves 5. The error must be empty on entry, because a leftover text would fail the parse at the
// end.
std::optional<TableArguments> ParseArguments(std::span<const std::string_view> arguments,
                                             std::string& error) {
    TableArguments parsed;
    bool haveFile = false;
    bool haveFields = false;
    bool dumpOnly = false;  // an option that needs --dump was given
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view name = arguments[index];
        // Checked once here so that each ++index below stays inside the arguments. The value is
        // taken whatever it looks like: --separator -o makes "-o" the separator.
        const bool takesValue =
            name == "--dump" || name == "--fields" || name == "--separator" || name == "-o";
        if (takesValue && index + 1 >= arguments.size()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        if (name == "--dump") {
            parsed.dump = PositiveNumber(arguments[++index]);
            if (!parsed.dump) {
                error = "--dump takes a table number from 1";
                return std::nullopt;
            }
        } else if (name == "--fields") {
            const std::optional<std::array<std::int32_t, 5>> numbers =
                FieldNumbers(arguments[++index]);
            if (!numbers) {
                error = "--fields takes one to five whole numbers separated by commas";
                return std::nullopt;
            }
            parsed.fields.numbers = *numbers;
            haveFields = dumpOnly = true;
        } else if (name == "--all-text") {
            parsed.fields.allText = dumpOnly = true;
        } else if (name == "--separator") {
            parsed.fields.separator = std::string(arguments[++index]);
            dumpOnly = true;
        } else if (name == "-o") {
            parsed.output = PathArgument(arguments[++index]);
            dumpOnly = true;
        } else if (!name.starts_with("-") && !haveFile) {
            // Only the first argument without a leading "-" becomes the file; a second one is
            // refused as unknown. A file named -x has to be given as ./-x.
            parsed.file = PathArgument(name);
            haveFile = true;
        } else {
            error = "unknown argument " + std::string(name);
            return std::nullopt;
        }
    }
    if (!haveFile) {
        error = "name the data.table file";
    } else if (haveFields && parsed.fields.allText) {
        error = "--fields and --all-text exclude each other";
    } else if (dumpOnly && !parsed.dump) {
        error = "--fields, --all-text, --separator and -o go with --dump";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return parsed;
}

// The JSON goes out before the file's problem is checked, so the tables found are printed even
// when the result is kExitCannotRead. Exceeding the table cap only adds a warning and does not
// change the exit code.
int ListTables(const DataTableFile& file, std::ostream& out, std::ostream& err) {
    Json tables = Json::array();
    for (const TableBlock& table : file.Tables()) {
        tables.push_back({{"offset", table.offset},
                          {"id", table.id},
                          {"columns", table.columnCount},
                          {"rows", table.rowCount}});
    }
    out << Json{{"tables", tables}}.dump() << '\n';
    if (file.MoreTablesThanShown()) {
        err << "emberlock: the file holds more than " << kMaxDataTables
            << " tables; the rest are not shown\n";
    }
    if (!file.Problem().empty()) {
        err << "emberlock: " << file.Problem() << '\n';
        return kExitCannotRead;
    }
    return kExitOk;
}

// Needs arguments.dump to be set; RunTable ensures this by listing the tables when it is not.
int DumpTable(const DataTableFile& file, const TableArguments& arguments, std::ostream& out,
              std::ostream& err) {
    const TableBlock* table = ChosenTable(file, *arguments.dump, err);
    if (table == nullptr) {
        // In a file read without a problem, a missing table number is the caller's mistake.
        // Otherwise the table may lie beyond the problem, so the result is a read failure.
        return file.Problem().empty() ? kExitUsage : kExitCannotRead;
    }
    if (!file.Problem().empty()) {
        err << "emberlock: " << file.Problem() << " (table " << *arguments.dump
            << " comes before it)\n";
    }
    // The whole dump is built in memory first, so a failure while building it leaves both the
    // output stream and an existing output file untouched.
    std::string dump;
    TableRowStarts starts;
    const std::string problem =
        AppendTableDump(file, *table, starts, arguments.fields, DisplayScript::Simplified, dump);
    if (!problem.empty()) {
        err << "emberlock: table " << *arguments.dump << ": " << problem
            << "; nothing was written\n";
        return kExitCannotRead;
    }
    if (!arguments.output) {
        out.write(dump.data(), static_cast<std::streamsize>(dump.size()));
        return out ? kExitOk : kExitFailed;
    }
    // An existing file is replaced by a rename once the new bytes are complete, so a failed write
    // leaves the old one as it was. An empty error text counts as success.
    if (const std::string error = WriteFileAtomically(*arguments.output, dump).error();
        !error.empty()) {
        err << "emberlock: " << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

// The usage text follows only errors found by ParseArguments. The later steps dereference
// read.file, so they run only after ReadTableFile has returned kExitOk.
int RunTable(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<TableArguments> parsed = ParseArguments(arguments, error);
    if (!parsed) {
        err << "emberlock: " << error << '\n' << kTableUsage;
        return kExitUsage;
    }
    DataTableFileRead read;
    if (const int code = ReadTableFile(parsed->file, read, err); code != kExitOk) {
        return code;
    }
    if (!parsed->dump) {
        return ListTables(*read.file, out, err);
    }
    return DumpTable(*read.file, *parsed, out, err);
}

}  // namespace tw::emberlock
