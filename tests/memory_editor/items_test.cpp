/*
 * Drives the editor's item bags, cooking and item cooldowns against a simulated game and compares
 * what the boxes and lists show with the words that end up in its memory. Each test builds its own
 * editor, so no edit carries over to another. A test first selects or reads, which fills the
 * editor's view, then edits, then checks either the raw words or the recorded writes. Where an
 * earlier step may have written, the record of writes is cleared just before the call under test.
 */
#include "memory_editor/core/items/items.hpp"

#include <gtest/gtest.h>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

TEST(ItemBagsTest, ShowsTheStacksOfTheChosenBagAndTheirCodeLines) {
    SimulatedEditor editor;
    ItemBags& items = editor.core.items.itemBags;
    editor.core.settings.outputItemCodes = true;
    items.SelectKind(0);
    ASSERT_EQ(items.Stacks().size(), 2u);
    EXPECT_EQ(items.Stacks()[0].id, 1000);
    EXPECT_EQ(items.Stacks()[0].count, 3);
    EXPECT_EQ(GbkToUtf8(items.Stacks()[0].name), "测试物品1000");
    // The first field is the bag's index plus one: kind 0 gives 1, and kind 8 below gives 9. Stack
    // names are GBK and need converting before the comparison, while the output lines compare
    // directly.
    EXPECT_EQ(editor.feedback.output[0], "1|1000|【恢复】测试物品1000|\r\n");
    editor.core.settings.builtInNames = true;
    items.SelectKind(8);
    ASSERT_EQ(items.Stacks().size(), 1u);
    EXPECT_EQ(GbkToUtf8(items.Stacks()[0].name), "固元四");
    EXPECT_EQ(editor.feedback.output.back(), "9|8408|固元四|\r\n");
    // A bag without stacks lists nothing.
    items.SelectKind(6);
    EXPECT_TRUE(items.Stacks().empty());
    // Nothing has cleared the record, so this covers all three selections.
    EXPECT_TRUE(editor.memory.writes.empty());
}

// Grid row 0 is the header and column 3 holds the counts, so row 2 is the second stack, whose
// count lies at +0xC. The edits of (0, 3) and (2, 2) must therefore leave memory alone, and "7.9"
// is cut to 7.
TEST(ItemBagsTest, WritesCountsOfDataRowsInTheCountColumnOnly) {
    SimulatedEditor editor;
    ItemBags& items = editor.core.items.itemBags;
    items.SelectKind(0);
    const Address second = editor.game.records.itemStacks[1];
    items.EditCell(0, 3, "5");
    items.EditCell(2, 2, "5");
    EXPECT_TRUE(editor.memory.writes.empty());
    items.EditCell(2, 3, "7.9");
    EXPECT_EQ(editor.Int(second + 0xC), 7);
    items.allCountText = "42";
    // The value comes from `allCountText`, so that is set first. The listed stacks must follow as
    // well as memory: the second goes from 7 to 42.
    items.SetAllCounts();
    EXPECT_EQ(editor.Int(editor.game.records.itemStacks[0] + 0xC), 42);
    EXPECT_EQ(items.Stacks()[1].count, 42);
}

// Both stacks match, so repeated searches return rows 1 and 2, then 0 for the header, then start
// again at 1. A text with no match also returns 0.
TEST(ItemBagsTest, SearchWalksTheHitsThenSelectsTheHeaderOnce) {
    SimulatedEditor editor;
    ItemBags& items = editor.core.items.itemBags;
    items.SelectKind(0);
    const std::string text = Utf8ToGbk("物品");
    EXPECT_EQ(items.FindInGrid(text), 1u);
    EXPECT_EQ(items.FindInGrid(text), 2u);
    EXPECT_EQ(items.FindInGrid(text), 0u);
    EXPECT_EQ(items.FindInGrid(text), 1u);
    EXPECT_EQ(items.FindInGrid("nothing"), 0u);
}

// `editor` must stay the first member, since the others are initialised from it in order of
// declaration.
struct CookingFixture {
    SimulatedEditor editor;
    Cooking& cooking = editor.core.items.cooking;
    Address record = editor.game.records.cookingRecord;
    Address region = static_cast<Address>(editor.core.attachment.scratch.cookingRegion);

    std::vector<std::int32_t> Learned() {
        std::vector<std::int32_t> ids;
        // `Int` returns a signed word; the cast keeps a pointer of 0x80000000 or above from
        // turning negative. Both pointers are read on each call, so a list that has moved is
        // followed. The end is exclusive, and equal pointers mean an empty list.
        const Address first = static_cast<std::uint32_t>(editor.Int(record + 0x10));
        const Address end = static_cast<std::uint32_t>(editor.Int(record + 0x14));
        for (Address at = first; at < end; at += 4) {
            ids.push_back(editor.Int(at));
        }
        return ids;
    }
};

TEST(CookingTest, ReadsLevelExperienceDishesAndTheNextThreshold) {
    CookingFixture f;
    f.cooking.ReadCooking();
    EXPECT_EQ(f.cooking.boxes.experience, "350");
    EXPECT_EQ(f.cooking.boxes.level, "2");
    ASSERT_EQ(f.cooking.Learned().size(), 1u);
    EXPECT_EQ(GbkToUtf8(f.cooking.Learned()[0].text), "茯苓饼");
    EXPECT_EQ(f.cooking.boxes.threshold, "900");  // threshold 3: 100 × 3²
    f.cooking.WriteThreshold("950");
    // At level 2 the box stands for threshold 3, which is index 2 here.
    EXPECT_EQ(f.editor.Int(f.editor.game.records.cookingThresholds[2]), 950);
}

TEST(CookingTest, TheKitchenLevelIsTheHomesKitchenRecord) {
    CookingFixture f;
    f.cooking.ReadCooking();
    EXPECT_EQ(f.cooking.boxes.kitchen, "2");
    f.cooking.WriteKitchen("5");
    EXPECT_EQ(f.editor.Int(f.editor.game.records.kitchenRecord + 0x4), 5);

    // A home without a kitchen record: the box shows the failed read and nothing is written.
    f.editor.SetInt(f.editor.game.records.homeObject + 0x74, 0);
    f.cooking.ReadCooking();
    EXPECT_EQ(f.cooking.boxes.kitchen, "-1");
    f.editor.memory.writes.clear();
    f.cooking.WriteKitchen("7");
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(CookingTest, LearningALearnedDishChangesNothing) {
    CookingFixture f;
    f.cooking.SelectCategory(0);
    ASSERT_EQ(f.cooking.Dishes().size(), 2u);  // 1400 and 1502
    f.editor.memory.writes.clear();
    // The arguments are positions in `Dishes()`, not ids: position 0 is 1400, which the simulated
    // game starts with as learned.
    f.cooking.LearnDishes({0, 0});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.Learned(), (std::vector<std::int32_t>{1400}));
}

TEST(CookingTest, LearningMovesTheListIntoTheRegionAndForgettingTheLastEmptiesIt) {
    CookingFixture f;
    f.cooking.SelectCategory(0);
    // Position 1 adds 1502, position 0 is already learned, and the repeated 1 must not add a
    // second 1502.
    f.cooking.LearnDishes({1, 0, 1});
    EXPECT_EQ(f.Learned(), (std::vector<std::int32_t>{1400, 1502}));
    EXPECT_EQ(f.editor.Int(f.record + 0x10), static_cast<std::int32_t>(f.region));
    // Positions here count in the learned list, which closes up after each removal: the first 0
    // removes 1400, the next 0 removes 1502.
    f.cooking.ForgetDishes({0});
    EXPECT_EQ(f.Learned(), (std::vector<std::int32_t>{1502}));
    f.cooking.ForgetDishes({0});
    EXPECT_EQ(f.editor.Int(f.record + 0x14), f.editor.Int(f.record + 0x10));
    EXPECT_TRUE(f.cooking.Learned().empty());
}

TEST(CookingTest, AFullRegionRefusesWithANoticeAndWritesNothing) {
    CookingFixture f;
    // 67 learned ids already fill the region.
    for (std::int32_t k = 0; k < 67; ++k) {
        f.editor.SetInt(f.region + 4 * k, 5000 + k);
    }
    f.editor.SetInt(f.record + 0x10, static_cast<std::int32_t>(f.region));
    f.editor.SetInt(f.record + 0x14, static_cast<std::int32_t>(f.region + 4 * 67));
    f.cooking.SelectCategory(0);
    f.editor.memory.writes.clear();
    // Dish 1400 is not among ids 5000 to 5066, so learning it would take a 68th place.
    f.cooking.LearnDishes({0});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.feedback.notices.size(), 1u);
}

TEST(CookingTest, AtTheTopLevelTheThresholdBoxShowsZeroAndWritesNothing) {
    CookingFixture f;
    // The level lies at +0xC; at 30 there is no next threshold to show or write.
    f.editor.SetInt(f.record + 0xC, 30);
    f.cooking.ReadCooking();
    EXPECT_EQ(f.cooking.boxes.threshold, "0");
    f.editor.memory.writes.clear();
    f.cooking.WriteThreshold("123");
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.cooking.boxes.threshold, "0");
}

TEST(CookingTest, BulkSetsEveryThresholdAndForgetsAll) {
    CookingFixture f;
    f.cooking.boxes.bulkExperience = "1";
    f.cooking.BulkCooking(2);
    for (const Address threshold : f.editor.game.records.cookingThresholds) {
        EXPECT_EQ(f.editor.Int(threshold), 1);
    }
    // Forgetting comes before learning all, so the final list of both dishes owes nothing to the
    // 1400 learned at the start.
    f.cooking.BulkCooking(1);
    EXPECT_TRUE(f.Learned().empty());
    f.cooking.BulkCooking(0);
    EXPECT_EQ(f.Learned(), (std::vector<std::int32_t>{1400, 1502}));
}

// As above, `editor` comes first because the other members are read from it; the options let a
// test start outside a battle.
struct CooldownFixture {
    explicit CooldownFixture(SimulatorOptions options = {}) : editor(options) {}
    SimulatedEditor editor;
    ItemCooldowns& cooldowns = editor.core.items.cooldowns;
    Address block = editor.game.records.cooldownBlock;
};

TEST(ItemCooldownsTest, ShowingASlotIsNoEdit) {
    CooldownFixture f;
    f.cooldowns.ChooseEntry(1);
    EXPECT_EQ(f.cooldowns.boxes.slot, "12.5");
    // The box's change event of the shown value writes nothing (no 12.5 -> 12.0).
    f.cooldowns.SlotBoxChanged(f.cooldowns.boxes.slot);
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.Float(f.block), 12.5f);
    // The user's edit is written, truncated.
    f.cooldowns.SlotBoxChanged("7.9");
    EXPECT_EQ(f.editor.Float(f.block), 7.0f);
    // Entries count from 1 and lie 4 bytes apart, so entry 12 is at 11 × 4 = 44. It is an integer,
    // unlike the float in entry 1.
    f.cooldowns.ChooseEntry(12);
    EXPECT_EQ(f.cooldowns.boxes.slot, "120");
    f.cooldowns.SlotBoxChanged("300");
    EXPECT_EQ(f.editor.Int(f.block + 44), 300);
    f.cooldowns.ChooseEntry(11);
    EXPECT_EQ(f.cooldowns.boxes.slot, "");
}

TEST(ItemCooldownsTest, LockLowersCooldownsAndRaisesCombosAndSpirit) {
    CooldownFixture f;
    ItemCooldowns& c = f.cooldowns;
    // Entry k is ticked at index k - 1. Entries 1, 2 and 12 are checked in the block, entry 11
    // through each of our fighters' pointers, and entry 4, at +12, stays unticked as the control.
    for (std::size_t k : {1u, 2u, 11u, 12u}) {
        c.boxes.ticked[k - 1] = true;
    }
    c.boxes.cooldown = "5";
    LockTick(c.CooldownLock(), f.editor.core.session);
    EXPECT_EQ(f.editor.Float(f.block), 5.0f);       // 12.5 lowered
    EXPECT_EQ(f.editor.Float(f.block + 4), 3.0f);   // 3.0 not raised
    EXPECT_EQ(f.editor.Float(f.block + 12), 8.0f);  // not ticked
    EXPECT_EQ(f.editor.Int(f.block + 44), 500);     // spirit raised
    for (const Address fighter : f.editor.game.records.ourCombatants) {
        const Address x = static_cast<std::uint32_t>(f.editor.Int(fighter + 0x2C));
        const Address y = static_cast<std::uint32_t>(f.editor.Int(x + 0x28));
        EXPECT_EQ(f.editor.Int(y + 0x68), 20);
    }
    // Comparing addresses shows that the name finds this very lock, not a copy.
    EXPECT_EQ(f.editor.core.families.FindLock("cooldown"), &c.CooldownLock());
}

TEST(ItemCooldownsTest, OutsideABattleTheLockAndTheBoxWriteNothing) {
    SimulatorOptions options;
    options.inBattle = false;
    CooldownFixture f(options);
    // With every entry ticked, the absence of writes can't come from entries being skipped as
    // unticked.
    f.cooldowns.boxes.ticked.fill(true);
    LockTick(f.cooldowns.CooldownLock(), f.editor.core.session);
    f.cooldowns.SlotBoxChanged("1");
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

}  // namespace
}  // namespace tw
