/*
 * Checks the launcher's settings text in both directions. Parsing takes the first four CR LF lines
 * as sounds, hotkeys, prompt windows and auto-run, in that order. Writing replaces those four
 * lines and carries the rest over when the current text has the save editor's longer layout.
 */
#include "launcher/core/launcher_settings.hpp"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LauncherSettingsTest, ReadsFlagsFromFourLines) {
    const auto settings = ParseLauncherSettings("1\r\n0\r\n1\r\n1\r\n");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->playPromptSounds);
    EXPECT_FALSE(settings->watchGameHotkeys);
    EXPECT_TRUE(settings->showPromptWindows);
    EXPECT_TRUE(settings->autoRun);
}

TEST(LauncherSettingsTest, FewerThanFourLinesAreIgnored) {
    EXPECT_FALSE(ParseLauncherSettings("1\r\n0\r\n1"));
    EXPECT_FALSE(ParseLauncherSettings(""));
    // Lines end only at CR LF: bare LF does not split.
    EXPECT_FALSE(ParseLauncherSettings("0\n0\n0\n0\n"));
    // Four pieces without a final CR LF still count.
    EXPECT_TRUE(ParseLauncherSettings("0\r\n0\r\n0\r\n1"));
}

TEST(LauncherSettingsTest, OnlyAnExactOneTicks) {
    // A trailing space, a leading zero, a word and another digit each read as false; none of them
    // makes the parser reject the text.
    const auto settings = ParseLauncherSettings("1 \r\n01\r\ntrue\r\n2\r\n");
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, (LauncherSettings{false, false, false, false}));
}

TEST(LauncherSettingsTest, SaveEditorLayoutTraditionalFlagReadsAsAutoRun) {
    std::string saveEditorLayout = "1\r\n1\r\n0\r\n1\r\nC:\\saves\r\n";
    for (int line = 6; line <= 31; ++line) {
        saveEditorLayout += "1\r\n";
    }
    const auto settings = ParseLauncherSettings(saveEditorLayout);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->autoRun);
    EXPECT_FALSE(settings->showPromptWindows);
}

TEST(LauncherSettingsTest, WritesTwelveBytes) {
    // One digit plus CR LF is 3 bytes, times 4 lines.
    EXPECT_EQ(LauncherSettingsBytes(LauncherSettings{}, ""), "1\r\n1\r\n1\r\n0\r\n");
    EXPECT_EQ(LauncherSettingsBytes({false, true, false, true}, "1\r\n1\r\n1\r\n0\r\n"),
              "0\r\n1\r\n0\r\n1\r\n");
    // A short or foreign file is simply replaced.
    EXPECT_EQ(LauncherSettingsBytes({}, "garbage\r\nmore\r\n1\r\n1\r\n1\r\n1\r\n"),
              "1\r\n1\r\n1\r\n0\r\n");
}

TEST(LauncherSettingsTest, KeepsTheSaveEditorsLinesAndRecordedRows) {
    std::string tail = "D:\\存档\r\n";
    for (int line = 6; line <= 31; ++line) {
        tail += line % 2 ? "1\r\n" : "0\r\n";
    }
    tail += "场景|1|2|3|4|5|6\r\n";
    const std::string current = "0\r\n0\r\n0\r\n1\r\n" + tail;
    EXPECT_EQ(LauncherSettingsBytes({true, true, true, false}, current),
              "1\r\n1\r\n1\r\n0\r\n" + tail);
}

}  // namespace
}  // namespace tw
