/*
 * Tests the maze rating editor on a simulated game: the list of mazes, the grid of eight rows by
 * three counters, and writes to one cell or a whole column. Attaching fills the list and shows the
 * first maze, and a party refresh reads the list again. Cell calls count rows and columns from 1
 * because 0 is the header, while Cells() and SetMazeColumn count from 0.
 */
#include "memory_editor/core/battle/maze_ratings.hpp"

#include <gtest/gtest.h>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

TEST(MazeRatingsTest, TheListFollowsThePartyRefreshAndShowsTheFirstMaze) {
    SimulatedEditor editor;
    MazeRatings& mazes = editor.core.mazeRatings;
    ASSERT_EQ(mazes.Mazes().size(), 2u);
    EXPECT_EQ(GbkToUtf8(mazes.Mazes()[0].text), "测试迷宫一");
    EXPECT_EQ(mazes.Mazes()[1].value, editor.game.records.mazeRatingRecords[1]);
    EXPECT_EQ(mazes.SelectedMaze(), 0);
    EXPECT_TRUE(mazes.GridEnabled());
    EXPECT_EQ(mazes.Cells()[1], (std::array<std::string, 3>{"9", "1", "3"}));
}

TEST(MazeRatingsTest, OnlyTheFirstEntryCountNodesAreListed) {
    SimulatedEditor editor;
    // Lowers the map's entry count to 1 and leaves both nodes in place, so the count alone must
    // end the list.
    editor.SetInt(editor.game.records.mazeRatingMap + 8, 1);
    editor.core.partyLists.RefreshPartyLists();
    EXPECT_EQ(editor.core.mazeRatings.Mazes().size(), 1u);
}

TEST(MazeRatingsTest, CellTwoThreeLiesTwentyBytesIntoTheCounters) {
    SimulatedEditor editor;
    MazeRatings& mazes = editor.core.mazeRatings;
    const Address record = editor.game.records.mazeRatingRecords[1];
    // A row is three 4-byte counters: row 2 starts at 12 and column 3 adds 8, behind the 0x10
    // bytes before the counters.
    EXPECT_EQ(MazeCellAddress(record, 2, 3), record + 0x10 + 12 + 8);
    mazes.SelectMaze(1);
    // The cell is remembered before it is written, in the order the write expects.
    mazes.RememberMazeCell(2, 3);
    editor.memory.writes.clear();
    mazes.WriteMazeCell(2, 3, "31.7");
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{record + 0x10 + 12 + 8}));
    // The fraction is cut off: 31.7 is stored as 31.
    EXPECT_EQ(editor.Int(record + 0x10 + 12 + 8), 31);
    // The header row or column is no counter.
    mazes.RememberMazeCell(0, 2);
    editor.memory.writes.clear();
    mazes.WriteMazeCell(0, 2, "5");
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST(MazeRatingsTest, SetColumnWritesAllEightRowsAndShowsTheMazeAgain) {
    SimulatedEditor editor;
    MazeRatings& mazes = editor.core.mazeRatings;
    mazes.SetColumnValue("12");
    EXPECT_EQ(GbkToUtf8(mazes.ColumnItems()[2]), "总次迷宫评分＝12");
    // Column index 1 is the second counter, which MazeCellAddress calls column 2.
    mazes.SetMazeColumn(1);
    const Address record = editor.game.records.mazeRatingRecords[0];
    for (std::int32_t row = 1; row <= 8; ++row) {
        EXPECT_EQ(editor.Int(MazeCellAddress(record, row, 2)), 12);
        EXPECT_EQ(mazes.Cells()[static_cast<std::size_t>(row - 1)][1], "12");
    }
    // The first counter keeps its 9, so the column write did not spill into its neighbour.
    EXPECT_EQ(editor.Int(MazeCellAddress(record, 1, 1)), 9);
}

TEST(MazeRatingsTest, DetachedOnlyTheColumnCaptionsChange) {
    SimulatedEditor editor({}, /*attach=*/false);
    MazeRatings& mazes = editor.core.mazeRatings;
    mazes.SetColumnValue("5");
    EXPECT_EQ(GbkToUtf8(mazes.ColumnItems()[0]), "最大迷宫评分＝5");
    mazes.OpenMazeSelector();
    mazes.SetMazeColumn(0);
    EXPECT_TRUE(mazes.Mazes().empty());
    // Not even a read is attempted while detached.
    EXPECT_EQ(editor.memory.calls, 0u);
}

}  // namespace
}  // namespace tw
