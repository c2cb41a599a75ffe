// emberlock catalogs --data-table FILE --table CATALOG=K ... -o DIR: complete catalog files
// (game2_monster.txt, ...) made from the tables of the player's own data.table, each row one
// dump line of the catalog's field-number preset. The files are written only when every
// table named gives its catalog.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/data_table_options.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "common/file_io.hpp"
#include "memory_editor/core/data_table/catalog_import.hpp"

namespace tw::emberlock {

namespace {

// The import is borrowed, not owned. Two choices mean the same catalog when their pointers are
// equal, which relies on a name being looked up to the same object each time.
struct CatalogChoice {
    const CatalogImport* import = nullptr;
    std::uint32_t table = 0;  // 1-based, tree order
};

// As returned by ParseArguments, it has at least one choice, no catalog twice and a folder that is
// not empty. The choices keep the order of the command line, which is also the order of the
// output.
struct CatalogsArguments {
    std::filesystem::path file;
    std::vector<CatalogChoice> choices;
    std::filesystem::path folder;
};

std::string CatalogNames() {
    std::string names;
    for (const CatalogImport& import : CatalogImports()) {
        names += (names.empty() ? "" : ", ") + std::string(import.name);
    }
    return names;
}

std::optional<CatalogChoice> ParseChoice(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    CatalogChoice choice;
    // Without an equals sign the position is npos and the whole text is looked up as a name, which
    // does no harm because the next test refuses it. That test must come before equals + 1 is
    // used, since npos + 1 wraps to 0.
    choice.import = FindCatalogImport(text.substr(0, equals));
    if (equals == std::string_view::npos || choice.import == nullptr) {
        error = "--table takes CATALOG=K, CATALOG one of " + CatalogNames();
        return std::nullopt;
    }
    const std::optional<std::uint32_t> table = PositiveNumber(text.substr(equals + 1));
    if (!table) {
        error = "--table " + std::string(text) + ": K is a table number from 1";
        return std::nullopt;
    }
    choice.table = *table;
    return choice;
}

std::optional<CatalogsArguments> ParseArguments(std::span<const std::string_view> arguments,
                                                std::string& error) {
    CatalogsArguments parsed;
    bool haveFile = false;
    bool haveFolder = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view name = arguments[index];
        // Options come in pairs, so a last argument without a partner is refused before its name
        // is checked: a trailing --foo is told that it needs a value, while a bare word is called
        // unknown.
        if (index + 1 >= arguments.size()) {
            error = name.starts_with("-") ? std::string(name) + " needs a value"
                                          : "unknown argument " + std::string(name);
            return std::nullopt;
        }
        // Steps past the value here, so a value that starts with a dash is not taken for an
        // option.
        const std::string_view value = arguments[++index];
        if (name == "--data-table") {
            parsed.file = PathArgument(value);
            haveFile = true;
        } else if (name == "-o") {
            parsed.folder = PathArgument(value);
            // An empty folder name counts as not given and is refused by the final test.
            haveFolder = !value.empty();
        } else if (name == "--table") {
            const std::optional<CatalogChoice> choice = ParseChoice(value, error);
            if (!choice) {
                return std::nullopt;
            }
            // Each catalog has one file name, so naming it twice, even with different tables,
            // would make the second file replace the first.
            for (const CatalogChoice& earlier : parsed.choices) {
                if (earlier.import == choice->import) {
                    error = "the " + std::string(choice->import->name) + " catalog is named twice";
                    return std::nullopt;
                }
            }
            parsed.choices.push_back(*choice);
        } else {
            error = "unknown argument " + std::string(name);
            return std::nullopt;
        }
    }
    if (!haveFile || !haveFolder || parsed.choices.empty()) {
        error = "name the data.table file, at least one --table and the folder -o";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

int RunCatalogs(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<CatalogsArguments> parsed = ParseArguments(arguments, error);
    if (!parsed) {
        err << "emberlock: " << error << '\n' << kCatalogsUsage;
        return kExitUsage;
    }
    DataTableFileRead read;
    if (const int code = ReadTableFile(parsed->file, read, err); code != kExitOk) {
        return code;
    }
    // The file belongs to read, and the table pointers below point to its data, so read has to
    // live until the end of the function.
    const DataTableFile& file = *read.file;
    // Every catalog is made before any is written: a refusal leaves the folder as it was.
    std::vector<ImportedCatalog> made;
    int code = kExitOk;
    // A failing choice does not stop the loop, so one run reports the problems of all choices. The
    // exit code kept is the numerically highest one met.
    for (const CatalogChoice& choice : parsed->choices) {
        const TableBlock* table = ChosenTable(file, choice.table, err);
        if (table == nullptr) {
            // When the file itself has a problem, a missing table is put down to that and not to
            // the number the user gave.
            code = std::max(code, file.Problem().empty() ? kExitUsage : kExitCannotRead);
            continue;
        }
        ImportedCatalog catalog = CatalogFromTable(file, *table, *choice.import);
        if (!catalog.problem.empty()) {
            err << "emberlock: " << choice.import->name << " from table " << choice.table << ": "
                << catalog.problem << '\n';
            code = std::max(code, catalog.damaged ? kExitCannotRead : kExitFailed);
        }
        // Skipped choices leave this list shorter than the choices, but they also set the code, so
        // the writing loop below runs only when made[i] belongs to choices[i].
        made.push_back(std::move(catalog));
    }
    if (code != kExitOk) {
        err << "emberlock: no catalog was written\n";
        return code;
    }
    std::error_code folderError;
    // Takes an error code so that it does not throw. The code is not looked at: a folder that
    // could not be made shows up as a failed write below.
    std::filesystem::create_directories(parsed->folder, folderError);
    Json written = Json::array();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const CatalogChoice& choice = parsed->choices[i];
        const Game2CatalogInfo& info = Game2CatalogInfoOf(choice.import->kind);
        const std::filesystem::path path = parsed->folder / std::string(info.fileName);
        // Stops at the first failed write. Catalogs written before it stay in the folder, and the
        // JSON summary is not printed.
        if (const std::string writeError = WriteFileAtomically(path, made[i].text).error();
            !writeError.empty()) {
            err << "emberlock: " << writeError << '\n';
            return kExitFailed;
        }
        written.push_back({{"catalog", choice.import->name},
                           {"file", path.string()},
                           {"table", choice.table},
                           {"rows", file.Tables()[choice.table - 1].rowCount}});
    }
    out << Json{{"catalogs", written}}.dump() << '\n';
    return kExitOk;
}

}  // namespace tw::emberlock
