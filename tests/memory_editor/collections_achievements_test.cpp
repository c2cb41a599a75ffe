/*
 * Runs the achievement list of the editor core against a simulated game and checks both the boxes
 * it shows and the values it leaves in game memory. Control runs from `Read`, which takes a filter
 * and fills the list, through `Select`, which moves the detail boxes, to edits, choices and bulk
 * commands that write to the records. Those commands act on what the last `Read` listed, so it has
 * to come first. `SetInt` changes the simulated game without entering the write log, so an empty
 * log proves the editor wrote nothing.
 */
#include "memory_editor/core/collections/collections.hpp"

#include <gtest/gtest.h>

#include "common/text/hex.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// `editor` has to stay the first member: the others are initialised from it in declaration order,
// and two of them are references into it.
struct AchievementFixture {
    SimulatedEditor editor;
    Achievements& achievements = editor.core.collections.achievements;
    const std::vector<Address>& records = editor.game.records.achievementRecords;
    Address list = editor.game.records.achievementList;

    // Gives the record numbers of the listed entries. They count from 1 in the game's full list,
    // so a filtered list can hold just {2}, while `Select` takes a position in the list, counted
    // from 0.
    std::vector<std::size_t> Listed() {
        std::vector<std::size_t> numbers;
        for (const AchievementListEntry& entry : achievements.Entries()) {
            numbers.push_back(entry.record);
        }
        return numbers;
    }
};

TEST(AchievementsTest, ReadingAllListsEveryRecordAndShowsTheFirst) {
    AchievementFixture f;
    f.achievements.Read(0);
    ASSERT_EQ(f.Listed(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(GbkToUtf8(f.achievements.Entries()[0].text), "测试成就101");
    // Reading selects position 0 by itself, which is why the boxes below are filled without a
    // `Select`.
    EXPECT_EQ(f.achievements.Selected(), std::optional<std::size_t>(0));
    const AchievementBoxes& b = f.achievements.boxes;
    EXPECT_EQ(b.totalScore, "10");
    EXPECT_EQ(b.code, "101");
    EXPECT_EQ(b.currentCount, "1");
    EXPECT_EQ(b.maximumCount, "1");
    EXPECT_EQ(b.score, "10");
    EXPECT_EQ(b.displayKind, 0);
    EXPECT_EQ(b.category, 0);
    EXPECT_EQ(b.achieved, 1);
    EXPECT_EQ(b.address, IntToHex(static_cast<std::int32_t>(f.records[0]), false));
    EXPECT_TRUE(f.editor.memory.writes.empty());

    // Settings are applied when the list is built, so another `Read` is needed before the texts
    // change.
    f.editor.core.settings.builtInNames = true;
    f.editor.core.settings.categoryLabels = true;
    f.achievements.Read(0);
    EXPECT_EQ(GbkToUtf8(f.achievements.Entries()[1].text), "【故事】潜龙在渊");
    // The first value of a record is its id. One that the catalog lacks is shown as a number and
    // gets no category label, even with labels switched on.
    f.editor.SetInt(f.records[1], 44444);
    f.achievements.Read(0);
    EXPECT_EQ(GbkToUtf8(f.achievements.Entries()[1].text), "未知成就=44444");
}

TEST(AchievementsTest, ACategoryFilterListsThatCategoryWithRecordNumbers) {
    AchievementFixture f;
    f.achievements.Read(2);  // 【读取战斗】
    // Filter 0 lists everything and filter n lists the records whose value at +0x18 is n - 1.
    // Filter 2 therefore wants category 1, which neither record has yet.
    EXPECT_TRUE(f.achievements.Entries().empty());
    f.editor.SetInt(f.records[1] + 0x18, 1);
    f.achievements.Read(2);
    EXPECT_EQ(f.Listed(), std::vector<std::size_t>{2});
    EXPECT_EQ(f.achievements.boxes.code, "689");
    // Record 2 started in category 4, which filter 5 would list. Its move to category 1 has to
    // take it out of this list.
    f.achievements.Read(5);  // 【读取挑战】
    EXPECT_TRUE(f.achievements.Entries().empty());
    f.achievements.Read(1);  // 【读取故事】
    EXPECT_EQ(f.Listed(), std::vector<std::size_t>{1});
}

TEST(AchievementsTest, DetailsShowOneForAnyNonZeroFlag) {
    AchievementFixture f;
    // The flags at +0x28 and +0x14 are shown as 0 or 1, so 7 and even -2 have to come out as 1 and
    // not as the raw number.
    f.editor.SetInt(f.records[1] + 0x28, 7);
    f.editor.SetInt(f.records[1] + 0x14, -2);
    f.achievements.Read(0);
    f.achievements.Select(1);
    EXPECT_EQ(f.achievements.boxes.achieved, 1);
    EXPECT_EQ(f.achievements.boxes.displayKind, 1);
    EXPECT_EQ(f.achievements.boxes.category, 4);
    EXPECT_EQ(f.achievements.boxes.maximumCount, "3");
}

TEST(AchievementsTest, BoxesAndSelectorsWriteTheSelectedRecord) {
    AchievementFixture f;
    f.achievements.Read(0);
    f.achievements.Select(1);
    const Address r = f.records[1];
    f.achievements.EditBox(AchievementBox::CurrentCount, "2");
    f.achievements.EditBox(AchievementBox::MaximumCount, "5");
    f.achievements.EditBox(AchievementBox::Score, "30");
    f.achievements.Choose(AchievementChoice::DisplayKind, 0);
    f.achievements.Choose(AchievementChoice::Category, 3);
    f.achievements.Choose(AchievementChoice::Achieved, 1);
    EXPECT_EQ(f.editor.Int(r + 0x24), 2);
    EXPECT_EQ(f.editor.Int(r + 0x10), 5);
    EXPECT_EQ(f.editor.Int(r + 0x20), 30);
    EXPECT_EQ(f.editor.Int(r + 0x14), 0);
    EXPECT_EQ(f.editor.Int(r + 0x18), 3);
    EXPECT_EQ(f.editor.Int(r + 0x28), 1);
    // The same field of the record that is not selected keeps its 10.
    EXPECT_EQ(f.editor.Int(f.records[0] + 0x20), 10);
    // The code box writes nothing; the total score box writes M + 0x14.
    f.editor.memory.writes.clear();
    f.achievements.EditCode("999");
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.Int(r), 689);
    f.achievements.EditTotalScore("250");
    EXPECT_EQ(f.editor.Int(f.list + 0x14), 250);
}

TEST(AchievementsTest, AnEmptyListHasNoRecordToWrite) {
    AchievementFixture f;
    f.achievements.Read(3);  // no record of category 2
    // Filter 3 left the list empty, so there is no selected address. Each command has to stop
    // there instead of falling back to a record from an earlier list.
    f.achievements.EditBox(AchievementBox::Score, "30");
    f.achievements.Choose(AchievementChoice::Achieved, 1);
    f.achievements.Bulk(0);
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

// One bulk command: its position in the bulk selector, the field it writes as an offset into the
// record, and the value expected there.
struct AchievementBulkCase {
    std::size_t position;
    std::uint32_t offset;
    std::int32_t value;
};

TEST(AchievementsTest, BulkWritesEveryListedRecordOnly) {
    // Positions 0, 1, 5 and 6 write fixed values, while 2, 3 and 4 write the number from the bulk
    // box.
    const AchievementBulkCase cases[] = {{0, 0x28, 1},  {1, 0x28, 0}, {2, 0x24, 42}, {3, 0x10, 42},
                                         {4, 0x20, 42}, {5, 0x14, 0}, {6, 0x14, 1}};
    for (const AchievementBulkCase& c : cases) {
        AchievementFixture f;
        // 77 differs from every expected value, so a field that was never written cannot pass by
        // chance. No case uses +0x18, so the filter set below is not disturbed by the case itself.
        f.editor.SetInt(f.records[0] + c.offset, 77);
        f.editor.SetInt(f.records[1] + c.offset, 77);
        f.editor.SetInt(f.records[1] + 0x18, 1);
        f.achievements.Read(2);  // lists record 2 only
        f.achievements.boxes.bulkValue = "42";
        f.achievements.Bulk(c.position);
        EXPECT_EQ(f.editor.Int(f.records[1] + c.offset), c.value) << c.position;
        // Record 1 is in category 0 and so not listed. It must keep its 77.
        EXPECT_EQ(f.editor.Int(f.records[0] + c.offset), 77) << c.position;
    }
}

TEST(AchievementsTest, BulkCaptionsCarryTheBulkNumber) {
    AchievementFixture f;
    // Only the leading digits count, so "12x" becomes 12 in the captions of the commands that take
    // a number.
    f.achievements.boxes.bulkValue = "12x";
    const auto captions = f.achievements.BulkCaptions();
    EXPECT_EQ(GbkToUtf8(captions[0]), "成就全部开启");
    EXPECT_EQ(GbkToUtf8(captions[2]), "成就当前次数＝12");
    EXPECT_EQ(GbkToUtf8(captions[4]), "成就得到分数＝12");
    EXPECT_EQ(GbkToUtf8(captions[6]), "成就全部显示次数");
}

}  // namespace
}  // namespace tw
