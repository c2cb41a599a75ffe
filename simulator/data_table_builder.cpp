/*
 * Produces the bytes of a synthetic data table file: six catalog blocks with generated rows,
 * followed by one small block of special field cases. A block is its id, its size and a body of
 * counts, column codes, name area and rows, each row preceded by its own byte size.
 * DataTableFieldBytes encodes single fields for both ways of building a block: from a finished
 * specification, or row by row for the large catalogs. Ids and names follow from the row number
 * alone, so a caller can work out the expected values without reading the bytes.
 */
#include "simulator/data_table_builder.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tw::simulation {

namespace {

// Copies the value in the host's byte order, so the output is right only on a little-endian
// machine.
void AppendWord(std::string& bytes, std::uint32_t value) {
    char word[4];
    std::memcpy(word, &value, 4);  // little-endian, as the file is
    bytes.append(word, 4);
}

// Each character of codes is the type of one column, and the column numbers index it from 1. A
// categoryColumn of 0 matches no column, which is how a catalog goes without categories.
struct CatalogShape {
    std::string_view catalog;
    std::string_view key;       // column 2 of every row
    std::string_view nameStem;  // UTF-8
    std::uint32_t gameRows;
    std::int32_t idBase;
    std::int32_t categories;  // categories cycle 0 ... categories - 1 (+ categoryBase)
    std::int32_t categoryBase;
    std::string_view codes;
    // Columns (1-based) of the category, the id and the name.
    std::size_t categoryColumn, idColumn, nameColumn;
};

// Column layouts that put category, id and name where the viewer's presets look for them.
constexpr std::array<CatalogShape, 6> kShapes{{
    {"monster", "test_monster", "测试怪物", 375, 500, 7, 0, "lslsftl", 7, 3, 4},
    {"equipment", "test_equipment", "测试装备", 235, 2000, 6, 0, "lslsftl", 7, 3, 4},
    {"skill", "test_skill", "测试技能", 942, 100, 1, 0, "lslsft", 0, 3, 4},
    {"achievement", "test_achievement", "测试成就", 295, 101, 5, 0, "lslls", 4, 3, 5},
    {"scene", "test_scene", "测试场景", 220, 1001, 1, 0, "lslss", 0, 3, 5},
    {"chivalry", "test_chivalry", "测试侠义", 93, 1, 7, 1, "lslsl", 5, 3, 4},
}};

// Throws for a name not in kShapes; SyntheticRowId and SyntheticRowName pass that exception on to
// their callers.
const CatalogShape& ShapeOf(std::string_view catalog) {
    for (const CatalogShape& shape : kShapes) {
        if (shape.catalog == catalog) {
            return shape;
        }
    }
    throw std::invalid_argument("no synthetic table " + std::string(catalog));
}

// Columns with a set meaning are decided first and the rest get filler by type code. The codes
// must therefore have 's' at the key and name columns and 'l' at the id and category columns, or
// the bytes would not match the declared type. Monster row 10 gives 10, the key, id 509,
// "测试怪物0010", 2.5, a list and category 3.
DataTableField FieldFor(const CatalogShape& shape, std::uint32_t row, std::size_t column) {
    const char code = shape.codes[column - 1];
    if (column == 2) {
        return DataTableField::Text(shape.key);
    }
    if (column == shape.idColumn) {
        return DataTableField::Int(SyntheticRowId(shape.catalog, row));
    }
    if (column == shape.nameColumn) {
        return DataTableField::Text(SyntheticRowName(shape.catalog, row));
    }
    if (column == shape.categoryColumn) {
        // Chivalry has 7 categories and base 1, so row 6 gets category 7 and row 7 starts again at
        // 1.
        return DataTableField::Int(static_cast<std::int32_t>(row) % shape.categories +
                                   shape.categoryBase);
    }
    if (shape.catalog == "scene" && column == 4) {
        // Codes run from t1 to t18: row 17 gives t18 and row 18 gives t1.
        return DataTableField::Text("t" + std::to_string(row % 18 + 1));  // a map code
    }
    switch (code) {
        case 'f':
            return DataTableField::Float(static_cast<float>(row) * 0.25f);
        case 't':
            return DataTableField::List(
                static_cast<std::int32_t>(row), 'l',
                {DataTableField::Int(1), DataTableField::Int(static_cast<std::int32_t>(row))});
        case 's':
            return DataTableField::Text("note");
        default:
            return DataTableField::Int(static_cast<std::int32_t>(row));
    }
}

// Written row by row: a file of many megabytes never holds its fields twice.
std::string CatalogTableBytes(const CatalogShape& shape, std::int32_t id,
                              const SyntheticDataTableOptions& options) {
    DataTableBlockSpec header;
    header.id = id;
    header.columnCodes = std::string(shape.codes);
    header.nameArea = std::string(shape.key);
    // Written with no rows, this already has the full header layout, so only two words need
    // correcting at the end.
    std::string bytes = DataTableBlockBytes(header);
    // Rows added through rowScale or extraRows continue the numbering, so their ids follow
    // directly on the normal ones.
    const std::uint32_t rows = shape.gameRows * options.rowScale + options.extraRows;
    std::string fields;
    for (std::uint32_t row = 1; row <= rows; ++row) {
        fields.clear();
        for (std::size_t column = 1; column <= shape.codes.size(); ++column) {
            fields += DataTableFieldBytes(FieldFor(shape, row, column));
        }
        AppendWord(bytes, static_cast<std::uint32_t>(fields.size()));
        bytes += fields;
    }
    // The header was written for no rows: set the row count and the size S (from B + 8).
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size() - 8);
    // The size is at +4 and the row count at +0xC, the places where DataTableBlockBytes puts them;
    // a change to the header layout there must be repeated here.
    std::memcpy(bytes.data() + 4, &size, 4);
    std::memcpy(bytes.data() + 0xC, &rows, 4);
    return bytes;
}

// Covers cases the catalogs do not generate: a null text, a list of texts, a list without elements
// and a negative float. The id 7 is the one after the six catalogs, so another entry in kShapes
// would clash with it. Both rows supply one field for each of the seven column codes.
DataTableBlockSpec MiscTable() {
    DataTableBlockSpec block;
    block.id = 7;
    block.columnCodes = "lssftfs";
    block.nameArea = "test_misc";
    block.rows.push_back(
        {DataTableField::Int(1), DataTableField::Text("test_misc"), DataTableField::NullText(),
         DataTableField::Float(0.5f),
         DataTableField::List(3, 's',
                              {DataTableField::Text("测试甲"), DataTableField::Text("测试乙")}),
         DataTableField::Float(-2.0f), DataTableField::Text(" ")});
    block.rows.push_back({DataTableField::Int(2), DataTableField::Text("test_misc"),
                          DataTableField::Text("测试角色甲"), DataTableField::Float(1.5f),
                          DataTableField::List(0, 'l', {}), DataTableField::Float(3.0f),
                          DataTableField::Text("")});
    return block;
}

}  // namespace

DataTableField DataTableField::Int(std::int32_t value) {
    DataTableField field;
    field.code = 'l';
    field.number = value;
    return field;
}

DataTableField DataTableField::Float(float value) {
    DataTableField field;
    field.code = 'f';
    field.real = value;
    return field;
}

DataTableField DataTableField::Text(std::string_view utf8) {
    DataTableField field;
    field.code = 's';
    field.text = std::string(utf8);
    return field;
}

// Still a text column, but encoded as the length 0xFFFFFFFF with no bytes after it.
DataTableField DataTableField::NullText() {
    DataTableField field;
    field.code = 's';
    field.nullText = true;
    return field;
}

// Takes a place in the row's field list but adds nothing to its bytes, provided the code is none
// of 'l', 'f', 's' and 't'.
DataTableField DataTableField::Unknown(char code) {
    DataTableField field;
    field.code = code;
    return field;
}

// The caller must give elements whose own codes equal elementCode; the encoder writes both without
// comparing them.
DataTableField DataTableField::List(std::int32_t value, char elementCode,
                                    std::vector<DataTableField> elements) {
    DataTableField field;
    field.code = 't';
    field.number = value;
    field.elementCode = elementCode;
    field.elements = std::move(elements);
    return field;
}

std::string DataTableFieldBytes(const DataTableField& field) {
    std::string bytes;
    switch (field.code) {
        case 'l':
            AppendWord(bytes, static_cast<std::uint32_t>(field.number));
            break;
        case 'f':
            AppendWord(bytes, std::bit_cast<std::uint32_t>(field.real));
            break;
        case 's':
            if (field.nullText) {
                AppendWord(bytes, 0xFFFFFFFF);
            } else {
                // The length counts bytes, not characters, and no terminator follows: "测试甲" takes
                // 4 + 9 = 13 bytes.
                AppendWord(bytes, static_cast<std::uint32_t>(field.text.size()));
                bytes += field.text;
            }
            break;
        case 't':
            // A list starts with 19 bytes: four words, the element code and two zero bytes. The
            // filler list of two integers therefore takes 19 + 8 = 27 bytes.
            AppendWord(bytes, 0);
            AppendWord(bytes, static_cast<std::uint32_t>(field.number));
            AppendWord(bytes, static_cast<std::uint32_t>(field.elements.size()));
            AppendWord(bytes, 0);
            bytes.push_back(field.elementCode);
            bytes.append(2, '\0');
            for (const DataTableField& element : field.elements) {
                bytes += DataTableFieldBytes(element);
            }
            break;
        default:
            break;  // a column of another code takes no bytes
    }
    return bytes;
}

// The body is built first because its size has to stand in front of it. With no rows, the monster
// block has a body of 12 + 7 + 12 + 2 = 33 bytes and is 41 bytes long in all.
std::string DataTableBlockBytes(const DataTableBlockSpec& block) {
    std::string body;
    AppendWord(body, static_cast<std::uint32_t>(block.columnCodes.size()));
    AppendWord(body, static_cast<std::uint32_t>(block.rows.size()));
    AppendWord(body, static_cast<std::uint32_t>(block.nameArea.size()));
    body += block.columnCodes;
    body += block.nameArea;
    // These two bytes count towards the block size but not towards the stored name length.
    body.append(2, '\0');
    for (const std::vector<DataTableField>& row : block.rows) {
        std::string fields;
        for (const DataTableField& field : row) {
            fields += DataTableFieldBytes(field);
        }
        // The size covers the row's fields without this word itself, just as in CatalogTableBytes.
        AppendWord(body, static_cast<std::uint32_t>(fields.size()));
        body += fields;
    }
    std::string bytes;
    AppendWord(bytes, static_cast<std::uint32_t>(block.id));
    // S counts from B + 8: the next block starts at B + S + 8.
    AppendWord(bytes, static_cast<std::uint32_t>(body.size()));
    return bytes + body;
}

// Catalog blocks get the ids 1 to 6 in the order of kShapes, so moving a shape changes its block
// id.
std::string SyntheticDataTable(const SyntheticDataTableOptions& options) {
    std::string bytes;
    std::int32_t id = 1;
    for (const CatalogShape& shape : kShapes) {
        bytes += CatalogTableBytes(shape, id++, options);
    }
    bytes += DataTableBlockBytes(MiscTable());
    return bytes;
}

std::string SyntheticRowName(std::string_view catalog, std::uint32_t row) {
    std::string number = std::to_string(row);
    // Pads to four digits, so 7 becomes 0007 and 12345 stays as it is. The length test matters
    // because the subtraction is unsigned and would wrap for longer numbers.
    number.insert(0, number.size() < 4 ? 4 - number.size() : 0, '0');
    return std::string(ShapeOf(catalog).nameStem) + number;
}

std::int32_t SyntheticRowId(std::string_view catalog, std::uint32_t row) {
    // Rows count from 1, so monster row 1 has id 500 and row 375 has id 874.
    return ShapeOf(catalog).idBase + static_cast<std::int32_t>(row) - 1;
}

}  // namespace tw::simulation
