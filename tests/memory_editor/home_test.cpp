/*
 * Drives the home timers and the placed-monster list against a simulated game image, and checks
 * both what they show and which addresses they write. Apart from the naming test, which needs only
 * the catalogs, each test starts from a fresh simulated editor, and the fixture's records give the
 * addresses to compare with. A time edit runs as click, cell texts, then CellEdited; the click
 * names the row, counted from 1 because row 0 is the header. Replacing a monster needs the list
 * shown and a row selected first. Tests that damage or change the image do so between these steps,
 * to see that the code looks at the game again before it writes.
 */
#include "memory_editor/core/home/home.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/memory_editor/game_tree_check.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

using Cells = std::array<std::string, 5>;

// Only the name in cell 1 is GBK text; the other cells are numbers. Converting it here lets the
// tests compare with UTF-8 literals.
std::vector<Cells> Shown(const HomeTimers& timers) {
    std::vector<Cells> rows;
    for (const HomeRow& row : timers.Rows()) {
        Cells cells = row.cells;
        cells[1] = GbkToUtf8(cells[1]);
        rows.push_back(cells);
    }
    return rows;
}

// Names come in the order of the list on screen, which can differ from the map's order after a
// replacement until the monsters are listed again.
std::vector<std::string> PlacedNames(const PlacedMonsters& monsters) {
    std::vector<std::string> names;
    for (const PlacedMonster& monster : monsters.List()) {
        names.push_back(GbkToUtf8(monster.text));
    }
    return names;
}

// The references point into the editor of the same object, so editor must stay the first member:
// members are initialised in the order they are declared.
struct HomeFixture {
    SimulatedEditor editor;
    HomeTimers& timers = editor.core.home.timers;
    PlacedMonsters& monsters = editor.core.home.monsters;
    const SimulatedRecords& r = editor.game.records;
};

TEST(HomeTest, NamesEachActivitysIds) {
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    struct Case {
        std::size_t position;
        std::int32_t id;
        std::string name;
    };
    // The activity decides how an id reads: 10 has a name under building and planting. An id
    // without a name is shown as its number, such as 77 for building, 2003 for aquaculture and 5
    // at position 3.
    const std::vector<Case> cases{
        {kBuildingPosition, 0, "空闲中"},           {kBuildingPosition, 10001, "图纸客厅"},
        {kBuildingPosition, 10, "我是BUG"},         {kBuildingPosition, 77, "77"},
        {kKitchenPosition, 99993, "厨房升级"},      {kPlantingPosition, 11223, "海棠花种"},
        {kPlantingPosition, 10, "我是BUG"},         {kAquaculturePosition, 2000, "鱼塘"},
        {kAquaculturePosition, 2001, "鸡窝(尽头)"}, {kAquaculturePosition, 2002, "鸡窝(左边)"},
        {kAquaculturePosition, 2003, "2003"},       {kSearchPosition, -1, "搜索宝物"},
        {kConsignmentPosition, 1000, "寄售宝物"},   {3, 5, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkToUtf8(HomeEntryName(c.position, c.id, catalogs)), c.name)
            << c.position << " " << c.id;
    }
}

TEST(HomeTest, ShowsTheRunningEntriesWithFloorTimes) {
    HomeFixture f;
    f.timers.SelectActivity(kBuildingPosition);
    // The cells are id, name, hours, minutes and seconds. "1", "2", "3" stands for 3600 + 120 + 3
    // = 3723 seconds, with any fraction dropped.
    EXPECT_EQ(Shown(f.timers), (std::vector<Cells>{{"10001", "图纸客厅", "1", "2", "3"},
                                                   {"10016", "图纸石室客厅", "0", "10", "0"}}));
    f.timers.SelectActivity(kAquaculturePosition);
    EXPECT_EQ(Shown(f.timers), (std::vector<Cells>{{"2000", "鱼塘", "0", "50", "0"},
                                                   {"2001", "鸡窝(尽头)", "0", "25", "0"},
                                                   {"2002", "鸡窝(左边)", "0", "0", "45"}}));
    f.timers.SelectActivity(kKitchenPosition);
    EXPECT_EQ(Shown(f.timers), (std::vector<Cells>{{"99993", "厨房升级", "0", "40", "0"}}));
    f.timers.SelectActivity(3);  // "未知时间": the header row only
    EXPECT_TRUE(f.timers.Rows().empty());
    // Each selection gives one sound, also the one that has nothing to list.
    EXPECT_EQ(f.editor.feedback.sounds, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(HomeTest, ChoosingALaterPlotSwitchesToPlanting) {
    HomeFixture f;
    f.timers.SelectActivity(kBuildingPosition);
    std::vector<std::string> plots;
    for (const HomePlot& plot : f.timers.Plots()) {
        plots.push_back(GbkToUtf8(plot.text));
    }
    EXPECT_EQ(plots, (std::vector<std::string>{"(正对种植猴)左边", "(正对种植猴)右下",
                                               "(正对种植猴)右边", "地块4", "地块5"}));
    // Positions count from 0, so this is the fifth plot. No SelectActivity call follows: choosing
    // the plot has to switch the activity and show the crops by itself.
    f.timers.SelectPlot(4);
    EXPECT_EQ(f.timers.Activity(), kPlantingPosition);
    EXPECT_EQ(Shown(f.timers), (std::vector<Cells>{{"11212", "昙花种子", "24", "0", "0"}}));
    // A detach and a new resolve list the plots once, not twice.
    f.editor.core.families.Detached();
    f.timers.ResolveHome();
    EXPECT_EQ(f.timers.Plots().size(), 5u);
}

// Without the first activity in the game's map the map is read again by the next show (the
// home may have loaded since), also within one snapshot once something was written.
TEST(HomeTest, AMissingFirstActivityIsLookedForAgain) {
    HomeFixture f;
    const std::vector<Address> activities =
        WalkMap(f.editor.image, f.editor.Pid(), f.r.activityMapHeader);
    ASSERT_EQ(activities.size(), kActivityCount);
    const Address firstKey = activities.front() + kMapNodeKey;
    ASSERT_EQ(f.editor.Int(firstKey), 2);
    // Changing the key in place hides the activity from a lookup by key while the tree's links
    // stay whole. Its address then has to be 0.
    f.editor.SetInt(firstKey, 11);
    f.timers.SelectActivity(kBuildingPosition);
    EXPECT_EQ(f.timers.Activities()[0], 0);
    f.editor.SetInt(firstKey, 2);
    f.timers.SelectActivity(kKitchenPosition);
    EXPECT_NE(f.timers.Activities()[0], 0);

    // Detaching drops the activities found above, so the second half starts with none known.
    f.editor.core.families.Detached();
    f.editor.SetInt(firstKey, 11);
    const GameSession::Snapshot snapshot(f.editor.core.session);
    f.timers.SelectActivity(kBuildingPosition);
    EXPECT_EQ(f.timers.Activities()[0], 0);
    // The key is restored through the session and not with the editor's SetInt, because it is the
    // session's own write that makes the map be read again while the snapshot is alive.
    EXPECT_TRUE(f.editor.core.session.WriteInt32(firstKey, 2));
    f.timers.SelectActivity(kKitchenPosition);
    EXPECT_NE(f.timers.Activities()[0], 0);
}

// A plot map that runs in a circle lists no more than 64 plots.
TEST(HomeTest, ACircularPlotMapListsAtMost64Plots) {
    HomeFixture f;
    // The planting object holds the plot map's header pointer at + 0x48 and its count at + 0x4C.
    const Address planting = f.r.homeActivities[kPlantingPosition];
    const auto header = static_cast<Address>(f.editor.Int(planting + 0x48));
    const std::vector<Address> plots = WalkMap(f.editor.image, f.editor.Pid(), header);
    ASSERT_EQ(plots.size(), 5u);
    // A right link back to the root from a node below the root's children: every walk of the
    // map goes round again.
    const std::int32_t root = f.editor.Int(header + kMapNodeParent);
    // With five plots such a node must exist: the root and its two children make at most three, so
    // at least two lie deeper.
    const auto deep = std::find_if(plots.begin(), plots.end(), [&](Address node) {
        const std::int32_t parent = f.editor.Int(node + kMapNodeParent);
        return static_cast<std::int32_t>(node) != root && parent != root;
    });
    ASSERT_NE(deep, plots.end());
    f.editor.SetInt(*deep + kMapNodeRight, root);
    // A huge count keeps it from ending the walk early, so only the limit of 64 can stop it.
    f.editor.SetInt(planting + 0x4C, 1'000'000);
    f.timers.ResolveHome();
    ASSERT_EQ(f.timers.Plots().size(), kMaxHomePlots);
    // Plots past the named ones are numbered by their place in the list, so the last is number 64.
    // Its node is still one of the five real ones, met again on a later round.
    EXPECT_EQ(GbkToUtf8(f.timers.Plots().back().text), "地块64");
    EXPECT_NE(std::find(plots.begin(), plots.end(), f.timers.Plots().back().node), plots.end());
}

TEST(HomeTest, DetachedNothingIsReadOrWritten) {
    SimulatedEditor editor({}, /*attach=*/false);
    HomeTimers& timers = editor.core.home.timers;
    timers.SelectActivity(kBuildingPosition);
    timers.CellClicked(1, 2, 30);
    timers.CellEdited();
    timers.SetAllTimes();
    editor.core.home.monsters.ShowPlacedMonsters();
    editor.core.home.monsters.Replace(1);
    EXPECT_TRUE(timers.Rows().empty());
    // Counts every access to the game's memory, so even a harmless read while detached would fail
    // here.
    EXPECT_EQ(editor.memory.calls, 0u);
    // The lock still switches.
    timers.ToggleTimeLock();
    EXPECT_TRUE(timers.TimeLock().IsOn());
    EXPECT_EQ(editor.memory.calls, 0u);
}

TEST(HomeTest, EditingATimeWritesWholeSecondsAndAtLeastOne) {
    HomeFixture f;
    f.timers.SelectActivity(kBuildingPosition);
    // Entry 1 is the second building, shown as row 2; its time lies 8 bytes into the entry.
    const Address time = f.r.buildingEntries[1] + 8;
    struct Case {
        std::string hours, minutes, seconds;
        float written;
    };
    // The three cells are added up as seconds: 3600 + 120 + 3.9 is written as 3723. Minus five
    // minutes would be -300 and becomes 1. Half an hour gives 1800, so the hours are not cut to a
    // whole number before they are multiplied.
    for (const Case& c : std::vector<Case>{{"1", "2", "3.9", 3723.0f},
                                           {"0", "0", "0", 1.0f},
                                           {"0", "-5", "0", 1.0f},
                                           {"0.5", "0", "0", 1800.0f}}) {
        // The click comes first because it tells the edit which row to write.
        f.timers.CellClicked(2, 3, 60);
        f.timers.SetCellText(2, 2, c.hours);
        f.timers.SetCellText(2, 3, c.minutes);
        f.timers.SetCellText(2, 4, c.seconds);
        f.timers.CellEdited();
        EXPECT_EQ(f.editor.Float(time), c.written) << c.hours << ":" << c.minutes;
    }
}

TEST(HomeTest, ANameCellOpensTheBlueprintsAndAChoiceReplacesTheId) {
    HomeFixture f;
    f.timers.SelectActivity(kBuildingPosition);
    // Column 1 is the name. The last argument is the click's height, and the selector opens 2
    // below it, at 52.
    f.timers.CellClicked(2, 1, 50);
    const HomeChoiceSelector& selector = f.timers.BlueprintSelector();
    EXPECT_TRUE(selector.visible);
    EXPECT_EQ(selector.top, 52);
    EXPECT_EQ(selector.selected, std::optional<std::size_t>(10));  // 10016 "图纸石室客厅"
    EXPECT_FALSE(f.timers.SeedSelector().visible);
    EXPECT_EQ(GbkToUtf8(f.timers.Blueprints().back().text), "我是BUG");
    // The choice writes the new id at once, without a CellEdited call.
    f.timers.ChooseBlueprint(5);  // 10006 "图纸豪华客厅"
    EXPECT_FALSE(selector.visible);
    EXPECT_EQ(f.editor.Int(f.r.buildingEntries[1]), 10006);
    // A click notices the changed id and shows the grid again.
    f.timers.CellClicked(2, 1, 50);
    EXPECT_EQ(GbkToUtf8(f.timers.Rows()[1].cells[1]), "图纸豪华客厅");
}

TEST(HomeTest, AChoiceForARowTheGameNoLongerHasWritesNothing) {
    HomeFixture f;
    f.timers.SelectPlot(0);
    f.timers.CellClicked(2, 1, 50);
    ASSERT_TRUE(f.timers.SeedSelector().visible);
    // The game harvests the second crop: the list ends after the first.
    f.editor.SetInt(f.r.plots[0] + 0x14, static_cast<std::int32_t>(f.r.crops[0][1]));
    f.editor.memory.writes.clear();
    // Row 2 is still the clicked row, but it no longer exists in the game. Both the choice and the
    // edit must check this before writing, or they would change memory past the end of the list.
    f.timers.ChooseSeed(0);
    f.timers.CellEdited();
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(HomeTest, SetAllTimesLowersRunningTimersAndSetsPlantingExactly) {
    HomeFixture f;
    // Nothing is chosen beforehand, so this runs with the defaults: a time of 1 second and all
    // activities.
    f.timers.SetAllTimes();  // "时间全部为1", "全部项目"
    EXPECT_EQ(f.editor.Float(f.r.buildingEntries[0] + 8), 1.0f);
    EXPECT_EQ(f.editor.Float(f.r.kitchenRecord + 0x0C), 1.0f);
    EXPECT_EQ(f.editor.Float(f.r.crops[0][1] + 8), 1.0f);  // raised from 0.5
    EXPECT_EQ(f.editor.Float(f.r.crops[1][0] + 8), 1.0f);
    EXPECT_EQ(f.editor.Float(f.r.crops[3][0] + 8), 300.0f);  // plot 4 is not visited
    for (const Address record : f.r.aquacultureRecords) {
        EXPECT_EQ(f.editor.Float(record + 0x10), 1.0f);
    }
    // Every search row reads the object's one record: the second search keeps its time.
    EXPECT_EQ(f.editor.Float(f.r.searchTimes), 1.0f);
    EXPECT_EQ(f.editor.Float(f.r.searchTimes + 4), 5400.0f);
    EXPECT_EQ(f.editor.Float(f.r.homeActivities[7] + 4), 1.0f);
    // One sound for the whole run, not one for each activity or timer.
    EXPECT_EQ(f.editor.feedback.sounds, (std::vector<int>{1}));
}

TEST(HomeTest, SetAllTimesOfTheSelectedActivityOnly) {
    HomeFixture f;
    f.timers.SelectActivity(kAquaculturePosition);
    f.timers.SelectScope(HomeScope::Selected);
    f.timers.SetTimeText("60");
    EXPECT_EQ(GbkToUtf8(f.timers.SetAllCaption()), "时间全部为60");
    f.editor.memory.writes.clear();
    f.timers.SetAllTimes();
    // The comparison covers order as well: the two longer timers are written in the order of their
    // rows, and nothing else is touched.
    EXPECT_EQ(f.editor.memory.writes,
              (std::vector<Address>{f.r.aquacultureRecords[0] + 0x10,
                                    f.r.aquacultureRecords[1] + 0x10}));  // 45 s stays
}

TEST(HomeTest, TheTimeBoxNeverHoldsZeroOrLess) {
    HomeFixture f;
    // Text that is no number is treated like zero, and the box goes back to "1". A zero would
    // otherwise reach the timers through SetAllTimes or the lock.
    for (const char* typed : {"0", "-3", "", "abc"}) {
        f.timers.SetTimeText(typed);
        EXPECT_EQ(f.timers.TimeText(), "1") << typed;
    }
    // A fraction stays as typed, unlike an edited grid time, which is cut to whole seconds.
    f.timers.SetTimeText("2.5");
    EXPECT_EQ(f.timers.TimeText(), "2.5");
}

TEST(HomeTest, TheTimeLockHoldsTheTimesThroughTheOneLockMechanism) {
    HomeFixture f;
    Lock& lock = f.timers.TimeLock();
    // Comparing addresses shows that a lookup by name gives this very lock and not a second one
    // with its own state.
    EXPECT_EQ(f.editor.core.families.FindLock("home-time"), &lock);
    f.timers.ToggleTimeLock();
    EXPECT_EQ(lock.PeriodMs(), 1000);
    // Ticks are run by hand, so the test does not wait for the period of 1000 ms.
    LockTick(lock, f.editor.core.session);
    EXPECT_EQ(f.editor.Float(f.r.kitchenRecord + 0x0C), 1.0f);
    f.editor.memory.writes.clear();
    // Nothing counts down in this image between the ticks, so every timer already stands at its
    // target.
    LockTick(lock, f.editor.core.session);  // held: nothing to write
    EXPECT_TRUE(f.editor.memory.writes.empty());
    f.timers.ToggleTimeLock();
    EXPECT_FALSE(lock.IsOn());
    // Switching on gives sound 1 and switching off sound 2; the ticks between them are silent.
    EXPECT_EQ(f.editor.feedback.sounds, (std::vector<int>{1, 2}));
}

TEST(HomeTest, MaximumViewOfPlantingListsTheGrowthTable) {
    HomeFixture f;
    f.timers.SelectView(HomeTimeView::Maximum);
    // Planting's maximum times come from the growth table and not from the crops of a plot, so
    // there is no plot to choose.
    EXPECT_FALSE(f.timers.PlotSelectorEnabled());
    f.timers.SelectActivity(kPlantingPosition);
    ASSERT_EQ(f.timers.Rows().size(), 17u);
    EXPECT_EQ(Shown(f.timers)[0], (Cells{"11200", "蔬菜种子", "1", "0", "0"}));
    // A cell click in the maximum view opens no selector; an edit writes the maximum time.
    f.timers.CellClicked(1, 1, 30);
    EXPECT_FALSE(f.timers.SeedSelector().visible);
    f.timers.CellClicked(1, 2, 30);
    // The row read 1:00:00, so only the hours change: 2 * 3600 + 0 + 0 = 7200 seconds.
    f.timers.SetCellText(1, 2, "2");
    f.timers.CellEdited();
    EXPECT_EQ(f.editor.Float(f.r.growthRecords[0] + 0x1C), 7200.0f);
}

TEST(HomeTest, MaximumViewOfPlantingTakesAtMostTwentyRows) {
    HomeFixture f;
    // A growth table of 60 entries (the nodes of a level-up table) whose count says 60.
    const Address growth = f.editor.game.expected.growthTable;
    const Address levels = f.editor.game.expected.levelUpTables[0];
    // The table's first field leads to its nodes and the next one holds the count. Both are
    // changed together so that the 60 entries look genuine and only the row limit cuts them.
    f.editor.SetInt(growth, f.editor.Int(levels));
    f.editor.SetInt(growth + 4, 60);
    // Attaching is repeated because the fixture's constructor already attached while the old table
    // was in place.
    f.editor.core.families.Attached();
    f.timers.SelectView(HomeTimeView::Maximum);
    f.timers.SelectActivity(kPlantingPosition);
    EXPECT_EQ(f.timers.Rows().size(), kMaxGrowthNodes);
    f.timers.SetAllTimes();  // writes within the 20 rows only
}

TEST(HomeTest, MaximumViewsOfTheOtherActivities) {
    HomeFixture f;
    f.timers.SelectView(HomeTimeView::Maximum);
    // Aquaculture reads the chosen plot's crop records at + 0x0C and + 0x10 (zero there).
    f.timers.SelectActivity(kAquaculturePosition);
    EXPECT_EQ(Shown(f.timers),
              (std::vector<Cells>{{"0", "空闲中", "0", "0", "0"}, {"0", "空闲中", "0", "0", "0"}}));
    // Search and consignment read the growth time constant.
    f.timers.SelectActivity(kSearchPosition);
    ASSERT_EQ(f.timers.Rows().size(), 1u);
    const std::int64_t constant = f.editor.game.expected.growthTimeConstantAddress;
    // The id cell shows the number that an integer read at the constant's address gives.
    EXPECT_EQ(f.timers.Rows()[0].cells[0], std::to_string(f.editor.Int(constant)));
    // No maximum is known for building and the kitchen: no rows, no writes.
    for (const std::size_t position : {kBuildingPosition, kKitchenPosition}) {
        f.timers.SelectActivity(position);
        EXPECT_TRUE(f.timers.Rows().empty());
    }
}

TEST(HomeTest, ListsThePlacedMonstersOfTheNodeWithTheirKey) {
    HomeFixture f;
    // The activity map's root is not the placed-monster node in this home.
    const Address root = static_cast<Address>(f.editor.Int(f.r.activityMapHeader + 4));
    // This guards the test itself: if the root were the node looked for, code that checks only the
    // root would pass too.
    ASSERT_NE(static_cast<Address>(f.editor.Int(root + 0x10)), f.r.homeActivities[3]);
    f.editor.feedback.output = {"earlier code lines"};
    f.monsters.ShowPlacedMonsters();
    EXPECT_TRUE(f.editor.feedback.output.empty());  // the output box starts afresh
    EXPECT_EQ(PlacedNames(f.monsters), (std::vector<std::string>{"小熊", "魔偶"}));
    // Each listed monster keeps the address of its node's key, 0xC into the node.
    EXPECT_EQ(f.monsters.List()[1].keyField, f.r.placedMonsterNodes[1] + 0xC);
    EXPECT_EQ(f.editor.feedback.sounds, (std::vector<int>{1}));
}

TEST(HomeTest, WithoutThePlacedMonsterNodeNothingIsShownOrWritten) {
    HomeFixture f;
    // The list is filled and a row selected while the activity still exists. Replace must
    // therefore look it up again instead of relying on what was listed.
    f.monsters.ShowPlacedMonsters();
    f.monsters.selectedRow = 0;
    // The home loses its placed-monster activity (its node's key becomes another type).
    const GameTreeReport activities = CheckGameTree(f.editor, f.r.activityMapHeader);
    f.editor.SetInt(activities.nodes[3] + 0xC, 10);
    f.editor.memory.writes.clear();
    f.monsters.Replace(2);
    f.monsters.ShowPlacedMonsters();
    EXPECT_TRUE(f.monsters.List().empty());
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

// A small fixed catalog makes the selector positions known. Position 0 is the entry that lists the
// monsters, so the catalog starts at 1: 1 is 500, 2 is 600, 3 is 44444 and 4 is 50000.
struct PlacedFixture : HomeFixture {
    PlacedFixture() {
        editor.catalogs.Get(Game2CatalogKind::Monster) =
            Game2Catalog(Game2CatalogKind::Monster,
                         {Utf8ToGbk("3|500|小熊|"), Utf8ToGbk("0|600|测试怪物甲|"),
                          Utf8ToGbk("6|44444|魔偶|"), Utf8ToGbk("1|50000|测试怪物乙|")});
    }
};

TEST(HomeTest, ReplacingAPlacedMonsterKeepsTheMapOrdered) {
    PlacedFixture f;
    f.monsters.ShowPlacedMonsters();
    f.monsters.selectedRow = 0;  // 500
    // Writing the new key into the node where it stands would leave 50000 before 44444 and break
    // the order the game searches by. The node has to be taken out and linked in again behind the
    // other.
    f.monsters.Replace(4);       // 50000: past 44444
    const GameTreeReport tree = CheckGameTree(f.editor, f.r.placedMonsterHeader);
    EXPECT_EQ(tree.fault, "");
    EXPECT_EQ(tree.keys, (std::vector<std::int32_t>{44444, 50000}));
    EXPECT_EQ(tree.nodes[1], f.r.placedMonsterNodes[0]);  // the node moved, values kept
    // The list on screen keeps its rows: row 0 just gets the new name, although its node is now
    // last in the map.
    EXPECT_EQ(PlacedNames(f.monsters), (std::vector<std::string>{"测试怪物乙", "魔偶"}));
    // Listed again, the monsters follow the map's order.
    f.monsters.ShowPlacedMonsters();
    EXPECT_EQ(PlacedNames(f.monsters), (std::vector<std::string>{"魔偶", "测试怪物乙"}));
    // The count at + 0x20 must still be 2, since moving a node neither adds nor removes one.
    EXPECT_EQ(f.editor.Int(f.r.homeActivities[3] + 0x20), 2);
}

TEST(HomeTest, AMonsterAlreadyPlacedIsRefused) {
    PlacedFixture f;
    f.monsters.ShowPlacedMonsters();
    f.monsters.selectedRow = 0;
    f.editor.memory.writes.clear();
    // The map holds each key once, so a second 44444 has no place in it. The refusal comes with a
    // notice and before any write.
    f.monsters.Replace(3);  // 44444 is placed already
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.feedback.notices.size(), 1u);
    EXPECT_EQ(PlacedNames(f.monsters), (std::vector<std::string>{"小熊", "魔偶"}));
}

TEST(HomeTest, ADamagedPlacedMonsterMapTakesNoReplacement) {
    PlacedFixture f;
    f.monsters.ShowPlacedMonsters();
    f.monsters.selectedRow = 0;  // 500, the root's left child
    // The root's right link leads back to the root: no walk to a new key's place ends.
    const Address root = f.r.placedMonsterNodes[1];
    // The root's key is 44444, so a search for the place of 50000 goes right and meets the same
    // node again.
    f.editor.SetInt(root + 0x8, static_cast<std::int32_t>(root));
    f.editor.memory.writes.clear();
    f.monsters.Replace(4);  // 50000
    // The damage must be noticed before the first write. Stopping halfway would leave the old node
    // unlinked and the map in a worse state.
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.feedback.notices,
              (std::vector<std::string>{"摆放怪物的记录已经损坏，没有替换"}));
}

TEST(HomeTest, TheSelectorPositionZeroListsAndActivationPicksTheEntry) {
    PlacedFixture f;
    // Position 0 lists the monsters instead of replacing one, so no ShowPlacedMonsters call is
    // needed before it.
    f.monsters.Replace(0);
    EXPECT_EQ(f.monsters.List().size(), 2u);
    f.monsters.selectedRow = 1;
    // Activating a row looks up its key in the catalog: 44444 is the third entry, which gives
    // position 3.
    f.monsters.PickEntry();
    EXPECT_EQ(f.monsters.selectorPosition, std::optional<std::size_t>(3));
    // The key 44445 is in no catalog entry but still sorts after 500, so the map stays in order
    // and only the name is unknown.
    f.editor.SetInt(f.r.placedMonsterNodes[1] + 0xC, 44445);
    f.monsters.ShowPlacedMonsters();
    f.monsters.selectedRow = 1;
    EXPECT_EQ(GbkToUtf8(f.monsters.List()[1].text), "未知怪物");
    f.monsters.PickEntry();
    // An unknown monster clears the selector. Keeping the earlier 3 would offer a monster that is
    // not the one in the row.
    EXPECT_EQ(f.monsters.selectorPosition, std::nullopt);
}

}  // namespace
}  // namespace tw
