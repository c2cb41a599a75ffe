#pragma once
// Complete catalogs made from the player's own data.table: the table the player names is
// dumped with the field-number preset of its catalog, each dump line being one catalog row
// (the skill catalog's rows get the owner 0 in front). The files are written only on the
// player's machine; the program carries none of these rows.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/data_table_tree.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"

namespace tw {

struct CatalogImport {
    std::string_view name;  // as the command line names it: "monster", "equipment", ...
    Game2CatalogKind kind;
    FieldPreset preset;
    std::string_view rowPrefix;  // written before each dump line
};

// The catalogs a data table can fill: monster, equipment, skill, achievement, scene,
// chivalry.
std::span<const CatalogImport> CatalogImports();
const CatalogImport* FindCatalogImport(std::string_view name);

struct ImportedCatalog {
    std::string text;      // the catalog file's bytes (GBK, CR LF)
    std::string problem;   // why the table cannot give the catalog; empty when it can
    bool damaged = false;  // the problem is a row the file does not let us read
};

// The catalog made from a table. Refused (with the numbers) when the table has fewer rows
// than the game's catalog, when a row cannot be read, when a name holds a "|" or a line
// break, or when the rows do not have the catalog's form.
ImportedCatalog CatalogFromTable(const DataTableFile& file, const TableBlock& table,
                                 const CatalogImport& import);

// The table (0-based) whose name the table name catalog gives as the preset's entry text
// ("怪物编号", ...), if one does: the page suggests it.
std::optional<std::size_t> SuggestedTable(const DataTableTree& tree, const Game2Catalog& tableNames,
                                          FieldPreset preset);

}  // namespace tw
