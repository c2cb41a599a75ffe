// The save editor's layout of "古剑奇谭.ini": line order, flags, the folder and the recorded rows.

#include "save_editor/core/save_editor_settings.hpp"

#include <gtest/gtest.h>

#include "common/text/codecs.hpp"

namespace tw {
namespace {

// Checks the settings file as the save editor lays it out: 31 fixed lines, then recorded rows.
// Varied supplies an object with values changed across the layout, which is written, compared byte
// by byte and parsed back. The other tests cover when a text is refused as another layout, how
// loosely a flag is read, and how recorded rows are split and filtered.
SaveEditorSettings Varied() {
    SaveEditorSettings s;
    s.playPromptSounds = false;
    s.traditional = true;
    s.saveFolderGbk = Utf8ToGbk("/存档/saves/");
    s.read.sections.fill(false);
    s.read.sections[2] = true;
    s.read.refreshAfterResize = false;
    s.showLetterNumbers = true;
    s.manualSceneEditing = true;
    s.highlightGridColumn = true;
    s.recordedRows = {"M1|S1|M1_S1|1.5|2|3|" + Utf8ToGbk("测试点") + "|", "short|row"};
    return s;
}

TEST(SaveEditorSettings, WritesThirtyOneLinesInTheirOrderThenTheRecordedRows) {
    const std::string bytes = SaveEditorSettingsBytes(Varied());
    const std::string expected =
        "0\r\n1\r\n1\r\n1\r\n" + Utf8ToGbk("/存档/saves/") +
        "\r\n"
        "0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"       // 6-17
        "0\r\n"                                                              // 18
        "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n"  // 19-31
        "M1|S1|M1_S1|1.5|2|3|" +
        Utf8ToGbk("测试点") + "|\r\nshort|row\r\n";
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(ParseSaveEditorSettings(bytes), Varied());
}

TEST(SaveEditorSettings, FirstStatesRoundTripWithoutRecordedRows) {
    const SaveEditorSettings first;
    EXPECT_TRUE(first.read.On(SectionSetting::Progress));
    // Thirty lines of one digit plus CR LF make 90 bytes, and the empty folder line adds its 2, so
    // 92.
    EXPECT_EQ(SaveEditorSettingsBytes(first).size(), 30u * 3 + 2);  // empty folder line
    EXPECT_EQ(ParseSaveEditorSettings(SaveEditorSettingsBytes(first)), first);
}

TEST(SaveEditorSettings, OtherLayoutsAreNotApplied) {
    EXPECT_EQ(ParseSaveEditorSettings(""), std::nullopt);
    EXPECT_EQ(ParseSaveEditorSettings("1\r\n1\r\n1\r\n0\r\n"), std::nullopt);  // the launcher's
    std::string thirty;
    for (int k = 0; k < 29; ++k) {
        thirty += "1\r\n";
    }
    // 29 ended lines and one without an end split into 30 pieces, one too few.
    EXPECT_EQ(ParseSaveEditorSettings(thirty + "1"), std::nullopt);
    // 30 lines and a final CR LF split into 31 pieces: applied, line 31 empty (off).
    const auto applied = ParseSaveEditorSettings(thirty + "1\r\n");
    ASSERT_TRUE(applied);
    EXPECT_FALSE(applied->highlightGridColumn);
    EXPECT_TRUE(applied->homeAfterSceneChange);
}

TEST(SaveEditorSettings, FlagsTakeTheLeadingNumber) {
    std::string text = "1 \r\n01\r\n2\r\n1x\r\n";
    // Adds 27 empty lines to the four above to reach 31. The empty piece after the last CR LF must
    // not count as a recorded row.
    for (int k = 5; k <= 31; ++k) {
        text += "\r\n";
    }
    const auto parsed = ParseSaveEditorSettings(text);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->playPromptSounds);
    EXPECT_TRUE(parsed->watchGameHotkeys);
    EXPECT_FALSE(parsed->showPromptWindows);
    EXPECT_TRUE(parsed->traditional);
    EXPECT_TRUE(parsed->recordedRows.empty());
}

TEST(SaveEditorSettings, OnlyRowsOfSevenFieldsNamePositions) {
    const std::vector<std::string> rows = {"a|b|c|d|e|f|g|", "a|b|c|d|e|f|", "a|b|c|d|e|f|g", ""};
    // A closing bar ends the last field and opens no new one, so rows[1] has six fields although a
    // plain split gives seven pieces.
    EXPECT_EQ(RecordedSceneRows(rows), (std::vector<std::string>{rows[0], rows[2]}));
}

TEST(SaveEditorSettings, RecordedTextSplitsAtEitherLineEnd) {
    EXPECT_EQ(SplitRecordedText("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    // Only the end of the text drops an empty piece; a blank line in the middle is kept.
    EXPECT_EQ(SplitRecordedText("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitRecordedText("").empty());
}

}  // namespace
}  // namespace tw
