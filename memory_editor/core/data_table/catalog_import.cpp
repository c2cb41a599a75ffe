/*
 * Turns one table of a data.table file into the text of a catalog and helps pick the table to use.
 * An import entry ties a command name to a catalog kind, a field preset and a row prefix. The
 * conversion takes the rows in turn through locating, decoding, checking and dumping, then checks
 * the finished text as a whole. The first failure ends the work with its reason in problem, so
 * callers must look there before using text, which may already hold rows.
 */
#include "memory_editor/core/data_table/catalog_import.hpp"

#include <array>

#include "common/text/codecs.hpp"
#include "memory_editor/core/data_table/row_starts.hpp"
#include "memory_editor/core/data_table/table_row.hpp"

namespace tw {

namespace {

constexpr std::array<CatalogImport, kFieldPresetCount> kImports{{
    {"monster", Game2CatalogKind::Monster, FieldPreset::Monster, ""},
    {"equipment", Game2CatalogKind::Equipment, FieldPreset::Equipment, ""},
    {"skill", Game2CatalogKind::Skill, FieldPreset::Skill, "0|"},
    {"achievement", Game2CatalogKind::Achievement, FieldPreset::Achievement, ""},
    {"scene", Game2CatalogKind::Scene, FieldPreset::Scene, ""},
    {"chivalry", Game2CatalogKind::Chivalry, FieldPreset::Chivalry, ""},
}};

bool BreaksCatalogRow(std::string_view text) {
    return text.find_first_of("|\r\n") != std::string_view::npos;
}

}  // namespace

std::span<const CatalogImport> CatalogImports() {
    return kImports;
}

// Matches the whole name, case included. The pointer leads into the static table, so it stays
// valid and must not be freed; an unknown name gives nullptr.
const CatalogImport* FindCatalogImport(std::string_view name) {
    for (const CatalogImport& import : kImports) {
        if (import.name == name) {
            return &import;
        }
    }
    return nullptr;
}

ImportedCatalog CatalogFromTable(const DataTableFile& file, const TableBlock& table,
                                 const CatalogImport& import) {
    ImportedCatalog catalog;
    const Game2CatalogInfo& info = Game2CatalogInfoOf(import.kind);
    if (table.rowCount < info.gameRows) {
        catalog.problem = "the table has " + std::to_string(table.rowCount) + " rows, the " +
                          std::string(import.name) + " catalog needs " +
                          std::to_string(info.gameRows);
        return catalog;
    }
    DumpFields fields;
    fields.numbers = FieldPresetNumbers(import.preset);
    TableRowStarts starts;
    TableRow row;
    // A preset may reach past the table's last column: a need of 7 fields in a 5-column table is
    // cut to 5 here.
    const std::size_t needed = std::min<std::size_t>(fields.FieldsNeeded(), table.columnCount);
    for (std::uint32_t k = 1; k <= table.rowCount; ++k) {
        const RowStart start = starts.Start(file, table, k);
        if (!start.problem.empty()) {
            catalog.problem = start.problem;
            catalog.damaged = true;
            return catalog;
        }
        DecodeTableRow(file, table, start.offset, row, needed);
        if (!row.problem.empty()) {
            catalog.problem = "row " + std::to_string(k) + ", " + row.problem;
            catalog.damaged = true;
            return catalog;
        }
        // Preset numbers count from 1, so 3 reads fields[2]; 0 and numbers past the decoded fields
        // are skipped. The test comes before the append because a "|" inside a value would read as
        // a field boundary. The row itself was readable, so damaged stays false.
        for (const std::int32_t number : fields.numbers) {
            if (number > 0 && static_cast<std::size_t>(number) <= row.fieldCount &&
                BreaksCatalogRow(row.fields[static_cast<std::size_t>(number) - 1].value)) {
                catalog.problem = "row " + std::to_string(k) + ", field " + std::to_string(number) +
                                  ": holds a \"|\" or a line break, which a catalog row cannot";
                return catalog;
            }
        }
        catalog.text.append(import.rowPrefix);
        AppendDumpLine(row, fields, DisplayScript::Simplified, catalog.text);
    }
    // Enough rows do not prove that this is the right table, so the joined text must also pass the
    // check for its catalog.
    if (std::string shape = CheckGame2CatalogText(info, catalog.text); !shape.empty()) {
        catalog.problem =
            "the rows do not have the " + std::string(import.name) + " catalog's form: " + shape;
    }
    return catalog;
}

// Node texts are GBK, so the entry is converted before comparing. The first match in file order
// wins.
std::optional<std::size_t> SuggestedTable(const DataTableTree& tree, const Game2Catalog& tableNames,
                                          FieldPreset preset) {
    const std::string entry = Utf8ToGbk(FieldPresetEntry(preset));
    for (std::size_t table = 0; table < tree.Entries().size(); ++table) {
        if (tree.NodeText(table, true, tableNames) == entry) {
            return table;
        }
    }
    return std::nullopt;
}

}  // namespace tw
