/*
 * Checks how the editor finds, shows and moves the party's position in a simulated game, and how
 * it keeps a list of places to teleport to. Reads and moves start from `PositionAddress`, which
 * follows the party characters and their models to the first usable position; without one, nothing
 * may be written. The place list joins the rows of a catalog with the user's saved records, and
 * with map following on it is narrowed to the current map. Refreshing and map following run as
 * locks, which the tests tick by hand instead of waiting for a timer. The last tests cover the
 * parsing of saved records and the numbering of list entries without an editor.
 */
#include "memory_editor/core/coordinates/coordinates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// Game and catalog texts are GBK while the literals here are UTF-8, so expected values pass
// through this before they are compared.
std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// The simulated party stands at the coordinate catalog's first row, in map "q01" (长安).
constexpr float kX = 0.201102f;
constexpr float kY = -3.31662f;
constexpr float kZ = 0.00815825f;

// GoogleTest builds a new fixture for each test, so changes to the simulated game do not carry
// over. `editor` stays first because the references are bound to it.
struct CoordinatesFixture : ::testing::Test {
    SimulatedEditor editor;
    Coordinates& coordinates = editor.core.coordinates;
    const SimulatedRecords& records = editor.game.records;

    // The party character's W record (V + 0x2C).
    Address ModelsOf(std::size_t character) {
        return static_cast<Address>(editor.Int(records.characters.at(character) + 0x2C));
    }
    // No party character has models (W = 0), so none gives a position.
    void HideEveryPosition() {
        for (const Address character : records.characters) {
            editor.SetInt(character + 0x2C, 0);
        }
    }
    std::vector<std::string> ListTexts() const {
        std::vector<std::string> texts;
        for (const CoordinateListEntry& entry : coordinates.List()) {
            texts.push_back(GbkToUtf8(entry.text));
        }
        return texts;
    }
    // The coordinates are three floats in a row, 4 bytes apart. These readers look at the first
    // character, which is the one moved as long as its position is usable.
    float X() { return editor.Float(records.positionValues[0]); }
    float Y() { return editor.Float(records.positionValues[0] + 4); }
    float Z() { return editor.Float(records.positionValues[0] + 8); }
};

TEST_F(CoordinatesFixture, PositionAddressFollowsTheFirstCharacterThatGivesOne) {
    // Index 1 to 3 picks x, y or z at +0, +4 or +8 of the position, and index 0 gives the walk
    // speed instead.
    EXPECT_EQ(coordinates.PositionAddress(1), records.positionValues[0]);
    EXPECT_EQ(coordinates.PositionAddress(3), records.positionValues[0] + 8);
    EXPECT_EQ(coordinates.PositionAddress(0), records.walkSpeedValues[0]);

    // The second model (W + 8) is tried when the first gives nothing.
    const Address models = ModelsOf(0);
    // The first model is copied into the second slot before its own slot is cleared. In the other
    // order the pointer would be lost.
    editor.SetInt(models + 8, editor.Int(models + 4));
    editor.SetInt(models + 4, 0);
    EXPECT_EQ(coordinates.PositionAddress(1), records.positionValues[0]);

    // A position whose first value reads as -1 is not taken; neither is a character without
    // models (W = 0): the next character gives the address.
    editor.SetInt(records.positionValues[0], -1);
    // The -1 was stored as an integer, so all bits are set. The second character now gives the
    // address, and index 2 adds 4 to it.
    EXPECT_EQ(coordinates.PositionAddress(2), records.positionValues[1] + 4);
    // The second character loses its models too, so the search has to go on to the third.
    editor.SetInt(records.characters[1] + 0x2C, 0);
    EXPECT_EQ(coordinates.PositionAddress(1), records.positionValues[2]);
}

TEST(CoordinatesTest, AnEmptyPartySelectorIsRefreshedFirst) {
    // Attached while the game's party array was empty: the selector stays empty.
    SimulatedEditor editor({}, /*attach=*/false);
    const Address party = editor.game.records.partyObject;
    const std::int32_t end = editor.Int(party + 0x2C);
    // The party array runs from the address at +0x28 to the one at +0x2C. Making them equal
    // empties it, and this has to happen before the attach, which fills the selector.
    editor.SetInt(party + 0x2C, editor.Int(party + 0x28));
    editor.core.AttachToProcess(static_cast<ProcessId>(editor.game.image.processId));
    ASSERT_TRUE(editor.core.partyLists.Characters().empty());
    // -1 stands for "no position found"; callers have to check for it before they use the address.
    EXPECT_EQ(editor.core.coordinates.PositionAddress(1), -1);

    // The party is back: the position finds it through a refreshed selector.
    editor.SetInt(party + 0x2C, end);
    // No refresh is called here: the position lookup finds the selector empty and fills it again
    // itself.
    EXPECT_EQ(editor.core.coordinates.PositionAddress(1), editor.game.records.positionValues[0]);
    EXPECT_EQ(editor.core.partyLists.Characters().size(), 4u);
}

TEST_F(CoordinatesFixture, RefreshShowsPositionBarsAndMapName) {
    coordinates.RefreshPositionCommand();
    EXPECT_EQ(coordinates.boxes.x, FloatText(kX));
    EXPECT_EQ(coordinates.boxes.y, FloatText(kY));
    EXPECT_EQ(coordinates.boxes.z, FloatText(kZ));
    EXPECT_EQ(LeadingFloat(coordinates.boxes.z), kZ);  // the text reads back exactly
    // The bar is the speed plus 50, so speed 5 stands at 55.
    EXPECT_EQ(coordinates.walkSpeedBar, 55);           // walk speed 5
    EXPECT_EQ(coordinates.walkFrequencyBar, 1);
    EXPECT_EQ(coordinates.mapNameLabel, Gbk("长安"));
    EXPECT_EQ(coordinates.mapCodeLabel, "");  // only map following sets the code label
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1}));
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST(CoordinatesTest, BarsMapSpeedAndFrequency) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 50 is added before the fraction is cut: -0.5 becomes 49.5 and then 49. The range is
    // checked before the cut as well, so -50.5, which gives -0.5, is out of range and not 0. At
    // the top, 50.9 gives 100.9 and is still shown as 100, while 51 gives 101. Values out of range
    // and NaN fall back to 51, the bar for speed 1.
    const std::vector<std::pair<float, int>> speeds{
        {5.0f, 55}, {-0.5f, 49}, {-50.0f, 0}, {50.9f, 100}, {-50.5f, 51}, {51.0f, 51}, {nan, 51}};
    for (const auto& [speed, bar] : speeds) {
        EXPECT_EQ(WalkSpeedBarOf(speed), bar) << speed;
    }
    // The fraction is cut for values from 0 up to but not including 10. Others fall back to 1,
    // also -0.1, which a plain cut would turn into 0.
    const std::vector<std::pair<float, int>> frequencies{{0.0f, 0},  {3.7f, 3},  {9.99f, 9},
                                                         {10.0f, 1}, {-0.1f, 1}, {nan, 1}};
    for (const auto& [frequency, bar] : frequencies) {
        EXPECT_EQ(WalkFrequencyBarOf(frequency), bar) << frequency;
    }
}

TEST_F(CoordinatesFixture, BarsWriteSpeedAndFrequency) {
    // The reverse of the bar rule: 80 - 50 writes a speed of 30, and bar 0 writes -50.
    coordinates.WalkSpeedBarChanged(80);
    EXPECT_EQ(editor.Float(records.walkSpeedValues[0]), 30.0f);
    EXPECT_EQ(GbkToUtf8(coordinates.walkSpeedLabel), "行走速度30");
    coordinates.WalkSpeedBarChanged(0);
    EXPECT_EQ(editor.Float(records.walkSpeedValues[0]), -50.0f);
    EXPECT_EQ(GbkToUtf8(coordinates.walkSpeedLabel), "行走速度-50");
    coordinates.WalkFrequencyBarChanged(7);
    // The frequency has one address for the game, while the speed belongs to a character.
    EXPECT_EQ(editor.Float(editor.game.expected.walkFrequencyAddress), 7.0f);
    // Reads both values back, so the bars have to land where they were set.
    coordinates.RefreshPosition();
    EXPECT_EQ(coordinates.walkSpeedBar, 0);
    EXPECT_EQ(coordinates.walkFrequencyBar, 7);
}

TEST_F(CoordinatesFixture, TypedCoordinatesAndStepsMoveTheCharacter) {
    coordinates.boxes.x = "12.5abc";
    // The number of the box, 1 for x, tells which coordinate is written. Only the leading number
    // of the text counts, so 12.5 arrives.
    coordinates.CoordinateBoxEdited(1);
    EXPECT_EQ(X(), 12.5f);

    coordinates.boxes.stepZ = "2.5";
    coordinates.Step(3, -1);  // "下"
    // The step is taken in double and rounded to float once, at the end. A subtraction in float
    // could differ in the last bit and fail this exact comparison.
    EXPECT_EQ(Z(), static_cast<float>(static_cast<double>(kZ) - 2.5));
    coordinates.boxes.stepY = "";
    coordinates.Step(2, 1);  // an empty step box steps by 0
    EXPECT_EQ(Y(), kY);
    // Two sounds for the two steps; the typed coordinate before them gives none.
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1, 1}));
}

TEST_F(CoordinatesFixture, BackupAndRestore) {
    coordinates.Backup();
    // The backup lives in the boxes as text, not in a hidden copy. The user can therefore edit it
    // before restoring, as the second half of this test does.
    EXPECT_EQ(coordinates.boxes.backupX, FloatText(kX));
    editor.SetFloat(records.positionValues[0], 99.0f);
    editor.SetFloat(records.positionValues[0] + 8, 7.0f);
    coordinates.Restore();
    // An exact comparison is possible because the text of a float reads back as the same float.
    EXPECT_EQ(X(), kX);
    EXPECT_EQ(Z(), kZ);

    // A box left empty keeps its coordinate (no move to 0).
    coordinates.boxes.backupX = "";
    coordinates.boxes.backupY = "";
    coordinates.boxes.backupZ = "4";
    editor.SetFloat(records.positionValues[0], 99.0f);
    editor.memory.writes.clear();
    coordinates.Restore();
    EXPECT_EQ(X(), 99.0f);
    EXPECT_EQ(Z(), 4.0f);
    // The log holds the z address alone, so the empty boxes caused no write at all, not even one
    // of the old value.
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{records.positionValues[0] + 8}));
}

TEST_F(CoordinatesFixture, WithoutAPositionEveryMoveSilentlyDoesNothing) {
    coordinates.boxes.x = "1";
    coordinates.boxes.backupX = "1";
    coordinates.ReloadSavedRecords({"q01|q01|q01|1|2|3|" + Gbk("测试地点甲") + "|"});
    // The position is taken away only after the records are loaded, so that `Teleport` has a
    // target and fails for want of an address alone.
    HideEveryPosition();
    editor.feedback.sounds.clear();

    coordinates.RefreshPosition();
    // A refresh without a position empties the box. It is filled again below, since otherwise the
    // edit would have no number to write.
    EXPECT_EQ(coordinates.boxes.x, "");
    coordinates.boxes.x = "1";
    coordinates.CoordinateBoxEdited(1);
    coordinates.Step(1, 1);
    coordinates.Restore();
    coordinates.Teleport(TeleportMode::Next);
    coordinates.Record();
    coordinates.WalkSpeedBarChanged(70);
    EXPECT_TRUE(editor.memory.writes.empty());
    // `Record` must not store a place without coordinates, so only the loaded record is there.
    EXPECT_EQ(coordinates.savedRecords.size(), 1u);
    // The commands are still heard although they do nothing; silent here means without a notice or
    // a write.
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1, 1, 1, 1}));
}

TEST(CoordinatesTest, DetachedNothingIsReadOrWritten) {
    SimulatedEditor detached({}, /*attach=*/false);
    Coordinates& c = detached.core.coordinates;
    c.RefreshPosition();
    c.Step(1, 1);
    c.Teleport(TeleportMode::Chosen);
    c.Record();
    c.WalkSpeedBarChanged(60);
    c.WalkFrequencyBarChanged(3);
    // Each lock is ticked by hand, since its timer could fire around a detach.
    for (Lock* lock : detached.core.families.Locks()) {
        LockTick(*lock, detached.core.session);
    }
    // This counts calls to process memory and not just writes, so even an attempt to read would
    // show.
    EXPECT_EQ(detached.memory.calls, 0u);
    // The bar keeps the user's choice although it could not be written.
    EXPECT_EQ(c.walkFrequencyBar, 3);
}

TEST_F(CoordinatesFixture, TeleportsToChosenPreviousAndNextEntries) {
    coordinates.ReloadSavedRecords({
        "q01|q01|q01|1|2|3|" + Gbk("测试地点甲") + "|",
        "q01|q01|q01|4|5|6|" + Gbk("测试地点乙") + "|",
        "q01|q01|q01|7|8|",  // too short to be loaded from a file; missing fields are 0
    });
    ASSERT_EQ(coordinates.List().size(), 4u);  // the catalog's row, then the saved records
    // List values tell the two sources apart: catalog rows count from 1 and saved records from
    // 10001, so the first saved record has 10001.
    EXPECT_EQ(coordinates.List()[1].value, 10001);
    editor.feedback.sounds.clear();

    // "上一坐标" with no selection selects and uses entry 0 (the catalog row).
    coordinates.Teleport(TeleportMode::Previous);
    EXPECT_EQ(coordinates.SelectedEntry(), 0);
    // Entry 0 is the catalog row the party already stands on, so the coordinates stay the same.
    EXPECT_EQ((std::vector<float>{X(), Y(), Z()}), (std::vector<float>{kX, kY, kZ}));

    // Entry 0 is the catalog row, so entry 2 is the second saved record.
    coordinates.SelectEntry(2);
    coordinates.Teleport(TeleportMode::Chosen);
    EXPECT_EQ((std::vector<float>{X(), Y(), Z()}), (std::vector<float>{4, 5, 6}));

    // "下一坐标" on the last entry stays there and teleports again.
    coordinates.Teleport(TeleportMode::Next);
    editor.memory.writes.clear();
    coordinates.Teleport(TeleportMode::Next);
    EXPECT_EQ(coordinates.SelectedEntry(), 3);
    // The third record ends after its fifth field, so z has no text and becomes 0.
    EXPECT_EQ((std::vector<float>{X(), Y(), Z()}), (std::vector<float>{7, 8, 0}));
    // One write per coordinate: the teleport is carried out again although the character is
    // already there.
    EXPECT_EQ(editor.memory.writes.size(), 3u);
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CoordinatesFixture, ARecordWithoutMapCodeListsUnderLoading) {
    int stores = 0;
    // Replaces the saving of the settings with a counter, so the test can see when the core asks
    // for it.
    coordinates.storeSettings = [&] { ++stores; };
    coordinates.boxes.description = Gbk("测试地点甲");
    coordinates.Record();
    // The three leading fields are empty because the map code label is, and only map following
    // fills that label.
    const std::string record = "|||" + FloatText(kX) + "|" + FloatText(kY) + "|" + FloatText(kZ) +
                               "|" + Gbk("测试地点甲") + "|";
    EXPECT_EQ(coordinates.savedRecords, (std::vector<std::string>{record}));
    // A fresh record is appended under its bare description. The map name in front appears only
    // when the list is filled again.
    EXPECT_EQ(coordinates.List().back(),
              (CoordinateListEntry{Gbk("测试地点甲"), 10001, /*throughDisplayText=*/false}));
    // A new record is saved at once, so it is not lost if the editor closes.
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1}));

    coordinates.FillCoordinateList();
    // The record has no map code to look up, so the loading text stands where the map name would
    // be.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"q01r26=长安", "游戏读取中=测试地点甲"}));
    EXPECT_TRUE(coordinates.List().back().throughDisplayText);
}

TEST_F(CoordinatesFixture, MapFollowingListsOnlyTheCurrentMap) {
    int stores = 0;
    coordinates.storeSettings = [&] { ++stores; };
    // The list texts below are still in simplified script, so the setting does not change what the
    // list stores.
    editor.core.settings.script = DisplayScript::Traditional;
    coordinates.ReloadSavedRecords({
        "q01|q01|q01|1|2|3|" + Gbk("测试地点甲") + "|",
        "q18|q18|q18|4|5|6|" + Gbk("测试地点乙") + "|",
    });
    // Switching on only starts the lock. The map is read and the list narrowed by the tick that
    // follows.
    EXPECT_TRUE(coordinates.ToggleMapFollowing());
    LockTick(coordinates.MapFollowLock(), editor.core.session);
    EXPECT_EQ(coordinates.mapCodeLabel, "q01");
    EXPECT_EQ(coordinates.mapNameLabel, Gbk("长安"));
    // Only the record with the current map's code is left, shown without its map name.
    EXPECT_EQ(coordinates.List(),
              (std::vector<CoordinateListEntry>{{Gbk("测试地点甲"), 10001, false}}));

    // The same map again changes nothing; switched off, the whole list comes back.
    coordinates.SelectEntry(0);
    LockTick(coordinates.MapFollowLock(), editor.core.session);
    // The selection survives the second tick. Refilling the list each time would disturb the user
    // while the map stays the same.
    EXPECT_EQ(coordinates.SelectedEntry(), 0);
    // Switching off brings back the whole list directly, with no tick in between.
    EXPECT_FALSE(coordinates.ToggleMapFollowing());
    EXPECT_EQ(ListTexts(),
              (std::vector<std::string>{"q01r26=长安", "长安=测试地点甲", "无厌伽蓝=测试地点乙"}));
    // Two stores for the two switches, on and off; the ticks between them store nothing.
    EXPECT_EQ(stores, 2);
}

TEST_F(CoordinatesFixture, TheTwoTimersAreLocks) {
    // Locks are found by name across the editor. The result has to be the very object that
    // `Coordinates` owns, so that both ways switch the same lock.
    Lock* refresh = editor.core.families.FindLock("coordinates-refresh");
    ASSERT_EQ(refresh, &coordinates.RefreshLock());
    EXPECT_EQ(editor.core.families.FindLock("map-follow"), &coordinates.MapFollowLock());
    EXPECT_TRUE(coordinates.ToggleAutoRefresh());
    // The position is read once a second while automatic refresh is on.
    EXPECT_EQ(refresh->PeriodMs(), 1000);
    LockTick(*refresh, editor.core.session);
    EXPECT_EQ(coordinates.boxes.y, FloatText(kY));
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST(CoordinateRecordsTest, SettingsFileRecordsNeedMoreThanSixFields) {
    const std::string text =
        "0|0|0|0|0|0|0|0|0|0|0|\r\n"
        "a|b|c|d|e|f|g|h|i|j|1|1|1|\r\n"
        "q01|q01|q01|1|2|3|\r\n"  // six fields: ignored
        "q01|q01|q01|1|2|3|A|\r\n"
        "\r\n"
        "||||||B\r\n"  // seven fields without the last bar
        "q01|q01|q01|1|2|3||";
    // The first two lines are left out although they have more than six fields. A closing bar ends
    // a field and does not begin a new one: "3|" closes the sixth, while "3||" holds an empty
    // seventh and is taken. "||||||B" has its seventh field behind the sixth bar.
    EXPECT_EQ(SavedCoordinateRecordsOf(text),
              (std::vector<std::string>{"q01|q01|q01|1|2|3|A|", "||||||B", "q01|q01|q01|1|2|3||"}));
    EXPECT_TRUE(SavedCoordinateRecordsOf("q01|q01|q01|1|2|3|A|\r\n").empty());  // line 1
}

TEST(CoordinateRecordsTest, ListValuesNameCatalogRowsOrSavedRecords) {
    struct Case {
        std::int64_t value;
        bool found;
        bool saved;
        std::size_t index;
    };
    // With 796 catalog rows, values 1 to 796 give row value - 1 and values from 10001 give saved
    // record value - 10001, so 10005 is index 4. The numbers from 797 to 10000 and 0 belong to
    // neither.
    for (const Case& c : std::vector<Case>{{1, true, false, 0},
                                           {796, true, false, 795},
                                           {10001, true, true, 0},
                                           {10005, true, true, 4},
                                           {797, false, false, 0},
                                           {10000, false, false, 0},
                                           {0, false, false, 0}}) {
        CoordinateRecordPlace place;
        // The place is looked at only when the value was found; for a rejected value its contents
        // are not part of the check.
        ASSERT_EQ(PlaceOfListValue(c.value, 796, place), c.found) << c.value;
        if (c.found) {
            EXPECT_EQ(place.saved, c.saved) << c.value;
            EXPECT_EQ(place.index, c.index) << c.value;
        }
    }
}

}  // namespace
}  // namespace tw
