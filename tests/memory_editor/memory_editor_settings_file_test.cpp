#include "memory_editor/core/session/memory_editor_settings_file.hpp"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Seven fields, the number a line needs to count as a saved record.
const std::string kRecord = "q01r26|q01r26|q01r26|1.5|2.5|3.5|here|";

TEST(MemoryEditorSettingsFile, WritesAndReadsBackEveryKeptControl) {
    KeptChecks checks;
    checks[KeptCheck::PlaySounds] = true;
    checks[KeptCheck::MatchScene] = true;
    checks.traditional = true;
    KeptBoxes boxes;
    boxes[KeptBox::TextReadLength] = "30";
    boxes[KeptBox::CoordinateBox3] = "5";
    boxes[KeptBox::TableBox10] = "sep";

    const std::string text = FormatMemoryEditorSettings(checks, boxes, {kRecord, kRecord});
    EXPECT_EQ(text, "1|0|0|0|0|0|0|0|0|1|1|\r\n30|||||||||sep|||5|\r\n" + kRecord + "\r\n" +
                        kRecord + "\r\n");

    const MemoryEditorSettingsFile file = ParseMemoryEditorSettings(text);
    // Stops here if either part is unset, since the lines below dereference both.
    ASSERT_TRUE(file.checks && file.boxes);
    EXPECT_EQ(file.checks->ticked, checks.ticked);
    EXPECT_TRUE(file.checks->traditional);
    EXPECT_EQ(file.boxes->texts, boxes.texts);
    EXPECT_EQ(file.savedRecords, (std::vector<std::string>{kRecord, kRecord}));
}

TEST(MemoryEditorSettingsFile, ShortLinesLeaveTheControlsAndOnlyFullRecordsAreKept) {
    // Line 1 with ten fields, line 2 with twelve: neither applies. A field ticks only when it
    // is exactly "1".
    const MemoryEditorSettingsFile shortLines = ParseMemoryEditorSettings(
        "1|1|1|1|1|1|1|1|1|1|\r\n1|2|3|4|5|6|7|8|9|10|11|12|\r\na|b|c|d|e|f|\r\n" + kRecord);
    EXPECT_FALSE(shortLines.checks);
    EXPECT_FALSE(shortLines.boxes);
    // The six-field line is dropped, while the record is kept although no line break follows it.
    EXPECT_EQ(shortLines.savedRecords, std::vector<std::string>{kRecord});

    // Eleven fields, so the line applies as a whole. "11" and "1 " leave their checks unticked,
    // and "x" leaves the traditional flag off.
    const MemoryEditorSettingsFile odd = ParseMemoryEditorSettings("11|1 |1|0|0|0|0|0|0|0|x|\r\n");
    ASSERT_TRUE(odd.checks);
    EXPECT_FALSE(odd.checks->ticked[0]);
    EXPECT_FALSE(odd.checks->ticked[1]);
    EXPECT_TRUE(odd.checks->ticked[2]);
    EXPECT_FALSE(odd.checks->traditional);
    // There is no second line, so the boxes stay unset while the checks apply.
    EXPECT_FALSE(odd.boxes);

    const MemoryEditorSettingsFile empty = ParseMemoryEditorSettings("");
    EXPECT_FALSE(empty.checks || empty.boxes);
    EXPECT_TRUE(empty.savedRecords.empty());
}

TEST(MemoryEditorSettingsFile, HotkeysFollowTheRecordsAndAreNeverTakenForOne) {
    KeptChecks checks;
    KeptBoxes boxes;
    // The second binding has no keys; it must still be written and come back as an empty text, not
    // disappear.
    const std::vector<HotkeyBinding> hotkeys{{"sprint", "Ctrl+Alt+F5"}, {"battle-1", ""}};
    const std::string text = FormatMemoryEditorSettings(checks, boxes, {kRecord}, hotkeys);
    // A hotkey line has three fields, the marker, the id and the keys, so it can't pass for a
    // seven-field record.
    EXPECT_TRUE(text.ends_with(kRecord + "\r\n\xC8\xC8\xBC\xFC|sprint|Ctrl+Alt+F5|\r\n"
                                         "\xC8\xC8\xBC\xFC|battle-1||\r\n"));
    const MemoryEditorSettingsFile file = ParseMemoryEditorSettings(text);
    EXPECT_EQ(file.savedRecords, std::vector<std::string>{kRecord});
    EXPECT_EQ(file.hotkeys, hotkeys);
    // A file of the written lines alone has none: the defaults apply.
    EXPECT_FALSE(
        ParseMemoryEditorSettings(FormatMemoryEditorSettings(checks, boxes, {kRecord})).hotkeys);
    EXPECT_EQ(KeysOf(DefaultHotkeys(), "battle-8"), "Ctrl+Alt+8");
    EXPECT_EQ(KeysOf(DefaultHotkeys(), "map-follow"), "");
}

TEST(MemoryEditorSettingsFile, TheLockPeriodFollowsTheHotkeysAndIsKeptWithinItsLimits) {
    KeptChecks checks;
    KeptBoxes boxes;
    const std::vector<HotkeyBinding> hotkeys{{"sprint", "Ctrl+Alt+F5"}};
    const std::string text = FormatMemoryEditorSettings(checks, boxes, {kRecord}, hotkeys, 300);
    // The period comes last, behind the hotkeys, as a marker and one value.
    EXPECT_TRUE(
        text.ends_with("|sprint|Ctrl+Alt+F5|\r\n\xCB\xF8\xB6\xA8\xD6\xDC\xC6\xDA|300|\r\n"));
    const MemoryEditorSettingsFile file = ParseMemoryEditorSettings(text);
    EXPECT_EQ(file.lockPeriodMs, 300);
    EXPECT_EQ(file.savedRecords, std::vector<std::string>{kRecord});
    EXPECT_EQ(file.hotkeys, hotkeys);
    // Written without a period, the file has no such line.
    EXPECT_FALSE(ParseMemoryEditorSettings(FormatMemoryEditorSettings(checks, boxes, {}, hotkeys))
                     .lockPeriodMs);

    // The value field of "锁定周期|<value>|" on line 3, and what is read from it.
    struct Case {
        std::string value;
        std::optional<int> period;
    };
    // Numbers are clamped to 100 to 1000: 50 becomes 100 and 1001 becomes 1000. Digits too many
    // for an int still clamp by their sign instead of failing. Surrounding blanks are ignored, but
    // a plus sign, a fraction, a unit or an empty field gives no period.
    const Case cases[] = {
        {"100", 100},
        {"1000", 1000},
        {"250", 250},
        {" 700 ", 700},
        {"50", 100},
        {"0", 100},
        {"-5", 100},
        {"1001", 1000},
        {"99999", 1000},
        {"123456789012345678901234", 1000},
        {"-123456789012345678901234", 100},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"500ms", std::nullopt},
        {"5.5", std::nullopt},
        {"+500", std::nullopt},
    };
    const std::string head = "1|0|1|0|0|0|0|0|0|0|0|\r\n30||||||||||1|1|1|\r\n";
    const std::string marker = "\xCB\xF8\xB6\xA8\xD6\xDC\xC6\xDA";  // 锁定周期
    for (const Case& c : cases) {
        EXPECT_EQ(ParseMemoryEditorSettings(head + marker + "|" + c.value + "|\r\n").lockPeriodMs,
                  c.period)
            << "value '" << c.value << "'";
    }
    // Only from line 3 on, only with two fields, and the last line with a number counts.
    EXPECT_FALSE(ParseMemoryEditorSettings(marker + "|300|\r\n").lockPeriodMs);
    EXPECT_FALSE(ParseMemoryEditorSettings(head + marker + "|300|x|\r\n").lockPeriodMs);
    // 400 replaces 300 because it comes later; the "x" after it is no number and doesn't erase it.
    EXPECT_EQ(ParseMemoryEditorSettings(head + marker + "|300|\r\n" + marker + "|400|\r\n" +
                                        marker + "|x|\r\n")
                  .lockPeriodMs,
              400);
    // The line is neither a record nor a hotkey.
    const MemoryEditorSettingsFile alone = ParseMemoryEditorSettings(head + marker + "|300|\r\n");
    EXPECT_TRUE(alone.savedRecords.empty());
    EXPECT_FALSE(alone.hotkeys);
}

}  // namespace
}  // namespace tw
