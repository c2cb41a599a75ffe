#pragma once
// Synthetic data.table files for tests and benchmarks: table blocks written exactly as the
// game's file lays them out, and a file with tables shaped like the game's catalog tables
// (monsters, equipment, skills, achievements, scenes, chivalry quests) holding neutral test
// names and ids. No game data: every name and id is made up for tests ("测试怪物0001").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::simulation {

// One field of a row, written by its column's type code.
struct DataTableField {
    char code = 'l';
    std::int32_t number = 0;               // "l"; a list's value V
    float real = 0.0f;                     // "f"
    std::string text;                      // "s" (UTF-8)
    bool nullText = false;                 // "s" with the length word 0xFFFFFFFF
    char elementCode = 'l';                // "t"
    std::vector<DataTableField> elements;  // "t"

    static DataTableField Int(std::int32_t value);
    static DataTableField Float(float value);
    static DataTableField Text(std::string_view utf8);
    static DataTableField NullText();
    // A column of a code the viewer does not decode: it takes no bytes.
    static DataTableField Unknown(char code);
    static DataTableField List(std::int32_t value, char elementCode,
                               std::vector<DataTableField> elements);
};

struct DataTableBlockSpec {
    std::int32_t id = 0;
    std::string columnCodes;  // one code per column
    std::string nameArea;     // the block's name area (L bytes; 2 more zero bytes follow)
    std::vector<std::vector<DataTableField>> rows;
};

// The bytes of one field, and of a block (id, S, C, R, L, codes, name area, rows).
std::string DataTableFieldBytes(const DataTableField& field);
std::string DataTableBlockBytes(const DataTableBlockSpec& block);

// The catalog tables of a synthetic file, in file order (1-based table numbers).
struct SyntheticTableNumbers {
    std::uint32_t monster = 1;
    std::uint32_t equipment = 2;
    std::uint32_t skill = 3;
    std::uint32_t achievement = 4;
    std::uint32_t scene = 5;
    std::uint32_t chivalry = 6;
    std::uint32_t misc = 7;  // a table of every field kind: null strings, lists, floats
};

struct SyntheticDataTableOptions {
    // Rows of each catalog table: the game catalog's row count times this, plus extraRows.
    std::uint32_t rowScale = 1;
    std::uint32_t extraRows = 0;
};

// A file whose tables hold, at the columns the viewer's field-number presets name, a
// category, an id ("id of row r" = base + r) and a test name; column 2 of every row holds the
// table's key ("test_monster", ...).
std::string SyntheticDataTable(const SyntheticDataTableOptions& options = {});
// The test name of row r (1-based) of a synthetic catalog table, e.g. "测试怪物0001".
std::string SyntheticRowName(std::string_view catalog, std::uint32_t row);
// The id of row r (1-based) of a synthetic catalog table.
std::int32_t SyntheticRowId(std::string_view catalog, std::uint32_t row);

}  // namespace tw::simulation
