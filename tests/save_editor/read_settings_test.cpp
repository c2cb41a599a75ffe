// The section settings: their dependencies and their lines in the settings file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/read_settings.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

// Checks how section settings change, what a change does to an open save, and how the settings are
// read back from disk. SetSectionSetting and SetAllSectionSettings edit the flags in memory, where
// switching one on may switch on others; the parser applies no such rule. SettingsFile joins test
// lines into the text that ParseReadSettings takes directly and that LoadReadSettings finds in a
// folder.
TEST(ReadSettings, ProgressPullsInPartyAndPartyPullsInInventory) {
    ReadSettings settings;
    SetSectionSetting(settings, SectionSetting::Progress, true);
    EXPECT_TRUE(settings.On(SectionSetting::Party));
    EXPECT_TRUE(settings.On(SectionSetting::Inventory));
    SetSectionSetting(settings, SectionSetting::Party, false);
    EXPECT_FALSE(settings.On(SectionSetting::Party));
    EXPECT_TRUE(settings.On(SectionSetting::Progress));  // turning off pulls nothing

    // A fresh object starts with every section off, so a count of 1 shows that Pets pulls in
    // nothing else.
    ReadSettings other;
    SetSectionSetting(other, SectionSetting::Pets, true);
    EXPECT_EQ(std::count(other.sections.begin(), other.sections.end(), true), 1);

    SetAllSectionSettings(other, true);
    EXPECT_EQ(std::count(other.sections.begin(), other.sections.end(), true), 12);
    EXPECT_FALSE(other.refreshAfterResize);
    SetAllSectionSettings(other, false);
    EXPECT_EQ(std::count(other.sections.begin(), other.sections.end(), true), 0);
    EXPECT_EQ(ReadAllCaption(true), "全部读取");
    EXPECT_EQ(ReadAllCaption(false), "全部不读");
}

TEST(ReadSettings, ChangesAfterALoadDisableTheSaveCommand) {
    OpenSave save;
    save.canSave = true;
    SectionSettingsChanged(save, false);
    EXPECT_TRUE(save.canSave);  // nothing loaded yet
    SectionSettingsChanged(save, true);
    EXPECT_FALSE(save.canSave);  // the read-all command always does
    // The call before this cleared canSave, so it is set again to let the last check test the
    // loaded flag alone.
    save.canSave = true;
    save.loaded = true;
    SectionSettingsChanged(save, false);
    EXPECT_FALSE(save.canSave);
}

// The last line gets its CR LF too, so the text ends in a line end.
std::string SettingsFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(ReadSettings, ParsesLinesSixToEighteenOfTheSaveEditorLayout) {
    std::vector<std::string> lines(31, "0");
    lines[4] = "C:\\saves";
    lines[5] = "1";      // progress
    lines[7] = "1.9";    // party: leading number 1
    lines[9] = " 1abc";  // letters
    lines[12] = "2";     // pets: not 1
    lines[16] = "01";    // plot display
    lines[17] = "1";     // refresh after resize
    const std::optional<ReadSettings> parsed = ParseReadSettings(SettingsFile(lines));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->On(SectionSetting::Progress));
    EXPECT_FALSE(parsed->On(SectionSetting::Inventory));  // the file is taken as it is
    EXPECT_TRUE(parsed->On(SectionSetting::Party));
    EXPECT_TRUE(parsed->On(SectionSetting::Letters));
    EXPECT_FALSE(parsed->On(SectionSetting::Pets));
    EXPECT_TRUE(parsed->On(SectionSetting::PlotDisplay));
    EXPECT_TRUE(parsed->refreshAfterResize);

    // The launcher's four lines, or any file of 30 lines or fewer, are not this layout.
    EXPECT_FALSE(ParseReadSettings("1\r\n1\r\n1\r\n0\r\n"));
    // 29 ended lines split into at most 30 pieces, counting the empty one after the last CR LF.
    EXPECT_FALSE(ParseReadSettings(SettingsFile(std::vector<std::string>(29, "1"))));
}

TEST(ReadSettings, LoadsFromTheSettingsFolder) {
    const std::filesystem::path folder = testing::TempDir() + "/read_settings_test";
    std::filesystem::create_directories(folder);
    ReadSettings fallback;
    fallback.refreshAfterResize = true;
    // The fallback differs from a default object in refreshAfterResize, so returning plain
    // defaults would fail here.
    EXPECT_EQ(LoadReadSettings(folder / "nowhere", fallback), fallback);

    std::vector<std::string> lines(31, "1");
    test::WriteTestFile(folder / std::filesystem::path(u8"古剑奇谭.ini"), SettingsFile(lines));
    const ReadSettings loaded = LoadReadSettings(folder, fallback);
    // The fallback has no section on, so all twelve must come from the file.
    EXPECT_EQ(std::count(loaded.sections.begin(), loaded.sections.end(), true), 12);
}

}  // namespace
}  // namespace tw
