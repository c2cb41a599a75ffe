/*
 * Runs the level-up table editor against a simulated game and compares its grid, the game's memory
 * and the recorded writes, sounds and notices. Selecting a character finds that character's table
 * and loads its level records into the grid; cell edits, bulk sets and restores then write through
 * those records. Rows, columns and list entries count from 1 in the selection calls, with 0
 * meaning the header or "all", while Grid() counts from 0. The write, sound and notice logs keep
 * growing, so tests clear them before the step they measure.
 */
#include "memory_editor/core/party/level_up_tables.hpp"

#include <gtest/gtest.h>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// Ties the simulated editor to the level-up part of its core. Record() finds the expected address
// by walking the game's own map, so a test doesn't rely on the addresses the editor has worked
// out.
struct LevelFixture : SimulatedEditor {
    using SimulatedEditor::SimulatedEditor;
    LevelUpTables& levels = core.levelUpTables;

    // The LevelRecord of a level (1-60) of level-up table k (0: 101, 1: 102, ... 4: 107).
    Address Record(int table, int level) {
        // at() throws for a table index outside the expected list, so a wrong index ends the test
        // instead of reading a stray address.
        const Address header = static_cast<Address>(
            Int(game.expected.levelUpTables.at(static_cast<std::size_t>(table))));
        // The walk yields the map's nodes in level order, and the pointer to the LevelRecord is
        // stored 0x10 into the node. Level 1 is therefore node 0 and level 60 is node 59.
        return static_cast<Address>(
            Int(WalkMap(image, 4242, header).at(static_cast<std::size_t>(level - 1)) + 0x10));
    }
    // Empties the logs only; the simulated memory, the grid and the current selection stay as the
    // earlier steps left them.
    void Reset() {
        memory.writes.clear();
        feedback.sounds.clear();
        feedback.notices.clear();
    }
};

TEST(LevelUpTablesTest, SelectingACharacterFillsTheGridFromItsTable) {
    LevelFixture f;
    f.levels.SelectCharacter(1);  // 102
    ASSERT_EQ(f.levels.Grid().size(), 60u);
    EXPECT_EQ(f.levels.Grid()[0][0], "51");
    EXPECT_EQ(f.levels.Grid()[0][14], "0");
    EXPECT_EQ(f.levels.Grid()[1][0], "74");
    // One entry more than there are levels: entry 0 stands for all levels, so an entry's index is
    // also its level number.
    ASSERT_EQ(f.levels.LevelEntries().size(), 61u);
    EXPECT_EQ(GbkToUtf8(f.levels.LevelEntries()[0]), "全部等级");
    EXPECT_EQ(GbkToUtf8(f.levels.LevelEntries()[60]), "第60级");
    EXPECT_EQ(f.levels.LevelSelection(), 0);
    EXPECT_TRUE(f.memory.writes.empty());
}

TEST(LevelUpTablesTest, ACharacterWithoutATableGetsTheHeaderOnlyAndBulkWritesNothing) {
    LevelFixture f;
    // Table 104 renamed: no table carries "lvUp104" any more.
    const Address table = static_cast<Address>(f.game.expected.levelUpTables[3]);
    f.SetInt(table + 0x14, 0x5A5A5A5A);
    f.levels.SelectCharacter(3);
    // Filled and empty are separate states: the selection has been handled although no table was
    // found.
    EXPECT_TRUE(f.levels.GridFilled());
    EXPECT_TRUE(f.levels.Grid().empty());
    EXPECT_TRUE(f.levels.LevelEntries().empty());
    f.levels.BulkSet();
    f.levels.RestoreLevelValues();
    EXPECT_TRUE(f.memory.writes.empty());
}

TEST(LevelUpTablesTest, TheFifthTableIsFoundForAPartyOfFour) {
    LevelFixture f;
    // The last member's id text becomes "107", whose table is the fifth.
    const Address idText = f.game.records.characterData[3] + 0x24;
    // The text is stored as one little-endian integer, so 0x00373031 puts the bytes 31 30 37 00 in
    // memory.
    f.SetInt(idText, 0x00373031);  // "107\0"
    // The id text was changed behind the editor's back, so the party lists are read again before
    // position 3 is selected.
    f.core.partyLists.RefreshPartyLists();
    f.levels.SelectCharacter(3);
    ASSERT_EQ(f.levels.Grid().size(), 60u);
    EXPECT_EQ(f.levels.FindTable(107), static_cast<std::int64_t>(f.game.expected.levelUpTables[4]));
}

TEST(LevelUpTablesTest, CellsAndBulkSetsWriteTheLevelRecords) {
    LevelFixture f;
    f.levels.SelectCharacter(0);  // 101
    f.levels.SelectCell(2, 4);
    f.levels.EditCell("99.7");
    // Row 2 is level 2, and column 4 lies 4 * 4 = 16 bytes into its record.
    EXPECT_EQ(f.memory.writes, (std::vector<Address>{f.Record(0, 2) + 16}));
    EXPECT_EQ(f.Int(f.Record(0, 2) + 16), 99);
    // The grid keeps the text as typed while the game gets the truncated 99.
    EXPECT_EQ(f.levels.Grid()[1][3], "99.7");
    f.levels.SelectCell(0, 4);  // the header row is not a level
    f.Reset();
    f.levels.EditCell("5");
    EXPECT_TRUE(f.memory.writes.empty());

    f.levels.SetValueText("123.9");
    EXPECT_EQ(GbkToUtf8(f.levels.ColumnEntries()[14]), "星蕴=123.9");
    f.levels.SelectLevel(3);
    f.levels.SelectColumn(0);
    f.levels.BulkSet();  // all 15 values of level 3
    // The log was cleared before the rejected header edit, so these 15 writes come from the bulk
    // set alone.
    EXPECT_EQ(f.memory.writes.size(), 15u);
    // Column 15 lies at 15 * 4 = 60, and 123.9 is cut to 123, not rounded.
    EXPECT_EQ(f.Int(f.Record(0, 3) + 60), 123);
    // Level 4 keeps its first value, 52 + 23 * 3 = 121, which shows that the bulk set stopped at
    // level 3.
    EXPECT_EQ(f.Int(f.Record(0, 4) + 4), 51 + 1 + 23 * 3);
    f.levels.SelectLevel(0);
    f.levels.SelectColumn(15);
    f.Reset();
    f.levels.BulkSet();  // 经验 of every level
    EXPECT_EQ(f.memory.writes.size(), 60u);
    EXPECT_EQ(f.Int(f.Record(0, 60) + 60), 123);
    // Unlike a cell edit, a bulk set shows the stored integer and not the typed "123.9".
    EXPECT_EQ(f.levels.Grid()[59][14], "123");
    // The sound marks the whole operation: one for 60 writes.
    EXPECT_EQ(f.feedback.sounds, (std::vector<int>{1}));
}

TEST(LevelUpTablesTest, BulkSetBeforeASelectionFillsTheGridFirst) {
    LevelFixture f;  // attach selected position 0 in the selector; the grid is not filled
    EXPECT_FALSE(f.levels.GridFilled());
    f.levels.BulkSet();  // "全部=9999" on "全部等级"
    EXPECT_EQ(f.memory.writes.size(), 60u * 15u);
    EXPECT_EQ(f.Int(f.Record(0, 17) + 8), 9999);
}

TEST(LevelUpTablesTest, RestoringPutsBackTheCatalogRowsItHolds) {
    LevelFixture f;
    f.levels.SelectCharacter(1);  // 102
    f.levels.BulkSet();           // every value 9999
    f.Reset();
    f.levels.RestoreLevelValues();  // all levels, all columns; the catalog holds level 1 only
    EXPECT_EQ(f.memory.writes.size(), 15u);
    EXPECT_EQ(f.Int(f.Record(1, 1) + 4), 51);
    EXPECT_EQ(f.Int(f.Record(1, 1) + 52), 13);
    EXPECT_EQ(f.Int(f.Record(1, 2) + 4), 9999);  // no row: left as it is, never zero
    EXPECT_EQ(f.levels.Grid()[0][2], "57");
    // The notice comes once for the whole restore, even though one level was restored and 59 had
    // no row.
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"无法恢复当前人物的属性"}));
    EXPECT_EQ(f.feedback.sounds, (std::vector<int>{1}));

    f.levels.SelectCharacter(0);  // 101: no block in the catalog
    f.Reset();
    f.levels.RestoreLevelValues();
    EXPECT_TRUE(f.memory.writes.empty());
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"无法恢复当前人物的属性"}));
}

TEST(LevelUpTablesTest, LevelRecordsAreKeptUntilDetachAndCountsAreCapped) {
    LevelFixture f;
    const Address table = static_cast<Address>(f.game.expected.levelUpTables[1]);
    f.SetInt(table + 4, 1 << 30);  // a hostile level count: never more than the records
    f.levels.SelectCharacter(1);
    EXPECT_EQ(f.levels.Grid().size(), 60u);
    EXPECT_TRUE(f.levels.HasCachedRecords());
    // The process id is cleared before the families are told, so the selection below runs with no
    // process attached.
    f.core.attachment.processId = 0;
    f.core.families.Detached();
    EXPECT_FALSE(f.levels.HasCachedRecords());
    const std::size_t calls = f.memory.calls;
    f.levels.SelectCharacter(1);  // detached: nothing
    // Comparing the call count shows that the selection makes no memory call at all, which an
    // empty write log could not show.
    EXPECT_EQ(f.memory.calls, calls);
    EXPECT_FALSE(f.levels.HasCachedRecords());
}

}  // namespace
}  // namespace tw
