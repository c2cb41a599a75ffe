/*
 * Checks how the compendium is read, extended, cut and edited in a simulated game, where it is an
 * array of 24-byte records between a first and an end address. Adding copies the game's array into
 * a scratch region of fixed capacity and points the game at that copy, so many tests look at both
 * addresses as well as at the fields. Candidates come from the monster catalog through a category
 * selector, while `Activate` picks rows of the records already present, or deletes them once free
 * delete is chosen. Commands run while detached, on an empty array or past the capacity have to
 * leave memory alone.
 */
#include "memory_editor/core/collections/collections.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// `editor` comes first because the other members are initialised from it. The two scratch
// addresses come from the attachment, so they rely on the simulated editor being attached when it
// is built.
struct CompendiumFixture {
    SimulatedEditor editor;
    Compendium& compendium = editor.core.collections.compendium;
    Address vector = editor.game.records.compendiumArray;
    Address region = static_cast<Address>(editor.core.attachment.scratch.compendiumRegion);
    Address challenge = static_cast<Address>(editor.core.attachment.scratch.challengeRegion);

    // The stored pointer is read as a signed number. Going through an unsigned 32-bit type keeps
    // an address with its top bit set from being sign-extended if it is widened.
    Address First() { return static_cast<std::uint32_t>(editor.Int(vector)); }
    Address End() { return static_cast<std::uint32_t>(editor.Int(vector + 4)); }
    // Field `offset` of every record, in order.
    std::vector<std::int32_t> Fields(std::uint32_t offset) {
        std::vector<std::int32_t> values;
        // The end address is exclusive and a record takes 24 bytes. An empty array has equal
        // addresses and gives no values.
        for (Address at = First(); at < End(); at += 24) {
            values.push_back(editor.Int(at + offset));
        }
        return values;
    }
    // Records told by their capture counts 1, 2, ... laid into the region.
    void LayRecords(int count) {
        for (int k = 0; k < count; ++k) {
            const Address record = region + 24 * static_cast<Address>(k);
            editor.SetInt(record + 0x08, 500);
            editor.SetInt(record + 0x0C, 1);
            // The capture count serves as the record's identity, since the records laid here share
            // the id 500. After a deletion the remaining counts tell which rows were kept.
            editor.SetInt(record + 0x10, k + 1);
            editor.SetInt(record + 0x14, 0);
        }
        // Pointing the array at the region makes it look as if an earlier add had already moved it
        // there.
        editor.SetInt(vector, static_cast<std::int32_t>(region));
        editor.SetInt(vector + 4,
                      static_cast<std::int32_t>(region + 24 * static_cast<Address>(count)));
    }
};

TEST(CompendiumTest, ReadsTheRecordsWithMonsterNames) {
    CompendiumFixture f;
    f.compendium.Read();
    const std::vector<CompendiumRecord>& records = f.compendium.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(GbkToUtf8(records[0].text), "小熊");
    EXPECT_EQ(records[0].id, 500);
    EXPECT_EQ(records[0].captured, 2);
    EXPECT_EQ(records[0].defeated, 5);
    EXPECT_EQ(records[1].state, 10);
    EXPECT_TRUE(f.editor.memory.writes.empty());

    // Ids the catalog lacks show the record's own category (0-6), else 【未】.
    const Address first = f.First();
    // Record 1 keeps its category 3 at +0x04, which is shown as 兽. Record 2 gets 7, one past the
    // last category, and so falls to 【未】.
    f.editor.SetInt(first + 0x08, 689);
    f.editor.SetInt(first + 24 + 0x04, 7);
    f.editor.SetInt(first + 24 + 0x08, 101);
    f.editor.core.settings.categoryLabels = true;
    f.compendium.Read();
    EXPECT_EQ(GbkToUtf8(f.compendium.Records()[0].text), "【兽】=689");
    EXPECT_EQ(GbkToUtf8(f.compendium.Records()[1].text), "【未】=101");
}

TEST(CompendiumTest, TheCategoryFilterChoosesCandidates) {
    CompendiumFixture f;
    // The selector starts on "全" and offers the whole catalog. Position n stands for category n -
    // 1, so position 4 picks category 3.
    EXPECT_EQ(f.compendium.Candidates().size(), 2u);
    f.compendium.SelectCategory(4);  // 兽
    ASSERT_EQ(f.compendium.Candidates().size(), 1u);
    EXPECT_EQ(f.compendium.Candidates()[0].id, 500);
    f.compendium.SelectCategory(7);  // 它
    ASSERT_EQ(f.compendium.Candidates().size(), 1u);
    EXPECT_EQ(f.compendium.Candidates()[0].id, 44444);
    f.compendium.SelectCategory(1);  // 灵
    EXPECT_TRUE(f.compendium.Candidates().empty());
    f.editor.core.settings.categoryLabels = true;
    // The core is told about the changed setting and the category is picked again, so that the
    // candidates are built with their labels.
    f.editor.core.SettingsChanged();
    f.compendium.SelectCategory(4);
    EXPECT_EQ(GbkToUtf8(f.compendium.Candidates()[0].text), "【兽】小熊");
}

TEST(CompendiumTest, TheFirstAddMovesTheGameArrayIntoTheRegion) {
    CompendiumFixture f;
    // Kept before the add, because afterwards the array's first address points into the region and
    // the old place could no longer be found.
    const Address gameFirst = f.First();
    // "全" with every candidate selected skips the duplicate check.
    f.compendium.boxes.addCaptured = "7";
    f.compendium.boxes.addDefeated = "8";
    f.compendium.AddCandidates({0, 1});
    EXPECT_EQ(f.First(), f.region);
    // The copied records come first and the new ones follow in candidate order. Both ids now
    // appear twice, as no duplicate check was made.
    EXPECT_EQ(f.Fields(0x08), (std::vector<std::int32_t>{500, 44444, 500, 44444}));
    EXPECT_EQ(f.Fields(0x10), (std::vector<std::int32_t>{2, 0, 7, 7}));
    EXPECT_EQ(f.Fields(0x14), (std::vector<std::int32_t>{5, 1, 8, 8}));
    // New records start in state 1, whereas the copied ones keep their 1 and 10.
    EXPECT_EQ(f.Fields(0x0C), (std::vector<std::int32_t>{1, 10, 1, 1}));
    EXPECT_EQ(f.Fields(0x04), (std::vector<std::int32_t>{3, 6, 0, 0}));
    EXPECT_EQ(f.compendium.Records().size(), 4u);
    // The game's own array is left as it was.
    EXPECT_EQ(f.editor.Int(gameFirst + 0x08), 500);
    // The sound belongs to the command: two candidates added at once give one.
    EXPECT_EQ(f.editor.feedback.sounds, std::vector<int>{1});
}

TEST(CompendiumTest, AddingAMonsterTwiceWithTheCheckAddsItOnce) {
    CompendiumFixture f;
    f.compendium.Bulk(1);  // 怪物图鉴全部删除
    // Deleting everything moves the end back to the first address, which makes the array empty.
    EXPECT_EQ(f.End(), f.First());
    f.compendium.SelectCategory(4);
    f.compendium.AddCandidates({0});
    f.compendium.AddCandidates({0});
    EXPECT_EQ(f.Fields(0x08), std::vector<std::int32_t>{500});
    // The second add finds the monster present and adds nothing, and its row is the selected one.
    EXPECT_EQ(f.compendium.SelectedRows(), std::vector<std::size_t>{0});
    // With only some of "全" selected the check is on as well.
    f.compendium.SelectCategory(0);
    f.compendium.AddCandidates({0});
    EXPECT_EQ(f.Fields(0x08), std::vector<std::int32_t>{500});
}

TEST(CompendiumTest, AFullRegionRefusesTheAddWithANotice) {
    CompendiumFixture f;
    f.LayRecords(static_cast<int>(kCompendiumRegionCapacity));
    // The value at the start of the challenge region is kept to show that a refused add does not
    // spill into it.
    const std::int32_t challengeBefore = f.editor.Int(f.challenge);
    f.editor.memory.writes.clear();
    f.compendium.AddCandidates({0, 1});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.Int(f.challenge), challengeBefore);
    EXPECT_EQ(f.End(), f.region + 24 * kCompendiumRegionCapacity);
    // Both candidates are refused, but the command gives a single notice.
    EXPECT_EQ(f.editor.feedback.notices, std::vector<std::string>{"怪物图鉴已满，不能再添加"});
    // One record less: the first candidate fits, the second is refused.
    f.editor.feedback.notices.clear();
    f.editor.SetInt(f.vector + 4, static_cast<std::int32_t>(f.End() - 24));
    // The laid records all have id 500, yet candidate 500 is still added: with the whole of "全"
    // selected there is no duplicate check. It takes the last free place, and candidate 44444
    // meets a full region.
    f.compendium.AddCandidates({0, 1});
    EXPECT_EQ(f.End(), f.region + 24 * kCompendiumRegionCapacity);
    EXPECT_EQ(f.editor.Int(f.End() - 24 + 0x08), 500);
    EXPECT_EQ(f.editor.feedback.notices.size(), 1u);
    EXPECT_EQ(f.editor.Int(f.challenge), challengeBefore);
}

TEST(CompendiumTest, AGameArrayLongerThanTheRegionIsNotMoved) {
    CompendiumFixture f;
    // 396 records of whatever the heap holds, outside the region.
    const Address first = kSimulatedHeapBase + 0x1000;
    f.editor.SetInt(f.vector, static_cast<std::int32_t>(first));
    // The end address is set for one record more than the region holds. Copying the array would
    // run past the region, so the add has to refuse before it writes anything.
    f.editor.SetInt(f.vector + 4,
                    static_cast<std::int32_t>(first + 24 * (kCompendiumRegionCapacity + 1)));
    f.editor.memory.writes.clear();
    f.compendium.AddCandidates({0, 1});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    // The game still points at its own array, so the refusal came before the move and not halfway
    // through it.
    EXPECT_EQ(f.First(), first);
    EXPECT_EQ(f.editor.feedback.notices.size(), 1u);
}

TEST(CompendiumTest, FreeDeleteRemovesTheSelectedRows) {
    CompendiumFixture f;
    f.LayRecords(5);
    // Choosing free delete only changes what the next `Activate` does. It writes nothing itself.
    f.compendium.Bulk(kCompendiumFreeDelete);
    EXPECT_TRUE(f.editor.memory.writes.empty());
    // Rows may come in any order. Removing positions 2 and 0 from counts 1 to 5 leaves 2, 4 and 5;
    // had row 0 gone first without care, position 2 would have meant the record with count 4.
    f.compendium.Activate({2, 0});
    EXPECT_EQ(f.Fields(0x10), (std::vector<std::int32_t>{2, 4, 5}));
    // Three records of 24 bytes are left, so the end lies 72 bytes behind the first address.
    EXPECT_EQ(f.End(), f.First() + 72);
    EXPECT_EQ(f.compendium.Records().size(), 3u);
}

TEST(CompendiumTest, DeletingMoreRowsThanRecordsOrRowsPastTheEndDoesNothing) {
    CompendiumFixture f;
    f.compendium.Bulk(kCompendiumFreeDelete);
    // The array holds two records. Three rows exceed that number, and row 5 of the next call lies
    // past the end; in both cases the whole request is dropped, including the valid rows 0 and 1.
    f.compendium.Activate({0, 1, 2});
    f.compendium.Activate({5});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.Fields(0x08), (std::vector<std::int32_t>{500, 44444}));
}

// One bulk command: its position in the selector, the record field it writes and the value
// expected in every record.
struct CompendiumBulkCase {
    std::size_t position;
    std::uint32_t offset;
    std::int32_t value;
};

TEST(CompendiumTest, BulkEntriesWriteEveryRecord) {
    // Positions 2 and 3 write fixed states into +0x0C. Positions 4 and 5 take their numbers from
    // the same two boxes that give an added record its counts.
    const CompendiumBulkCase cases[] = {{2, 0x0C, 10}, {3, 0x0C, 1}, {4, 0x10, 33}, {5, 0x14, 44}};
    for (const CompendiumBulkCase& c : cases) {
        CompendiumFixture f;
        f.LayRecords(3);
        f.compendium.boxes.addCaptured = "33";
        f.compendium.boxes.addDefeated = "44";
        f.compendium.Bulk(c.position);
        EXPECT_EQ(f.Fields(c.offset), std::vector<std::int32_t>(3, c.value)) << c.position;
        EXPECT_EQ(f.compendium.Records().size(), 3u);
    }
    CompendiumFixture f;
    f.compendium.boxes.addCaptured = "33";
    EXPECT_EQ(GbkToUtf8(f.compendium.BulkCaptions()[4]), "全部捕获次数＝33");
}

TEST(CompendiumTest, AllAddAddsEveryCandidateOfTheCategory) {
    CompendiumFixture f;
    f.compendium.Bulk(1);
    f.compendium.SelectCategory(7);
    // Bulk position 0 adds whatever the category selector offers. Position 7 offers one monster,
    // so one record appears.
    f.compendium.Bulk(0);
    EXPECT_EQ(f.Fields(0x08), std::vector<std::int32_t>{44444});
}

TEST(CompendiumTest, TheStateSelectorWritesTheSelectedRecordOnly) {
    CompendiumFixture f;
    f.LayRecords(3);
    // No row selected and the list not read: the list is read, record 1 written.
    f.compendium.SetRecordState(2);  // 捕获条件选中开启
    EXPECT_EQ(f.Fields(0x0C), (std::vector<std::int32_t>{10, 1, 1}));
    // Free delete is not chosen here, so `Activate` selects the row and shows its counts instead
    // of removing it.
    f.compendium.Activate({1});
    EXPECT_EQ(f.compendium.boxes.captured, "2");
    f.compendium.SetRecordState(1);  // 怪物图鉴选中关闭
    // The selector's positions are not the stored states: 1 stores 0, 2 stores 10 and 3 stores 1.
    EXPECT_EQ(f.Fields(0x0C), (std::vector<std::int32_t>{10, 0, 1}));
    f.compendium.SetRecordState(3);  // "捕获条件全部关闭": the selected record only
    EXPECT_EQ(f.Fields(0x0C), (std::vector<std::int32_t>{10, 1, 1}));
    f.compendium.EditCaptured("9");
    f.compendium.EditDefeated("11");
    EXPECT_EQ(f.Fields(0x10), (std::vector<std::int32_t>{1, 9, 3}));
    EXPECT_EQ(f.Fields(0x14), (std::vector<std::int32_t>{0, 11, 0}));
}

TEST(CompendiumTest, AnEmptyCompendiumHasNoRecordToWrite) {
    CompendiumFixture f;
    f.compendium.Bulk(1);
    // Deleting the records is itself a write, so the log is cleared before the commands under
    // test.
    f.editor.memory.writes.clear();
    // With no records the fallback to the first one, used when no row is selected, must not apply:
    // there is no record at that address to write.
    f.compendium.SetRecordState(0);
    f.compendium.EditCaptured("5");
    f.compendium.Bulk(2);
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(CompendiumTest, NothingIsWrittenWhileDetached) {
    SimulatedEditor editor({}, false);
    Compendium& compendium = editor.core.collections.compendium;
    compendium.Read();
    compendium.AddCandidates({0});
    // Goes through every bulk position, so an entry added within the count is covered here too.
    for (std::size_t position = 0; position < kCompendiumBulkCount; ++position) {
        compendium.Bulk(position);
    }
    compendium.SetRecordState(0);
    compendium.Activate({0});
    compendium.EditCaptured("1");
    EXPECT_TRUE(editor.memory.writes.empty());
    EXPECT_TRUE(compendium.Records().empty());
}

}  // namespace
}  // namespace tw
