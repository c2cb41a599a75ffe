// The data table viewer: the file format read exactly, damaged and hostile files, the tree,
// the record grid and the text dump.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/catalog.hpp"
#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "common/text/hex.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/data_table_tree.hpp"
#include "memory_editor/core/data_table/record_grid.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"
#include "memory_editor/core/data_table/table_row.hpp"
#include "simulator/data_table_builder.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

using simulation::DataTableBlockBytes;
using simulation::DataTableBlockSpec;
using simulation::DataTableField;

// The codes hold one character per column, in the same order as the fields. The fixed four-byte
// name area lies between the header and the row, so tests take the row's position from FirstRow()
// instead of a constant.
DataTableBlockSpec OneRowTable(std::string codes, std::vector<DataTableField> fields) {
    DataTableBlockSpec block;
    block.id = 42;
    block.columnCodes = std::move(codes);
    block.nameArea = "name";
    block.rows.push_back(std::move(fields));
    return block;
}

// Rows whose fields are one integer (the row number) and one text.
DataTableBlockSpec NumberedTable(std::int32_t id, std::uint32_t rows) {
    DataTableBlockSpec block;
    block.id = id;
    block.columnCodes = "ls";
    for (std::uint32_t row = 1; row <= rows; ++row) {
        block.rows.push_back({DataTableField::Int(static_cast<std::int32_t>(row)),
                              DataTableField::Text("测试" + std::to_string(row))});
    }
    return block;
}

// Reads only the first fieldCount entries, so a row whose decoding stopped early gives just the
// fields that were reached. Values are GBK and are converted here so that tests can compare them
// with UTF-8 literals.
std::vector<std::string> Values(const TableRow& row) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < row.fieldCount; ++i) {
        values.push_back(GbkToUtf8(row.fields[i].value));
    }
    return values;
}

// A decoding failure is not raised here: it comes back in the row's problem text, which the caller
// checks. A missing table makes at() throw, which fails the test instead of reading out of bounds.
TableRow FirstRow(const DataTableFile& file, std::size_t table = 0) {
    TableRow row;
    DecodeTableRow(file, file.Tables().at(table), file.Tables().at(table).FirstRow(), row);
    return row;
}

// Overwrites four bytes in place and leaves the length alone, so one word of a well-formed file
// can be damaged while everything around it stays put. There is no bounds check: at + 4 must not
// exceed the size of the string.
void PutWord(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

std::string Utf8Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// The second block has a negative id and no rows, so the id must be read as signed and an empty
// table must still count as a table.
TEST(DataTableFile, ReadsTheBlockHeaderAndChainsBlocksBySize) {
    DataTableBlockSpec first = NumberedTable(7, 3);
    first.nameArea = "abc";
    const std::string firstBytes = DataTableBlockBytes(first);
    const DataTableFile file(firstBytes + DataTableBlockBytes(NumberedTable(-5, 0)));
    ASSERT_EQ(file.Tables().size(), 2u);
    EXPECT_TRUE(file.Problem().empty());
    const TableBlock& table = file.Tables()[0];
    EXPECT_EQ(table.id, 7);
    EXPECT_EQ(table.columnCount, 2u);
    EXPECT_EQ(table.rowCount, 3u);
    EXPECT_EQ(table.nameLength, 3u);
    EXPECT_EQ(file.ColumnCodes(table), "ls");
    // The header is five words, 0x14 bytes. Two column codes, three name bytes and two further
    // bytes follow it, which puts the first row at offset 27.
    EXPECT_EQ(table.FirstRow(), 0x14u + 2 + 3 + 2);
    // The second block has to start exactly where the first one's bytes end, which is reached
    // through the first block's size word.
    EXPECT_EQ(file.Tables()[1].offset, firstBytes.size());
    EXPECT_EQ(file.Tables()[1].id, -5);
}

// One row to build and what decoding it must give. Every character of codes needs its entry in
// fields and in shown, even an unknown code, which is shown as an empty text.
struct FieldCase {
    const char* what;
    std::string codes;
    std::vector<DataTableField> fields;
    std::vector<std::string> shown;  // UTF-8
    std::uint64_t fieldBytes;        // bytes after the row's length word
};

TEST(DataTableRow, DecodesEveryFieldEncodingAndMovesOnByItsSize) {
    // The byte counts are written as sums of the parts. Five Chinese characters take 15 UTF-8
    // bytes, so text plus integer is 4 + 15 + 4. The text cut at its zero byte still takes 4 + 5 =
    // 9, because the stored length decides how far to move. The list of strings is 19 fixed bytes,
    // then 4 + 3 for one character and 4 for the null string.
    const std::vector<FieldCase> cases = {
        {"integer and float",
         "lf",
         {DataTableField::Int(-123), DataTableField::Float(0.201102f)},
         {"-123", "0.201102"},
         8},
        {"UTF-8 text becomes GBK",
         "sl",
         {DataTableField::Text("测试角色甲"), DataTableField::Int(1)},
         {"测试角色甲", "1"},
         4 + 15 + 4},
        {"a null string takes only its length word",
         "sl",
         {DataTableField::NullText(), DataTableField::Int(9)},
         {"????", "9"},
         8},
        {"a single blank is shown as FFFFFFFF",
         "ss",
         {DataTableField::Text(" "), DataTableField::Text("  ")},
         {"FFFFFFFF", "  "},
         4 + 1 + 4 + 2},
        {"a zero byte ends the text",
         "s",
         {DataTableField::Text(std::string("ab\0cd", 5))},
         {"ab"},
         9},
        {"an empty list takes exactly 19 bytes",
         "tl",
         {DataTableField::List(77, 'l', {}), DataTableField::Int(5)},
         {"77", "5"},
         19 + 4},
        {"a list of strings",
         "t",
         {DataTableField::List(2, 's', {DataTableField::Text("甲"), DataTableField::NullText()})},
         {"2"},
         19 + 4 + 3 + 4},
        {"an unknown column code reads nothing",
         "lxl",
         {DataTableField::Int(1), DataTableField::Unknown('x'), DataTableField::Int(2)},
         {"1", "", "2"},
         8},
    };
    for (const FieldCase& test : cases) {
        SCOPED_TRACE(test.what);
        const DataTableFile file(DataTableBlockBytes(OneRowTable(test.codes, test.fields)));
        const TableRow row = FirstRow(file);
        EXPECT_TRUE(row.problem.empty()) << row.problem;
        EXPECT_EQ(Values(row), test.shown);
        // The extra 4 is the row's own length word, which fieldBytes leaves out.
        EXPECT_EQ(row.end, file.Tables()[0].FirstRow() + 4 + test.fieldBytes);
    }
}

// The list counts as one field: its own number is the value, and its elements are kept apart in
// stored order. Floats are shown without trailing zeros, so -2 stays "-2".
TEST(DataTableRow, ListElementsFollowTheValue) {
    const DataTableFile file(DataTableBlockBytes(OneRowTable(
        "t",
        {DataTableField::List(3, 'f', {DataTableField::Float(1.5f), DataTableField::Float(-2)})})));
    const TableRow row = FirstRow(file);
    ASSERT_EQ(row.fieldCount, 1u);
    EXPECT_EQ(row.fields[0].value, "3");
    EXPECT_EQ(row.fields[0].elements, (std::vector<std::string>{"1.5", "-2"}));
}

// Damaged and hostile files: each gives a reason, never a read past the file, a loop or an
// allocation the file's bytes cannot back.
TEST(DataTableFile, DamagedChainsStopWithAReasonAndKeepTheTablesBefore) {
    // Doubling this block puts the damage in table 2, so table 1 must survive it. With damage in a
    // single block no table is left.
    const std::string good = DataTableBlockBytes(NumberedTable(1, 2));
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t tables;
        const char* reason;
        const char* table;  // the table the reason names
    };
    std::string hugeColumns = good + good;
    // The offsets used for damage are header words: 0x4 is the block size, 0x8 the column count,
    // 0xC the row count and 0x10 the name length.
    PutWord(hugeColumns, good.size() + 0x8, 0xFFFFFFFF);
    std::string hugeRows = good + good;
    PutWord(hugeRows, good.size() + 0xC, 0xFFFFFFFF);
    std::string hugeName = good;
    // Added to 0x14 header bytes and two column codes, this length makes 0x100000006, which 32-bit
    // arithmetic would shrink to 6 and so accept as lying inside the file.
    PutWord(hugeName, 0x10, 0xFFFFFFF0);
    std::string sizePastEnd = good + good;
    PutWord(sizePastEnd, good.size() + 0x4, 0xFFFFFFFF);
    // In 32 bits B + S + 8 would wrap back to B itself and read the block forever.
    std::string sizeWrapping = good + good;
    // The size word leaves out the block's first 8 bytes, and 0xFFFFFFF8 + 8 is 0x100000000, which
    // is zero in 32 bits.
    PutWord(sizeWrapping, good.size() + 0x4, 0xFFFFFFF8);
    // The cut header has 0x13 of its 0x14 bytes, one too few. Both size cases expect two tables,
    // because table 2 itself is intact and only the step to a following block fails; the other
    // damage drops the table it sits in.
    const std::vector<Case> cases = {
        {"a header cut short", good + good.substr(0, 0x13), 1, "header runs past the end",
         "table 2 at offset "},
        {"a column count of 0xFFFFFFFF", hugeColumns, 1, "run past the end of the file",
         "table 2 at offset "},
        {"a name area past the end", hugeName, 0, "run past the end of the file",
         "table 1 at offset 0x0"},
        {"a row count of 0xFFFFFFFF", hugeRows, 1, "4294967295 rows cannot fit",
         "table 2 at offset "},
        {"a block size pointing past the end", sizePastEnd, 2, "points past the end",
         "table 2 at offset "},
        {"a block size that wraps in 32 bits", sizeWrapping, 2, "points past the end",
         "table 2 at offset "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const DataTableFile file(test.bytes);
        EXPECT_EQ(file.Tables().size(), test.tables);
        EXPECT_NE(file.Problem().find(test.reason), std::string::npos) << file.Problem();
        // A result of 0 means the problem text begins with the table's label, not merely that it
        // contains it.
        EXPECT_EQ(file.Problem().find(test.table), 0u) << file.Problem();
    }
}

TEST(DataTableFile, RowsThatRunPastTheFileAreReportedNotRead) {
    const std::string good = DataTableBlockBytes(NumberedTable(1, 3));
    const DataTableFile wellFormed(good);
    const std::uint64_t firstRow = wellFormed.Tables()[0].FirstRow();

    std::string longRow = good;  // row 1's length word 0xFFFFFFFF: row 2 cannot be reached
    PutWord(longRow, firstRow, 0xFFFFFFFF);
    const DataTableFile longRowFile(longRow);
    TableRowStarts starts;
    // Row 1 starts at a place the header alone gives, so its damaged length word does no harm yet.
    // Row 2 is found by stepping over row 1, and that is where the length matters.
    EXPECT_TRUE(starts.Start(longRowFile, longRowFile.Tables()[0], 1).problem.empty());
    EXPECT_NE(starts.Start(longRowFile, longRowFile.Tables()[0], 2).problem.find("past the end"),
              std::string::npos);

    std::string longText = good;  // row 1's string length past the end of the file
    // Eight bytes skip the row's length word and the integer field, which lands on the text's
    // length word.
    PutWord(longText, firstRow + 8, 0x7FFFFFFF);
    const TableRow row = FirstRow(DataTableFile(longText));
    // The integer before the damaged text is kept; decoding stops at field 2 and says why.
    EXPECT_EQ(row.fieldCount, 1u);
    EXPECT_NE(row.problem.find("field 2: a string of 2147483647 bytes"), std::string::npos)
        << row.problem;

    std::string hugeList =
        DataTableBlockBytes(OneRowTable("t", {DataTableField::List(1, 'x', {})}));
    const DataTableFile listFile(hugeList);
    // The element count sits 8 bytes into the list field, after the row's 4-byte length word. The
    // undamaged file is parsed first only to learn where the row begins.
    PutWord(hugeList, listFile.Tables()[0].FirstRow() + 4 + 8, 0xFFFFFFFF);
    EXPECT_NE(FirstRow(DataTableFile(hugeList)).problem.find("4294967295 elements"),
              std::string::npos);

    std::string dump;
    TableRowStarts dumpStarts;
    // Dumping the whole table meets the same damage as asking for row 2 directly, and must return
    // the reason instead of ending quietly after row 1.
    const std::string problem = AppendTableDump(longRowFile, longRowFile.Tables()[0], dumpStarts,
                                                DumpFields(), DisplayScript::Simplified, dump);
    EXPECT_NE(problem.find("row 2 would start past the end"), std::string::npos) << problem;
}

// The second block uses each known column code plus an unknown one and a null text, so the cuts
// fall inside every kind of field as well as inside headers and length words.
TEST(DataTableFile, EveryTruncationOfAFileIsReadWithinItsBytes) {
    const std::string bytes =
        DataTableBlockBytes(NumberedTable(1, 4)) +
        DataTableBlockBytes(
            OneRowTable("lfsstx", {DataTableField::Int(1), DataTableField::Float(2),
                                   DataTableField::NullText(), DataTableField::Text("测试"),
                                   DataTableField::List(1, 's', {DataTableField::Text("甲")}),
                                   DataTableField::Unknown('x')}));
    {
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            // A copy of exactly `length` bytes, so that a read past its end is a read past
            // the allocation (caught by the sanitizers and the debug library).
            const DataTableFile file(bytes.substr(0, length));
            // The tree is not looked at again; building it is the check, since it reads the first
            // row of the tables for their names.
            const DataTableTree tree(file);
            for (const TableBlock& table : file.Tables()) {
                std::string dump;
                TableRowStarts starts;
                DumpFields allText;
                // With all text on, the dump goes through every field and list element rather than
                // a few chosen columns.
                allText.allText = true;
                (void)AppendTableDump(file, table, starts, allText, DisplayScript::Simplified,
                                      dump);
                // Each row takes at least its 4-byte length word, so the remembered starts are
                // bounded by the bytes present and not by the row count the file claims. With 10
                // bytes of rows the limit is 10 / 4 + 1 = 3.
                EXPECT_LE(starts.Known(), (table.rowsEnd - table.FirstRow()) / 4 + 1);
            }
        }
    }
}

// One table more than the limit is not damage: the surplus sets a flag of its own and the problem
// text stays empty.
TEST(DataTableFile, ShowsAtMost150Tables) {
    std::string bytes;
    for (int table = 0; table < 151; ++table) {
        bytes += DataTableBlockBytes(NumberedTable(table, 1));
    }
    const DataTableFile file(bytes);
    EXPECT_EQ(file.Tables().size(), kMaxDataTables);
    EXPECT_TRUE(file.MoreTablesThanShown());
    EXPECT_TRUE(file.Problem().empty());
}

// The tree is numbered as one flat list, each table node followed by its rows, with row 0 standing
// for the table itself. Tables of 2, 0 and 3 rows take positions 0 to 2, 3, and 4 to 7, so
// position 8 has no node. NodeAt and Position must stay exact inverses.
TEST(DataTableTree, PositionsFindEveryNodesTable) {
    const DataTableFile file(DataTableBlockBytes(NumberedTable(1, 2)) +
                             DataTableBlockBytes(NumberedTable(2, 0)) +
                             DataTableBlockBytes(NumberedTable(3, 3)));
    const DataTableTree tree(file);
    const std::vector<TableTreeNode> order = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                              {2, 0}, {2, 1}, {2, 2}, {2, 3}};
    for (std::uint64_t position = 0; position < order.size(); ++position) {
        EXPECT_EQ(tree.NodeAt(position), order[position]);
        EXPECT_EQ(tree.Position(order[position]), position);
    }
    EXPECT_FALSE(tree.NodeAt(order.size()));
}

TEST(DataTableTree, NodeTextIsField2OfTheFirstRowOrItsBuiltInName) {
    DataTableBlockSpec named;
    named.id = 9;
    named.columnCodes = "ls";
    named.rows.push_back({DataTableField::Int(1), DataTableField::Text("hotspring")});
    // The copy keeps id 9, so the two tables differ only in their text. The built-in name appears
    // for one and not the other, which shows that the id alone does not select it.
    DataTableBlockSpec unnamed = named;
    unnamed.rows[0][1] = DataTableField::Text("test_table");
    DataTableBlockSpec oneColumn;
    oneColumn.id = 11;
    oneColumn.columnCodes = "l";
    oneColumn.rows.push_back({DataTableField::Int(1)});
    const DataTableFile file(DataTableBlockBytes(named) + DataTableBlockBytes(unnamed) +
                             DataTableBlockBytes(oneColumn));
    const DataTableTree tree(file);
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    const Game2Catalog& names = catalogs.Get(Game2CatalogKind::TableName);
    EXPECT_EQ(tree.NodeText(0, false, names), "hotspring");
    EXPECT_EQ(GbkToUtf8(tree.NodeText(0, true, names)), "温泉香料");
    EXPECT_EQ(tree.NodeText(1, true, names), "test_table");
    EXPECT_EQ(tree.NodeText(2, true, names), "11");  // no field 2: the id stays
}

TEST(DataTableTree, ATableWithoutRowsShowsWhatFollowsItsHeader) {
    // Table 1 has no rows: its "first row" is table 2's block. Table 2's id is read as the
    // length word, its size as field 1, and field 2 is a string whose length word is table
    // 2's column count (2): the first two bytes of its row count (1, 0).
    const DataTableFile file(DataTableBlockBytes(NumberedTable(1, 0)) +
                             DataTableBlockBytes(NumberedTable(2, 1)));
    const DataTableTree tree(file);
    ASSERT_TRUE(tree.Entries()[0].firstRowName);
    // The two bytes read are 01 00, and a zero byte ends a text, so a single character is left.
    EXPECT_EQ(*tree.Entries()[0].firstRowName, "\x01");
}

// Grid row 0 is the header and each field gets a row of its own, hence five rows for four fields.
// Column 0 holds the label, column 1 the value and the columns after it the list elements, so the
// longest list, with four elements, makes six columns.
TEST(RecordGrid, HeaderLabelsListColumnsAndRowHeights) {
    const std::string longText(70, 'a');
    // 40 + 8 + 40 bytes: the run of eight blanks splits the text into two pieces, which makes its
    // row taller than the length alone would.
    const std::string eightBlankPieces = std::string(40, 'b') + "        " + std::string(40, 'c');
    const DataTableFile file(DataTableBlockBytes(
        OneRowTable("stsl", {DataTableField::Text(longText),
                             DataTableField::List(4, 'l',
                                                  {DataTableField::Int(1), DataTableField::Int(2),
                                                   DataTableField::Int(3), DataTableField::Int(4)}),
                             DataTableField::Text(eightBlankPieces), DataTableField::Int(8)})));
    const RecordGrid grid = MakeRecordGrid(FirstRow(file), 15, DisplayScript::Simplified);
    ASSERT_EQ(grid.cells.size(), 5u);
    EXPECT_EQ(GbkToUtf8(grid.Cell(0, 1)), "数值&代码");
    EXPECT_EQ(GbkToUtf8(grid.Cell(0, 4)), "数据3...");
    EXPECT_EQ(GbkToUtf8(grid.Cell(2, 0)), "属性2");
    EXPECT_EQ(grid.Cell(2, 1), "4");
    EXPECT_EQ(grid.Cell(2, 5), "4");
    EXPECT_EQ(grid.columnCount, 6u);
    EXPECT_TRUE(grid.wideValueColumn);
    // 70 bytes: ⌊70 / 66⌋ + 1 = 2 lines; 88 bytes in two pieces: 2 + 2 lines.
    EXPECT_EQ(grid.rowHeights, (std::vector<std::int32_t>{0, 30, 0, 60, 0}));
    // Exactly 66 bytes still fit on one line and give height 0, although the line formula would
    // already say 2. The formula applies only above that length.
    EXPECT_EQ(GridRowHeight(std::string(66, 'a'), 15), 0);
}

TEST(TableDump, DefaultLineTakesTheNamedFieldsAndSkipsOthers) {
    const DataTableFile file(DataTableBlockBytes(OneRowTable(
        "lsl", {DataTableField::Int(10), DataTableField::Text("测试"), DataTableField::Int(30)})));
    DumpFields fields;
    fields.numbers = {0, -1, 3, 4, 2};  // 0, negative and above C are skipped
    fields.separator = "#";             // not used by the default line
    std::string buffer;
    AppendDumpLine(FirstRow(file), fields, DisplayScript::Simplified, buffer);
    // The output follows the order of the numbers, not of the columns: field 3 comes before field
    // 2. Each value is followed by a bar, the last one too.
    EXPECT_EQ(buffer, "30|" + Utf8Gbk("测试") + "|\r\n");
    // The dump writes the texts as the grid shows them, in the display script.
    buffer.clear();
    // AppendDumpLine adds to whatever the buffer holds, so without the clear above, this
    // comparison would see the first line as well.
    AppendDumpLine(FirstRow(file), fields, DisplayScript::Traditional, buffer);
    EXPECT_EQ(buffer, "30|" + Utf8Gbk("測試") + "|\r\n");
}

TEST(TableDump, AllTextWritesEveryFieldOnALineWithListElementsUpToTheFirstEmpty) {
    const DataTableFile file(DataTableBlockBytes(OneRowTable(
        "tlt", {DataTableField::List(5, 's',
                                     {DataTableField::Text("x"), DataTableField::Text("y"),
                                      DataTableField::Text(""), DataTableField::Text("z")}),
                DataTableField::Int(6), DataTableField::List(7, 'l', {})})));
    DumpFields fields;
    fields.allText = true;
    fields.separator = ";";
    std::string buffer;
    AppendDumpLine(FirstRow(file), fields, DisplayScript::Simplified, buffer);
    // The third element is empty and ends the list, so "z" is never written. The separator after
    // "y" stays, while the integer and the list without elements get none.
    EXPECT_EQ(buffer, "5;x;y;\r\n6\r\n7\r\n");
}

// A preset fills all five places, and the zeros at the end are numbers that the dump skips. The
// order matters, because fields are written in it: Monster puts field 7 first.
TEST(TableDump, PresetsSetTheFieldNumbers) {
    EXPECT_EQ(FieldPresetNumbers(FieldPreset::Monster),
              (std::array<std::int32_t, 5>{7, 3, 4, 0, 0}));
    EXPECT_EQ(FieldPresetNumbers(FieldPreset::Skill), (std::array<std::int32_t, 5>{3, 4, 0, 0, 0}));
    EXPECT_EQ(FieldPresetNumbers(FieldPreset::Achievement),
              (std::array<std::int32_t, 5>{4, 3, 5, 0, 0}));
    EXPECT_EQ(FieldPresetNumbers(FieldPreset::Scene), (std::array<std::int32_t, 5>{3, 4, 5, 0, 0}));
    EXPECT_EQ(FieldPresetNumbers(FieldPreset::Chivalry),
              (std::array<std::int32_t, 5>{5, 3, 4, 0, 0}));
    EXPECT_EQ(FindFieldPreset("装备编号"), FieldPreset::Equipment);
    EXPECT_FALSE(FindFieldPreset("物品编号"));
}

// The page, on a file on disk.
class DataTablePage : public ::testing::Test {
  protected:
    // The test's name is part of the folder name, so tests of this page do not share files. The
    // dump path goes into its box as GBK, the encoding the boxes use.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("tw_data_table_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        dataTable = folder / "data.table";
        viewer().boxes.dumpPath = Utf8ToGbk((folder / "dump.txt").string());
    }
    // GoogleTest runs this after a failed assertion too, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(dataTable, bytes));
    }
    DataTableViewer& viewer() { return editor.core.dataTable; }
    std::string Dumped() { return ReadWholeFile(folder / "dump.txt").value_or("(none)"); }

    SimulatedEditor editor{{}, false};
    std::filesystem::path folder;
    std::filesystem::path dataTable;
};

TEST_F(DataTablePage, LoadsOnceShowsTablesAndRows) {
    Write(DataTableBlockBytes(NumberedTable(1, 3)) + DataTableBlockBytes(NumberedTable(2, 2)));
    viewer().LoadDataTableFile(dataTable);
    ASSERT_EQ(viewer().Tree().Entries().size(), 2u);
    EXPECT_EQ(GbkToUtf8(viewer().NodeText(1)), "测试1");
    EXPECT_EQ(editor.feedback.sounds, std::vector<int>{1});
    EXPECT_TRUE(editor.feedback.notices.empty());

    viewer().SelectNode({0, 0});
    EXPECT_EQ(viewer().boxes.offset, "0");
    viewer().SelectNode({0, 3});
    EXPECT_EQ(GbkToUtf8(viewer().Grid().Cell(2, 1)), "测试3");
    // Row 3 lies two rows after the first. Each row is 19 bytes: the length word, the integer, the
    // text's length word, and 7 bytes for two Chinese characters and a digit.
    EXPECT_EQ(viewer().boxes.offset,
              IntToHex(static_cast<std::int32_t>(viewer().Tree().Entries()[0].block.FirstRow() +
                                                 2 * (4 + 4 + 4 + 7)),
                       false));

    // A second load is not possible while the tree holds nodes.
    viewer().LoadDataTableFile(folder / "other.table");
    EXPECT_EQ(viewer().boxes.filePath, Utf8ToGbk(dataTable.string()));
}

TEST_F(DataTablePage, SingleRowDumpsGrowTheBufferUntilATableDumpEmptiesIt) {
    Write(DataTableBlockBytes(NumberedTable(1, 8)));
    viewer().LoadDataTableFile(dataTable);
    viewer().SelectNode({0, 3});
    viewer().WriteTableDump();
    viewer().SelectNode({0, 7});
    viewer().WriteTableDump();
    // The second dump writes the whole buffer again, so the file holds both rows in the order they
    // were dumped.
    EXPECT_EQ(GbkToUtf8(Dumped()), "3|测试3|\r\n7|测试7|\r\n");
    viewer().SelectNode({0, 0});
    viewer().WriteTableDump();
    std::string table;
    for (int row = 1; row <= 8; ++row) {
        table += std::to_string(row) + "|测试" + std::to_string(row) + "|\r\n";
    }
    // Rows 3 and 7 are not repeated at the front: dumping a table node starts from an empty
    // buffer.
    EXPECT_EQ(GbkToUtf8(Dumped()), table);
}

TEST_F(DataTablePage, ATableWithoutRowsDumpsNothing) {
    Write(DataTableBlockBytes(NumberedTable(1, 0)));
    viewer().LoadDataTableFile(dataTable);
    viewer().SelectNode({0, 0});
    viewer().WriteTableDump();
    // An empty string, not "(none)": the dump file is created even when there is nothing to put in
    // it.
    EXPECT_EQ(Dumped(), "");
}

TEST_F(DataTablePage, ADamagedFileIsToldAndADamagedTableIsNotWritten) {
    std::string bytes = DataTableBlockBytes(NumberedTable(1, 3));
    // The sum steps over row 1 and lands on row 2's length word, so row 2 can still be reached but
    // row 3 cannot. The two stray bytes added below are a separate fault, a header cut short after
    // the table.
    PutWord(bytes, DataTableFile(bytes).Tables()[0].FirstRow() + 4 + 4 + 4 + 7, 0xFFFFFFF0);
    Write(bytes + "\x01\x02");
    viewer().LoadDataTableFile(dataTable);
    // Loading reports only the broken chain. The bad row length comes to light when row 3 is
    // selected.
    ASSERT_EQ(editor.feedback.notices.size(), 1u);
    EXPECT_NE(editor.feedback.notices[0].find("header runs past the end"), std::string::npos);
    viewer().SelectNode({0, 3});
    EXPECT_NE(editor.feedback.notices.back().find("row 3 would start past the end"),
              std::string::npos);
    viewer().WriteTableDump();  // the row that cannot be reached
    EXPECT_EQ(Dumped(), "(none)");
    // Rows 1 and 2 could be reached, yet a table dump that fails partway leaves no file at all
    // rather than a partial one.
    viewer().SelectNode({0, 0});
    viewer().WriteTableDump();
    EXPECT_EQ(Dumped(), "(none)");
}

TEST_F(DataTablePage, AFileThatCannotBeReadIsTold) {
    // The folder exists, so this is not the case of a missing path. The load must leave the tree
    // empty and tell the user once.
    viewer().LoadDataTableFile(folder);  // a folder, not a file
    EXPECT_TRUE(viewer().Tree().Empty());
    ASSERT_EQ(editor.feedback.notices.size(), 1u);
    EXPECT_NE(editor.feedback.notices[0].find("is not a regular file"), std::string::npos);
}

// A user who cancels the question before a long dump.
class CancellingFeedback final : public EditorFeedback {
  public:
    std::vector<std::string> questions;  // UTF-8
    void PromptSound(int) override {}
    // Answers false to every notice, which the viewer takes as a cancel, and keeps the text so
    // that a test can see what was asked.
    bool Notice(std::string_view gbkText) override {
        questions.push_back(GbkToUtf8(gbkText));
        return false;
    }
};

TEST_F(DataTablePage, ATableOf2001RowsAsksFirstAndACancelWritesNothing) {
    Write(DataTableBlockBytes(NumberedTable(1, 2000)) +
          DataTableBlockBytes(NumberedTable(2, 2001)));
    // The fixture's editor has its own feedback, so a second core is built around the cancelling
    // one. The memory image is empty because the page works from the file alone.
    ImageProcessMemory memory{MemoryImage()};
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    CancellingFeedback feedback;
    MemoryEditorCore core(memory, catalogs, feedback);
    DataTableViewer& page = core.dataTable;
    // Shares the fixture's dump path, so that Dumped() reads what this second core writes.
    page.boxes.dumpPath = viewer().boxes.dumpPath;
    page.LoadDataTableFile(dataTable);
    page.SelectNode({0, 0});
    page.WriteTableDump();
    // 2000 rows is still within the limit and is dumped without a question; 2001 is the first
    // count that asks.
    EXPECT_TRUE(feedback.questions.empty());
    EXPECT_NE(Dumped(), "(none)");
    page.SelectNode({1, 0});
    page.WriteTableDump();
    EXPECT_EQ(feedback.questions,
              std::vector<std::string>{"子项目已经超过2000，速度可能很慢，确定？"});
    // The buffer has no rows left from the first dump even though the user cancelled, while the
    // file on disk is untouched.
    EXPECT_TRUE(page.DumpBuffer().empty());
    EXPECT_EQ(SplitCatalogRows(Dumped()).size(), 2000u);  // the file keeps the earlier dump
}

TEST_F(DataTablePage, PresetEntriesSetAllFiveBoxes) {
    // Starting from nines in all the boxes shows that the preset overwrites its unused places with
    // zeros instead of leaving the old numbers.
    viewer().boxes.fieldNumbers = {"9", "9", "9", "9", "9"};
    viewer().ChooseFieldPreset(FieldPreset::Skill);
    EXPECT_EQ(viewer().boxes.fieldNumbers, (std::array<std::string, 5>{"3", "4", "0", "0", "0"}));
}

}  // namespace
}  // namespace tw
