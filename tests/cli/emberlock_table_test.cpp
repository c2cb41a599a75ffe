// emberlock table and emberlock catalogs on synthetic data.table files: their outputs, exit
// codes, and catalogs made end to end that the memory editor then reads.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "common/catalog.hpp"
#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "simulator/data_table_builder.hpp"
#include "tests/cli/emberlock_command.hpp"

namespace tw {
namespace {

using simulation::DataTableBlockBytes;
using simulation::DataTableBlockSpec;
using simulation::DataTableField;

using test::CommandResult;

// Taking strings rather than views lets the tests mix literals, numbers turned into text and paths
// in one braced list.
CommandResult RunCommand(emberlock::CommandRun run, std::vector<std::string> arguments) {
    return test::RunEmberlock(run, arguments);
}

// Gives each test a folder named after it, so tests of this fixture that run in separate processes
// do not touch each other's files.
class EmberlockTable : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tw_emberlock_table_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; some tests check that a path does not
        // exist, and old files would upset them.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the bytes and returns the path as text, ready to be a command argument. ASSERT_TRUE
    // cannot be used in a function that returns a value, so a failed write is reported and the
    // test goes on.
    std::string Write(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(WriteFileAtomically(folder / name, bytes));
        return (folder / name).string();
    }

    std::filesystem::path folder;
};

// A table of two rows that covers the special cases: the first row is filled, the second has a
// null text, a negative float and an empty list. The dump tests spell out their expected output
// from these values.
DataTableBlockSpec SmallTable() {
    DataTableBlockSpec block;
    block.id = 3;
    // One letter for each column, in the order of the row's fields: l for the integer, s for the
    // text, f for the float and t for the list.
    block.columnCodes = "lsft";
    block.rows.push_back({DataTableField::Int(1), DataTableField::Text("测试甲"),
                          DataTableField::Float(0.5f),
                          DataTableField::List(2, 'l', {DataTableField::Int(8)})});
    block.rows.push_back({DataTableField::Int(2), DataTableField::NullText(),
                          DataTableField::Float(-1), DataTableField::List(0, 'l', {})});
    return block;
}

TEST_F(EmberlockTable, ListsTheTablesInFileOrder) {
    const std::string first = DataTableBlockBytes(SmallTable());
    // The same block twice gives two tables with the same id. The second starts where the first
    // ends, so its offset is the size of one block; --dump picks a table by its place in the file,
    // not by this id.
    const std::string file = Write("data.table", first + first);
    const CommandResult result = RunCommand(emberlock::RunTable, {file});
    EXPECT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    EXPECT_EQ(result.out,
              "{\"tables\":[{\"offset\":0,\"id\":3,\"columns\":4,\"rows\":2},"
              "{\"offset\":" +
                  std::to_string(first.size()) + ",\"id\":3,\"columns\":4,\"rows\":2}]}\n");
}

TEST_F(EmberlockTable, DumpsAWholeTableAsThePageDoes) {
    const std::string file = Write("data.table", DataTableBlockBytes(SmallTable()));
    CommandResult result = RunCommand(emberlock::RunTable, {file, "--dump", "1"});
    EXPECT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    EXPECT_EQ(result.out, "1|" + Utf8ToGbk("测试甲") + "|0.5|2|\r\n2|????|-1|0|\r\n");

    // Fields are counted from 1 and printed in the order asked. 0 and -2 print nothing, not even a
    // separator, so "4,0,-2,1" gives the list's 2 and then the integer 1.
    result = RunCommand(emberlock::RunTable, {file, "--dump", "1", "--fields", "4,0,-2,1"});
    EXPECT_EQ(result.out, "2|1|\r\n0|2|\r\n");

    const std::string out = (folder / "dump.txt").string();
    // With --all-text each field gets its own line, and the separator appears only inside a list:
    // leading number 2 and item 8 become "2,8,". With -o the dump goes to the file and standard
    // output stays empty.
    result = RunCommand(emberlock::RunTable,
                        {file, "--dump", "1", "--all-text", "--separator", ",", "-o", out});
    EXPECT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadWholeFile(out).value_or(""),
              "1\r\n" + Utf8ToGbk("测试甲") + "\r\n0.5\r\n2,8,\r\n2\r\n????\r\n-1\r\n0\r\n");
}

// Tells three kinds of failure apart: kExitUsage for arguments that make no sense, kExitCannotRead
// for a damaged data file and kExitFailed for a result that cannot be written.
TEST_F(EmberlockTable, ExitCodesTellUsageDamageAndFailure) {
    const std::string good = DataTableBlockBytes(SmallTable());
    std::string badRow = good;  // row 1's length word past the block: row 2 unreachable
    const std::uint32_t huge = 0xFFFFFF00;
    // The offset of the first row is read from the undamaged table, so the overwrite lands on that
    // row's length word and leaves the rest of the block alone.
    std::memcpy(badRow.data() + DataTableFile(good).Tables()[0].FirstRow(), &huge, 4);
    std::string badCount = good;
    // Overwrites the table's row count, four bytes at offset 0xC of the block, with a number of
    // rows the file could not hold.
    std::memcpy(badCount.data() + 0xC, &huge, 4);
    const std::string file = Write("data.table", good);
    const std::string damagedRow = Write("row.table", badRow);
    // The good table stands before the broken one, so the file can be read up to a known point.
    // The checks at the end of this test need both halves.
    const std::string damagedCount = Write("count.table", good + badCount);
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a folder", {folder.string()}, emberlock::kExitUsage, "is not a regular file"},
        {"a missing file",
         {(folder / "none").string()},
         emberlock::kExitUsage,
         "is not a regular file"},
        {"no table 2", {file, "--dump", "2"}, emberlock::kExitUsage, "no table 2"},
        {"table 0", {file, "--dump", "0"}, emberlock::kExitUsage, "table number from 1"},
        {"fields and all text",
         {file, "--dump", "1", "--fields", "1", "--all-text"},
         emberlock::kExitUsage,
         "exclude each other"},
        {"six fields",
         {file, "--dump", "1", "--fields", "1,2,3,4,5,6"},
         emberlock::kExitUsage,
         "one to five"},
        {"-o without --dump", {file, "-o", "x"}, emberlock::kExitUsage, "go with --dump"},
        {"a row past its table",
         {damagedRow, "--dump", "1"},
         emberlock::kExitCannotRead,
         "row 2 would start past the end"},
        {"a count past the file", {damagedCount}, emberlock::kExitCannotRead, "rows cannot fit"},
        {"a table behind the break",
         {damagedCount, "--dump", "2"},
         emberlock::kExitCannotRead,
         "rows cannot fit"},
        {"an output folder that does not exist",
         {file, "--dump", "1", "-o", (folder / "none" / "x.txt").string()},
         emberlock::kExitFailed,
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const CommandResult result = RunCommand(emberlock::RunTable, test.arguments);
        EXPECT_EQ(result.exitCode, test.exitCode) << result.err;
        // An empty message is found in any text, so the case with the missing output folder checks
        // its exit code only.
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
    }
    // The tables before a break are listed, then the break is told.
    const CommandResult listed = RunCommand(emberlock::RunTable, {damagedCount});
    EXPECT_NE(listed.out.find("\"rows\":2"), std::string::npos);
    // A table before the break dumps, with the break told.
    const CommandResult before = RunCommand(emberlock::RunTable, {damagedCount, "--dump", "1"});
    // The same file fails when it is listed but succeeds here, because the table asked for lies
    // before the break. The damage is then only a message on the error stream.
    EXPECT_EQ(before.exitCode, emberlock::kExitOk);
    EXPECT_NE(before.err.find("rows cannot fit"), std::string::npos);
}

// Follows the data all the way: a made-up data.table goes through the catalogs command, and the
// files it writes are loaded by the memory editor's own reader. Writer and reader must agree on
// file names, row form and encoding for this to pass.
TEST_F(EmberlockTable, CatalogsMadeFromTheTablesAreReadAsTheUsersCatalogs) {
    // The two extra rows separate two numbers that would otherwise be equal: the catalog file must
    // hold all rows of the table, while the reader takes only as many as the game's catalog has.
    const std::string file = Write("data.table", simulation::SyntheticDataTable({.extraRows = 2}));
    const std::filesystem::path out = folder / "catalogs";
    // Table numbers are not guessed by the command; the user names one for each catalog. These
    // defaults must match the order in which SyntheticDataTable lays out its tables.
    const simulation::SyntheticTableNumbers numbers;
    const CommandResult result =
        RunCommand(emberlock::RunCatalogs,
                   {"--data-table", file, "--table", "monster=" + std::to_string(numbers.monster),
                    "--table", "equipment=" + std::to_string(numbers.equipment), "--table",
                    "skill=" + std::to_string(numbers.skill), "--table",
                    "achievement=" + std::to_string(numbers.achievement), "--table",
                    "scene=" + std::to_string(numbers.scene), "--table",
                    "chivalry=" + std::to_string(numbers.chivalry), "-o", out.string()});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    // The path as a JSON text: Windows' backslashes come escaped.
    std::string monsterFile;
    for (const char c : (out / "game2_monster.txt").string()) {
        monsterFile += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    EXPECT_NE(result.out.find("\"file\":\"" + monsterFile + "\""), std::string::npos) << result.out;

    const Game2Catalogs catalogs = LoadGame2CatalogsFrom(out);
    struct Expectation {
        Game2CatalogKind kind;
        std::string_view catalog;
        std::string firstRow;  // UTF-8
    };
    const std::vector<Expectation> expected = {
        {Game2CatalogKind::Monster, "monster", "1|500|测试怪物0001|"},
        {Game2CatalogKind::Equipment, "equipment", "1|2000|测试装备0001|"},
        {Game2CatalogKind::Skill, "skill", "0|100|测试技能0001|"},
        {Game2CatalogKind::Achievement, "achievement", "1|101|测试成就0001|"},
        {Game2CatalogKind::Scene, "scene", "1001|t2|测试场景0001|"},
        {Game2CatalogKind::Chivalry, "chivalry", "2|1|测试侠义0001|"},
    };
    for (const Expectation& test : expected) {
        SCOPED_TRACE(std::string(test.catalog));
        const Game2CatalogInfo& info = Game2CatalogInfoOf(test.kind);
        // Without this check the test could pass on rows from another source. If the file was
        // turned down, the reason is printed.
        EXPECT_TRUE(catalogs.Sources()[static_cast<std::size_t>(test.kind)].fromUser)
            << catalogs.Sources()[static_cast<std::size_t>(test.kind)].rejectedReason;
        const Game2Catalog& catalog = catalogs.Get(test.kind);
        // The reader stops at gameRows although the file has two rows more. The assertion also
        // guards the access to row 0 below.
        ASSERT_EQ(catalog.RowCount(), info.gameRows);
        EXPECT_EQ(GbkToUtf8(catalog.Row(0)), test.firstRow);
        // Rows are numbered from 1, so this is the last row the reader keeps. Looking it up by id
        // checks the far end of the catalog, where a wrong row count would show.
        const auto last = static_cast<std::uint32_t>(info.gameRows);
        const auto found = catalog.FindById(simulation::SyntheticRowId(test.catalog, last));
        ASSERT_TRUE(found);
        EXPECT_EQ(GbkToUtf8(catalog.Name(*found)),
                  simulation::SyntheticRowName(test.catalog, last));
        // The file holds every row of the table, CR LF after each.
        const std::string text = ReadWholeFile(out / std::string(info.fileName)).value_or("");
        EXPECT_EQ(SplitCatalogRows(text).size(), info.gameRows + 2);
    }
}

TEST_F(EmberlockTable, CatalogsRefuseATableTooShortAndWriteNothing) {
    const std::string file = Write("data.table", simulation::SyntheticDataTable());
    const std::filesystem::path out = folder / "catalogs";
    // Table 6 (chivalry, 93 rows) named as the monster catalog, which needs 375.
    const CommandResult result =
        RunCommand(emberlock::RunCatalogs, {"--data-table", file, "--table", "chivalry=6",
                                            "--table", "monster=6", "-o", out.string()});
    EXPECT_EQ(result.exitCode, emberlock::kExitFailed);
    EXPECT_NE(result.err.find("monster from table 6: the table has 93 rows, the monster catalog "
                              "needs 375"),
              std::string::npos)
        << result.err;
    // One refused catalog stops them all: chivalry was asked for in the same command, yet not even
    // the output folder is made.
    EXPECT_FALSE(std::filesystem::exists(out));

    // The wrong table of enough rows: its columns do not give the catalog's form.
    const CommandResult wrongForm =
        RunCommand(emberlock::RunCatalogs,
                   {"--data-table", file, "--table", "equipment=4", "-o", out.string()});
    // Enough rows are not sufficient, as the columns must also give the form of the catalog. Both
    // faults lie in the chosen table and end in kExitFailed.
    EXPECT_EQ(wrongForm.exitCode, emberlock::kExitFailed);
    EXPECT_NE(wrongForm.err.find("equipment catalog's form"), std::string::npos) << wrongForm.err;

    const CommandResult usage = RunCommand(
        emberlock::RunCatalogs, {"--data-table", file, "--table", "item=1", "-o", out.string()});
    // "item" is not the name of a catalog, so this is a mistake in the command line and has the
    // usage code, unlike the two refusals above.
    EXPECT_EQ(usage.exitCode, emberlock::kExitUsage);
}

}  // namespace
}  // namespace tw
