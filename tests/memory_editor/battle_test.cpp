/*
 * Exercises the battle values family against a simulated battle: the eight locks, the six views
 * with their grids and selectors, cell and bulk edits, and the growth of the challenge and loot
 * lists. The fixture owns the simulated editor and turns fighter, rating and record offsets into
 * addresses, so tests can set game memory directly, act through BattleValues and compare the exact
 * writes. Tests usually clear the recorded traffic just before the step they measure. Two further
 * setups cover an attached game without a battle and a detached editor.
 */
#include "memory_editor/core/battle/battle_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "memory_editor/core/battle/battle_names.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// The editor's names and captions are GBK bytes, while the expected literals here are UTF-8;
// comparing without this conversion would fail for Chinese text.
std::string Utf8(const std::string& gbk) {
    return GbkToUtf8(gbk);
}

// The simulated game in a battle: the editor, its battle family and where the record lies.
class BattleTest : public ::testing::Test {
  protected:
    // The default argument lets TEST_F construct the fixture without parameters, while derived
    // fixtures can pass other simulator options.
    explicit BattleTest(const SimulatorOptions& options = {}) : editor(options) {}

    // Must stay the first member: the two references below are bound to parts of it, and members
    // are initialised in order of declaration.
    SimulatedEditor editor;
    BattleValues& battle = editor.core.battleValues;
    const SimulatedRecords& records = editor.game.records;

    // The fighter index i counts from 0, while attribute numbers k count from 1 as on the page.
    // The list is indexed directly, so i must be below its size.
    Address Enemy(std::size_t i, std::int32_t k) const {
        return AttributeAddress(static_cast<std::int32_t>(records.enemyCombatants[i]), k);
    }
    Address Ours(std::size_t i, std::int32_t k) const {
        return AttributeAddress(static_cast<std::int32_t>(records.ourCombatants[i]), k);
    }
    Address Rating(std::int32_t k) const {
        return RatingAddress(static_cast<std::int32_t>(records.battleRecord), k);
    }
    Address Field(std::int32_t offset) const { return At(records.battleRecord, offset); }
    // The ids (or counts) of one of the record's lists, as the game holds it now.
    std::vector<std::int32_t> List(std::int32_t offset) {
        // A list is stored as two 32-bit pointers, the first element at the offset and one past
        // the last at offset + 4. Equal pointers give an empty result.
        std::vector<std::int32_t> values;
        const std::int32_t first = editor.Int(Field(offset));
        const std::int32_t end = editor.Int(Field(offset + 4));
        for (std::int32_t at = first; at < end; at += 4) {
            // Going through uint32_t first keeps an address with the top bit set from being
            // sign-extended when Address is wider than 32 bits.
            values.push_back(editor.Int(static_cast<Address>(static_cast<std::uint32_t>(at))));
        }
        return values;
    }
    // Replaces the game's challenge list by these ids, in its own array.
    void SetChallenges(const std::vector<std::int32_t>& ids, Address array) {
        // The elements go in first, then both pointers. Three ids put the end pointer at array +
        // 12. The caller must supply an array with room for them all.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            editor.SetInt(array + 4 * i, ids[i]);
        }
        editor.SetInt(Field(kChallengeListOffset), static_cast<std::int32_t>(array));
        editor.SetInt(Field(kChallengeListOffset + 4),
                      static_cast<std::int32_t>(array + 4 * ids.size()));
    }
    // An achievement catalog of six rows (ids quoted by the catalogs' descriptions).
    void UseSixAchievements() {
        std::vector<std::string> rows;
        const char* names[] = {"测试成就甲", "测试成就乙", "测试成就丙",
                               "测试成就丁", "测试成就戊", "测试成就己"};
        const int ids[] = {101, 689, 500, 1000, 8408, 44444};
        // Each row is category, id and name separated by bars. The array order is the candidate
        // order, so candidate index 2 is id 500 and index 3 is id 1000.
        for (int i = 0; i < 6; ++i) {
            rows.push_back(Utf8ToGbk("0|" + std::to_string(ids[i]) + "|" + names[i] + "|"));
        }
        editor.catalogs.Get(Game2CatalogKind::Achievement) =
            Game2Catalog(Game2CatalogKind::Achievement, rows);
    }
    // Forgets the traffic of the setup steps, so that later checks on reads and writes see only
    // the action under test. The simulated memory contents stay as they are.
    void ClearCounts() {
        editor.memory.reads.clear();
        editor.memory.writes.clear();
        editor.memory.calls = 0;
    }
};

// The same fixture with the editor attached but no battle running, which differs from being
// detached: memory can be reached, yet there is no battle to edit.
class OutOfBattleTest : public BattleTest {
  protected:
    OutOfBattleTest() : BattleTest(SimulatorOptions{.inBattle = false}) {}
};

TEST_F(BattleTest, FirstLockAtZeroWinsOutrightAndAtAHundredOnlyCaps) {
    // A target of 0 changes the caption from locking the enemies' value to winning outright, and
    // the tick sets attribute 1 of both enemies to 0.
    battle.SetFirstLockTarget("0");
    EXPECT_EQ(Utf8(battle.Captions().locks[0]), "直接胜利");
    LockTick(battle.BattleLock(1), editor.core.session);
    EXPECT_EQ(editor.Int(Enemy(0, 1)), 0);
    EXPECT_EQ(editor.Int(Enemy(1, 1)), 0);

    battle.SetFirstLockTarget("100");
    EXPECT_EQ(Utf8(battle.Captions().locks[0]), "锁定敌方精");
    // One enemy below the cap and one above it: 50 must stay, 7000 must come down to 100, and only
    // the second may cause a write.
    editor.SetInt(Enemy(0, 1), 50);
    editor.SetInt(Enemy(1, 1), 7000);
    ClearCounts();
    LockTick(battle.BattleLock(1), editor.core.session);
    EXPECT_EQ(editor.Int(Enemy(0, 1)), 50);  // never raised
    EXPECT_EQ(editor.Int(Enemy(1, 1)), 100);
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{Enemy(1, 1)}));
}

TEST_F(BattleTest, EnemyLevelLockRaisesOnlyLowerLevels) {
    // The simulated enemies are of level 45 and 70; the box starts at "60".
    ASSERT_EQ(editor.Int(Enemy(0, 7)), 45);
    // This lock is a floor, where lock 1 is a ceiling: 45 is raised to 60, and 70 stays without a
    // write.
    LockTick(battle.BattleLock(7), editor.core.session);
    EXPECT_EQ(editor.Int(Enemy(0, 7)), 60);
    EXPECT_EQ(editor.Int(Enemy(1, 7)), 70);
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{Enemy(0, 7)}));
}

TEST_F(BattleTest, OurJingLockCopiesAttributeElevenOnlyWhereItDiffers) {
    // Puts the first fighter at its target beforehand, so the tick should write for the other
    // three only.
    editor.SetInt(Ours(0, 1), editor.Int(Ours(0, 11)));
    ClearCounts();
    LockTick(battle.BattleLock(4), editor.core.session);
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{Ours(1, 1), Ours(2, 1), Ours(3, 1)}));
    for (std::size_t i = 0; i < records.ourCombatants.size(); ++i) {
        EXPECT_EQ(editor.Int(Ours(i, 1)), editor.Int(Ours(i, 11)));
    }
}

TEST_F(BattleTest, ALockTickAtItsTargetReadsButWritesNothing) {
    for (int which = 1; which <= kBattleLockCount; ++which) {
        // The first tick brings the values to their targets; the second is the one measured. It
        // must still read, or an idle lock would pass unnoticed, but a write would mean the lock
        // does not recognise its own result.
        LockTick(battle.BattleLock(which), editor.core.session);
        ClearCounts();
        LockTick(battle.BattleLock(which), editor.core.session);
        EXPECT_FALSE(editor.memory.reads.empty()) << "battle-" << which;
        EXPECT_TRUE(editor.memory.writes.empty()) << "battle-" << which;
    }
}

TEST_F(BattleTest, TopGradeLockOnlyLowersRowsAboveTheirTargets) {
    // Simulated rating: time 42.5, ambush 0, damage 214, combo 7, enemies dead 2, our dead 0.
    editor.SetInt(Rating(11), 55);
    ClearCounts();
    // The targets here are 0 for row 3, 1 for row 5, 0 for row 7, box 5's 20 for row 9 and 40 for
    // row 11. Only 42.5, 214 and 55 lie above theirs, so three rows are written, in ascending
    // order.
    LockTick(battle.BattleLock(8), editor.core.session);
    EXPECT_EQ(editor.Float(Rating(3)), 0.0f);
    EXPECT_EQ(editor.Int(Rating(5)), 0);  // below its target 1: left as it is
    EXPECT_EQ(editor.Int(Rating(7)), 0);
    EXPECT_EQ(editor.Int(Rating(9)), 7);  // below box 5's 20: not raised
    EXPECT_EQ(editor.Int(Rating(11)), 40);
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{Rating(3), Rating(7), Rating(11)}));

    // The target boxes are indexed from 0, so index 4 is box 5. With its limit at 5, the combo
    // count of 7 is now too high and gets lowered.
    battle.boxes.lockTargets[4] = "5";
    LockTick(battle.BattleLock(8), editor.core.session);
    EXPECT_EQ(editor.Int(Rating(9)), 5);
}

TEST_F(BattleTest, LockNamesFollowThePageAndToggleSwitchesThePeriod) {
    const std::vector<Lock*> locks = battle.Locks();
    ASSERT_EQ(locks.size(), 8u);
    // The vector counts from 0, while lock names and the argument of BattleLock count from 1.
    EXPECT_EQ(locks[0]->Name(), "battle-1");
    EXPECT_EQ(locks[7]->Name(), "battle-8");
    EXPECT_TRUE(battle.ToggleBattleLock(3));
    EXPECT_EQ(battle.BattleLock(3).PeriodMs(), 1000);
    EXPECT_FALSE(battle.ToggleBattleLock(3));
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1, 2}));
}

TEST_F(BattleTest, BulkSpecialAttributesSkipTheUnknownBlock) {
    battle.ShowBattleView(kOurSideView);
    battle.SetBulkValue("9999");
    // The caption of the bulk menu item quotes the value that the item would write.
    EXPECT_EQ(Utf8(battle.Captions().bulkItems[1]), "特殊属性＝9999");
    const std::int32_t before127 = editor.Int(Ours(0, 127));
    ClearCounts();
    battle.BulkAttributeSet(kSpecialAttributesItem);
    std::set<Address> expected;
    // The special range is 35 to 135 without 127 to 131, which leaves 96 attributes.
    for (std::int32_t k = 35; k <= 135; ++k) {
        if (k < 127 || k > 131) {
            expected.insert(Ours(0, k));
        }
    }
    // Comparing as sets ignores the order of the writes; the size check that follows also rules
    // out an attribute being written twice.
    EXPECT_EQ(std::set<Address>(editor.memory.writes.begin(), editor.memory.writes.end()),
              expected);
    EXPECT_EQ(editor.memory.writes.size(), expected.size());
    EXPECT_EQ(editor.Int(Ours(0, 35)), 9999);
    // Attributes 37 and 132 are stored as floats, 35 and 134 as integers. The bulk set has to
    // choose the type per attribute, or the game would read a wrong bit pattern.
    EXPECT_EQ(editor.Float(Ours(0, 37)), 9999.0f);
    EXPECT_EQ(editor.Float(Ours(0, 132)), 9999.0f);
    EXPECT_EQ(editor.Int(Ours(0, 134)), 9999);
    EXPECT_EQ(editor.Int(Ours(0, 127)), before127);
}

TEST_F(BattleTest, BulkBasicAttributesOfTheChosenEnemyAndTheRatingView) {
    battle.ShowBattleView(kEnemySideView);
    battle.SelectFighter(1);
    // A fractional value tells the two types apart: integer attributes get 12, float attributes
    // 12.9.
    battle.SetBulkValue("12.9");
    ClearCounts();
    battle.BulkAttributeSet(kBasicAttributesItem);
    std::set<Address> expected;
    for (std::int32_t k = 1; k <= 34; ++k) {
        // Eight numbers in 1 to 34 are left out, so 26 attributes are written, all of them on the
        // second enemy, who was selected by index 1.
        if (k != 2 && k != 3 && k != 4 && k != 7 && k != 9 && k != 10 && k != 23 && k != 24) {
            expected.insert(Enemy(1, k));
        }
    }
    EXPECT_EQ(std::set<Address>(editor.memory.writes.begin(), editor.memory.writes.end()),
              expected);
    EXPECT_EQ(editor.Int(Enemy(1, 1)), 12);
    EXPECT_EQ(editor.Float(Enemy(1, 17)), 12.9f);

    // The rating view writes all 14 rows as integers, the float row included.
    battle.ShowBattleView(kRatingView);
    battle.BulkAttributeSet(kBasicAttributesItem);
    EXPECT_EQ(editor.Int(Rating(3)), 12);
    EXPECT_EQ(editor.Int(Rating(14)), 12);

    // Views 3-5 take no bulk set.
    battle.ShowBattleView(kComboView);
    // Clears the record of the rating writes above, so the empty check speaks only for the combo
    // view.
    ClearCounts();
    battle.BulkAttributeSet(kBasicAttributesItem);
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST_F(BattleTest, ShowsEveryViewWithMarkersNamesAndValues) {
    battle.ShowBattleView(kOurSideView);
    ASSERT_EQ(battle.Grid().size(), 135u);
    // A selector entry pairs a display text with a numeric id, here 102.
    EXPECT_EQ(Utf8(battle.Fighters()[1].text), "夏夷则");
    EXPECT_EQ(battle.Fighters()[1].value, 102);
    EXPECT_EQ(battle.Grid()[0], (BattleGridRow{"1", Utf8ToGbk("当前精"), "612"}));
    // Grid rows count from 0, so index 16 is attribute 17. Marker 1 stands for an integer row and
    // 2 for a float row; cell writes rely on the same distinction.
    EXPECT_EQ(battle.Grid()[16].marker, "2");
    EXPECT_EQ(Utf8(battle.Grid()[134].name), "？？");

    battle.ShowBattleView(kEnemySideView);
    EXPECT_EQ(Utf8(battle.Fighters()[0].text), "小熊");
    battle.ShowBattleView(kRatingView);
    EXPECT_EQ(battle.Grid()[2], (BattleGridRow{"2", Utf8ToGbk("战斗时间"), "42.5"}));
    battle.ShowBattleView(kComboView);
    ASSERT_EQ(battle.Grid().size(), 4u);
    EXPECT_EQ(battle.Grid()[3], (BattleGridRow{"1", Utf8ToGbk("阿阮"), "9"}));
    battle.ShowBattleView(kChallengeView);
    EXPECT_EQ(Utf8(battle.Captions().addButton), "添加全部挑战");
    // The value column of a challenge is its id, whereas a loot row shows how many of the item
    // there are.
    EXPECT_EQ(battle.Grid(), (std::vector<BattleGridRow>{{"1", Utf8ToGbk("初出茅庐"), "101"}}));
    battle.ShowBattleView(kLootView);
    EXPECT_EQ(Utf8(battle.Captions().addButton), "添加全部物品");
    EXPECT_EQ(battle.Grid()[0], (BattleGridRow{"1", Utf8ToGbk("飞镖"), "3"}));
    ASSERT_EQ(battle.Candidates().size(), 2u);
    EXPECT_EQ(battle.Candidates()[1].value, 8408);
    // Switching through all six views may only read; a write here would mean that merely looking
    // changes the game.
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST_F(BattleTest, CandidatesFollowTheViewsCatalogEvenAtEqualRowCounts) {
    // The built-in achievement and item catalogs both hold two rows.
    battle.ShowBattleView(kChallengeView);
    // With equal row counts, a refresh decided by the number of candidates alone would leave
    // achievement ids in the loot view. The first value must change from 101 to 1000.
    EXPECT_EQ(battle.Candidates()[0].value, 101);
    battle.ShowBattleView(kLootView);
    EXPECT_EQ(battle.Candidates()[0].value, 1000);
}

TEST_F(BattleTest, FighterSelectorRewritesTextsInPlaceWhenTheCountIsTheSame) {
    battle.ShowBattleView(kEnemySideView);
    battle.SelectFighter(1);
    // Changes the id of the selected enemy in game memory to one the catalog does not hold,
    // without changing the number of enemies.
    editor.SetInt(FighterIdAddress(static_cast<std::int32_t>(records.enemyCombatants[1])), 7);
    battle.ShowBattleView(kEnemySideView);
    EXPECT_EQ(battle.SelectedFighter(), 1);
    EXPECT_EQ(Utf8(battle.Fighters()[1].text), "【未】=7");
    EXPECT_EQ(battle.Fighters()[1].value, 44444);  // only the text is rewritten
    // Our side has four fighters: the selector is rebuilt and selects the first.
    battle.ShowBattleView(kOurSideView);
    // Going from two entries to four forces a rebuild, so the earlier selection of index 1 is not
    // carried over to another side's fighter.
    EXPECT_EQ(battle.Fighters().size(), 4u);
    EXPECT_EQ(battle.SelectedFighter(), 0);
}

TEST_F(BattleTest, AFighterThatCannotBeReadShowsMinusOne) {
    // The enemy list's second element points where nothing is mapped.
    editor.SetInt(records.enemyListFirst + 4, 0x100);
    battle.ShowBattleView(kEnemySideView);
    battle.SelectFighter(1);
    // A failed read yields -1, which then passes through the name lookup as an unknown id and
    // appears in each value cell. The row labels and markers do not depend on the read.
    EXPECT_EQ(Utf8(battle.Fighters()[1].text), "【未】=-1");
    EXPECT_EQ(battle.Grid()[0].value, "-1");
    EXPECT_EQ(battle.Grid()[16].value, "-1");  // a float row: -1.0
    EXPECT_EQ(battle.Grid()[16].marker, "2");
}

TEST_F(BattleTest, OpeningTheFighterSelectorReturnsToOurSide) {
    battle.ShowBattleView(kLootView);
    // Opening the selector from a view without fighters switches back to our side and refills both
    // the selector and the 135 attribute rows.
    battle.OpenFighterSelector();
    EXPECT_EQ(battle.View(), kOurSideView);
    EXPECT_EQ(battle.Fighters().size(), 4u);
    EXPECT_EQ(battle.Grid().size(), 135u);
    // An empty cell selected shows the view again; a filled one is only remembered.
    battle.RememberBattleCell(200, 2);
    // Row 200 lies past the 135 rows, so the cell is empty and the view is shown again; the
    // remembered position must survive that refresh.
    EXPECT_EQ(battle.RememberedCell(), (GridCell{200, 2}));
}

// The flag on the catalog lookups adds the category label in front of a known name. Ids that are
// not found give a fallback text containing the number, with a different form for each kind,
// except for our own fighters, whose fallback has no number.
TEST_F(BattleTest, NamesWithCategoryLabelsAndForUnknownIds) {
    const Game2Catalogs& catalogs = editor.catalogs;
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {OurFighterName(107), "初七"},
        {OurFighterName(106), "未知人物"},
        {EnemyFighterName(catalogs, 500, false), "小熊"},
        {EnemyFighterName(catalogs, 500, true), "【兽】小熊"},
        {EnemyFighterName(catalogs, 44444, true), "【它】魔偶"},
        {EnemyFighterName(catalogs, 12, false), "【未】=12"},
        {ChallengeName(catalogs, 101, true), "【故事】初出茅庐"},
        {ChallengeName(catalogs, 12, true), "未知成就=12"},
        {LootName(catalogs, 8408, true), "【灵石】固元四"},
        {LootName(catalogs, 12, false), "未知物品12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(c.got), c.expected);
    }
}

TEST_F(BattleTest, CellWritesFollowTheRowsMarker) {
    // One row per kind of cell: which view, fighter and grid row to edit, the typed text, and the
    // address, type and value expected in the game. Fighters count from 0, rows from 1.
    struct Case {
        int view;
        int fighter;
        int row;
        const char* text;
        Address at;
        bool isFloat;
        double value;
    };
    // The combo count is not in the battle record but behind two pointers: combatant + 0x2C leads
    // to a block, that block + 0x28 to another, and the count lies at + 0x68. It is the fourth
    // fighter's, matching row 4 of the combo case.
    const Address comboAt =
        At(editor.Int(At(editor.Int(At(records.ourCombatants[3], 0x2C)), 0x28)), 0x68);
    // The counts have their own list beside the item ids; its first pointer is the address of the
    // first count.
    const Address firstCount = static_cast<Address>(editor.Int(Field(kLootCountListOffset)));
    const Case cases[] = {
        {kRatingView, 0, 3, "1.5", Rating(3), true, 1.5},
        {kRatingView, 0, 1, "77.9", Rating(1), false, 77},
        {kOurSideView, 2, 17, "3.25", Ours(2, 17), true, 3.25},
        {kEnemySideView, 1, 7, "99", Enemy(1, 7), false, 99},
        {kComboView, 0, 4, "250", comboAt, false, 250},
        {kLootView, 0, 1, "12", firstCount, false, 12},
    };
    for (const Case& c : cases) {
        battle.ShowBattleView(c.view);
        // Only the two fighter views depend on a selected fighter; the other cases leave the
        // selector alone.
        if (c.view <= kEnemySideView) {
            battle.SelectFighter(c.fighter);
        }
        battle.RememberBattleCell(c.row, 2);
        ClearCounts();
        battle.WriteBattleCell(c.row, 2, c.text);
        // Exactly one write is allowed, at the expected address, so an edit that also touched a
        // neighbouring row would fail.
        EXPECT_EQ(editor.memory.writes, (std::vector<Address>{c.at})) << c.text;
        if (c.isFloat) {
            EXPECT_EQ(editor.Float(c.at), static_cast<float>(c.value)) << c.text;
        } else {
            // Integer cells lose the fraction, so 77.9 is stored as 77.
            EXPECT_EQ(editor.Int(c.at), static_cast<std::int32_t>(c.value)) << c.text;
        }
    }
    // An edited name is not the game's value.
    battle.ShowBattleView(kRatingView);
    // Column 1 is the name and column 2 the value; only edits in column 2 reach the game.
    battle.RememberBattleCell(1, 1);
    ClearCounts();
    battle.WriteBattleCell(1, 1, "abc");
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST_F(BattleTest, AddAllAppendsUpToTheCandidateCountWithoutDuplicateCheck) {
    UseSixAchievements();
    const Address array = static_cast<Address>(editor.Int(Field(kChallengeListOffset)));
    // Three entries against six candidates leave room for three more. All three ids are among the
    // candidates already, which makes the missing duplicate check visible.
    SetChallenges({689, 500, 101}, array);
    battle.ShowBattleView(kOurSideView);
    battle.AddAllCandidates();  // switches to the challenges
    EXPECT_EQ(battle.View(), kChallengeView);
    // The first three candidates, 101, 689 and 500, are appended although they are present; adding
    // stops once the list is as long as the candidate list.
    EXPECT_EQ(List(kChallengeListOffset),
              (std::vector<std::int32_t>{689, 500, 101, 101, 689, 500}));
    // To grow, the list was copied into the editor's own region and the record's pointer
    // redirected, as the game's array gives no assurance of room behind its last element.
    EXPECT_EQ(editor.Int(Field(kChallengeListOffset)),
              static_cast<std::int32_t>(editor.core.attachment.scratch.challengeRegion));
    EXPECT_EQ(battle.Grid().size(), 6u);

    // Full: a second add changes nothing.
    ClearCounts();
    // The list now has six entries for six candidates, so nothing is left to append and not even a
    // pointer is rewritten.
    battle.AddAllCandidates();
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST_F(BattleTest, AddingASelectedCandidateAlreadyThereSelectsItsRow) {
    UseSixAchievements();
    const Address array = static_cast<Address>(editor.Int(Field(kChallengeListOffset)));
    SetChallenges({689, 500}, array);
    battle.ShowBattleView(kChallengeView);
    // The argument holds candidate indexes from 0, while the selected grid row counts from 1.
    battle.AddSelectedCandidates({2});  // 500, the second row
    EXPECT_EQ(battle.SelectedGridRow(), 2);
    EXPECT_EQ(List(kChallengeListOffset), (std::vector<std::int32_t>{689, 500}));

    // The list now lies in the region: the next add appends without moving it again.
    ClearCounts();
    battle.AddSelectedCandidates({3});  // 1000
    const Address region = static_cast<Address>(editor.core.attachment.scratch.challengeRegion);
    // Two ids take 8 bytes, so the new one goes to region + 8. It is written before the end
    // pointer moves, so the list never includes a slot that is not filled yet.
    EXPECT_EQ(editor.memory.writes,
              (std::vector<Address>{region + 8, Field(kChallengeListOffset + 4)}));
    EXPECT_EQ(List(kChallengeListOffset), (std::vector<std::int32_t>{689, 500, 1000}));
    // An add that found no duplicate selects no row (not the one of the earlier add).
    EXPECT_EQ(battle.SelectedGridRow(), 0);
}

TEST_F(BattleTest, LootIsRelocatedWithItsCountsAndAddedWithTheCountBox) {
    // Three candidates, the third of which is not in the simulated loot, so adding it extends the
    // list instead of finding a duplicate.
    std::vector<std::string> rows{Utf8ToGbk("1|1000|测试物品甲|"), Utf8ToGbk("9|8408|测试物品乙|"),
                                  Utf8ToGbk("1|500|测试物品丙|")};
    editor.catalogs.Get(Game2CatalogKind::Item) = Game2Catalog(Game2CatalogKind::Item, rows);
    battle.ShowBattleView(kLootView);
    battle.boxes.lootCount = "42";
    battle.AddSelectedCandidates({2});
    const std::int64_t region = editor.core.attachment.scratch.lootRegion;
    EXPECT_EQ(editor.Int(Field(kLootListOffset)), static_cast<std::int32_t>(region));
    // Ids and counts share one region: the ids fill the first part, and the counts start after the
    // full id capacity of 4 bytes each, so neither list can grow into the other.
    EXPECT_EQ(editor.Int(Field(kLootCountListOffset)),
              static_cast<std::int32_t>(region + kLootRegionCapacity * 4));
    EXPECT_EQ(List(kLootListOffset), (std::vector<std::int32_t>{1000, 8408, 500}));
    // Both lists must stay the same length and order, since an item's count is found by its
    // position. The old counts 3 and 1 move along, and the new item gets 42 from the box.
    EXPECT_EQ(List(kLootCountListOffset), (std::vector<std::int32_t>{3, 1, 42}));
    EXPECT_EQ(battle.Grid()[2].value, "42");
}

TEST_F(BattleTest, AGameListLongerThanItsRegionIsNotRelocated) {
    // A list claiming one element more than the challenge region holds.
    const Address array = records.ourCombatants[0];
    // Only the two pointers are set; the bytes between them are whatever the simulated fighter
    // holds, because just the claimed length matters here.
    editor.SetInt(Field(kChallengeListOffset), static_cast<std::int32_t>(array));
    editor.SetInt(Field(kChallengeListOffset + 4),
                  static_cast<std::int32_t>(array + 4 * (kChallengeRegionCapacity + 1)));
    UseSixAchievements();
    battle.ShowBattleView(kChallengeView);
    ClearCounts();
    battle.AddAllCandidates();
    battle.AddSelectedCandidates({0});
    // Copying such a list would run past the end of the region, so both ways of adding stop before
    // any write, and each leaves one notice.
    EXPECT_TRUE(editor.memory.writes.empty());
    ASSERT_EQ(editor.feedback.notices.size(), 2u);
    EXPECT_NE(editor.feedback.notices[0].find("316"), std::string::npos);
}

TEST_F(OutOfBattleTest, ShowingClearsTheSelectorAndEditsDoNothing) {
    battle.ShowBattleView(kOurSideView);
    // An attached editor without a battle tells the user once and empties the selector, but keeps
    // the rows with blank values so that the page layout stays.
    EXPECT_TRUE(battle.Fighters().empty());
    EXPECT_EQ(editor.feedback.notices, (std::vector<std::string>{"没有进行战斗"}));
    EXPECT_EQ(battle.Grid().size(), 135u);  // the labels only
    EXPECT_EQ(battle.Grid()[0].value, "");
    battle.RememberBattleCell(1, 2);
    // From here on each kind of edit is tried in turn, and the final check covers them together:
    // cell, bulk, both ways of adding and all eight locks.
    ClearCounts();
    battle.WriteBattleCell(1, 2, "5");
    battle.BulkAttributeSet(kBasicAttributesItem);
    battle.ShowBattleView(kChallengeView);
    battle.AddAllCandidates();
    battle.AddSelectedCandidates({0});
    for (int which = 1; which <= kBattleLockCount; ++which) {
        LockTick(battle.BattleLock(which), editor.core.session);
    }
    EXPECT_TRUE(editor.memory.writes.empty());
}

// A plain TEST, because the fixture always attaches its editor and this case needs one that is not
// attached.
TEST(BattleDetachedTest, OnlyTheCaptionsChange) {
    SimulatedEditor editor({}, /*attach=*/false);
    BattleValues& battle = editor.core.battleValues;
    // A tiny non-zero target still counts as 0 for the caption, while 1 is already a real cap.
    battle.SetFirstLockTarget("0.00000001");
    EXPECT_EQ(GbkToUtf8(battle.Captions().locks[0]), "直接胜利");
    battle.SetFirstLockTarget("abc");  // not a number: 0
    EXPECT_EQ(GbkToUtf8(battle.Captions().locks[0]), "直接胜利");
    battle.SetFirstLockTarget("1");
    EXPECT_EQ(GbkToUtf8(battle.Captions().locks[0]), "锁定敌方精");
    battle.SetBulkValue("7");
    EXPECT_EQ(GbkToUtf8(battle.Captions().bulkItems[0]), "基础属性＝7");
    battle.ShowBattleView(kRatingView);
    EXPECT_EQ(battle.Grid().size(), 14u);
    EXPECT_EQ(GbkToUtf8(battle.Captions().views[5]), "战利品");
    battle.AddAllCandidates();
    // Captions and row labels come from the editor alone, so no memory call is made. Unlike the
    // attached case without a battle, being detached raises no notice.
    EXPECT_EQ(editor.memory.calls, 0u);
    EXPECT_TRUE(editor.feedback.notices.empty());
}

}  // namespace
}  // namespace tw
