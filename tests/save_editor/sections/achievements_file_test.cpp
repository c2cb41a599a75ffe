// The achievement file userdata.SAV: its reader and writer, alone and through the core read
// and write of the open save.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Checks the achievement file's section: entries and score are read from bytes, changed through
// list items, buttons and text boxes, and written back over the same bytes. Each entry shows as
// two list items, its opened state at index 2k and its read state at 2k + 1. The sample rows give
// key, opened byte, new byte and count. Most tests use the section alone; the last goes through
// the shared read and write on a real file.
const std::vector<TestAchievement> kThree{
    {"EffortLib_101", 1, 0, 5}, {"EffortLib_102", 0, 2, 6}, {"TestLib_1", 0, 1, 7}};

// Holds a file's bytes and a section that has read them. Written starts from those bytes each time
// and does not store its result in them, so a test reads the result back by building a second
// object from it.
struct AchievementsOnFile {
    explicit AchievementsOnFile(std::string fileBytes,
                                DisplayScript script = DisplayScript::Simplified)
        : bytes(std::move(fileBytes)), section(BuiltInCatalogs(), script) {
        save.file = SaveBytes(bytes);
        section.Read(save);
        // The section must keep what it needs by itself, because the bytes it read are gone after
        // this.
        save.file = SaveBytes();
    }
    std::string Written() {
        // WriteInPlace patches the bytes it finds in save.file, so the file as read has to be put
        // back first.
        save.file = SaveBytes(bytes);
        section.WriteInPlace(save);
        return save.file.Bytes();
    }
    std::string bytes;
    AchievementsFileSection section;
    OpenSave save;
};

TEST(AchievementsFile, ReadsEntriesAndTheScore) {
    AchievementsOnFile a(BuildAchievementFile(kThree, 321));
    EXPECT_TRUE(a.save.isAchievementFile);
    ASSERT_EQ(a.section.Entries().size(), 3u);
    EXPECT_EQ(ToUtf8(a.section.ItemText(0)), "开启【故事】忆梦【5】");
    // Item 3 is 2 * 1 + 1, the read state of the second entry, whose count is 6.
    EXPECT_EQ(ToUtf8(a.section.ItemText(3)), "阅读【故事】朝露【6】");
    EXPECT_EQ(ToUtf8(a.section.ItemText(4)), "开启未知成就【7】");
    EXPECT_TRUE(a.section.Entries()[0].opened);
    EXPECT_TRUE(a.section.Entries()[0].read);
    EXPECT_FALSE(a.section.Entries()[1].read);  // new byte 2
    EXPECT_FALSE(a.section.Entries()[2].read);
    ASSERT_TRUE(a.section.ScorePos());
    EXPECT_EQ(a.section.ScoreText(), "321");
    // Unedited, only the new byte of 2 changes: it is written back as 1.
    std::string expected = a.bytes;
    // The new byte lies 5 bytes after the entry's start. The other two entries hold 0 and 1, which
    // are written back unchanged.
    expected[static_cast<std::size_t>(a.section.Entries()[1].pos + 5)] = 1;
    EXPECT_EQ(a.Written(), expected);
}

TEST(AchievementsFile, ButtonsCountsAndScoreAreWritten) {
    AchievementsOnFile a(BuildAchievementFile(kThree, 321));
    a.section.UnreadAll(a.save);
    a.section.OpenAll(a.save);
    // This only fills the count box; SetSelectedCount then copies the value to the entry behind
    // the chosen item.
    a.section.SetCountText("7");
    EXPECT_FALSE(a.section.SetSelectedCount(a.save, -1));  // nothing selected
    ASSERT_TRUE(a.section.SetSelectedCount(a.save, 5));    // the read item of entry 3
    // Both items of an entry share one count, so setting it through item 5 changes the text of
    // item 4 as well.
    EXPECT_EQ(ToUtf8(a.section.ItemText(4)), "开启五湖杂录3(7)");
    EXPECT_EQ(ToUtf8(a.section.ItemText(5)), "阅读五湖杂录3(7)");
    a.section.SetScoreText("999");
    AchievementsOnFile again(a.Written());
    EXPECT_EQ(again.section.ScoreText(), "999");
    const std::vector<AchievementEntry>& entries = again.section.Entries();
    EXPECT_EQ(entries[0].count, 5);
    EXPECT_EQ(entries[2].count, 7);
    for (const AchievementEntry& entry : entries) {
        EXPECT_TRUE(entry.opened);
        EXPECT_FALSE(entry.read);
    }
    // An unread entry is stored with a new byte of 1, and a read one with 0.
    EXPECT_EQ(SaveBytes(again.bytes).ReadU8(entries[2].pos + 5), 1);
}

TEST(AchievementsFile, TheUniformCountWinsAndRelabelsNothing) {
    AchievementsOnFile a(BuildAchievementFile(kThree));
    // With the uniform count on, the box's value goes to all entries at writing time, so setting a
    // single entry is refused and the labels keep their old counts.
    a.section.SetUniformCount(true);
    a.section.SetCountText("99");
    EXPECT_FALSE(a.section.SetSelectedCount(a.save, 0));
    EXPECT_EQ(ToUtf8(a.section.ItemText(0)), "开启【故事】忆梦【5】");
    AchievementsOnFile again(a.Written());
    for (const AchievementEntry& entry : again.section.Entries()) {
        EXPECT_EQ(entry.count, 99);
    }
}

TEST(AchievementsFile, EmptyFilesAndFilesWithoutScoreWriteNothingThatIsNotThere) {
    AchievementsOnFile empty(BuildAchievementFile({}, 50));
    EXPECT_TRUE(empty.section.Entries().empty());
    empty.section.SetScoreText("1");
    EXPECT_EQ(empty.Written(), empty.bytes);  // not even the score

    // A file read after one with a score, without "51LC" itself: no score is written.
    AchievementsOnFile a(BuildAchievementFile(kThree, 50));
    const std::string noScore = BuildAchievementFile(kThree, std::nullopt);
    a.save.file = SaveBytes(noScore);
    // The second read must forget the score position of the first file, or the write would put 50
    // into bytes that are no score.
    a.section.Read(a.save);
    EXPECT_FALSE(a.section.ScorePos());
    EXPECT_EQ(a.section.ScoreText(), "50");  // the box keeps its text
    // Written starts from this field, so it has to match the file the section read last.
    a.bytes = noScore;
    std::string expected = noScore;
    expected[static_cast<std::size_t>(a.section.Entries()[1].pos + 5)] = 1;
    EXPECT_EQ(a.Written(), expected);

    // A count beyond the records ends at the file's end.
    std::string corrupt = BuildAchievementFile(kThree, 50);
    // Offset 8 holds the number of entries as a 32-bit value, replaced here by the largest
    // positive one.
    corrupt.replace(8, 4, I32Bytes(0x7FFFFFFF));
    AchievementsOnFile big(corrupt);
    // Three records really exist. The limit of 4 leaves room for one more made from the bytes
    // behind them.
    EXPECT_LE(big.section.Entries().size(), 4u);
}

TEST(AchievementsFile, TheCoreReadAndWriteRunTheReaderAndWriter) {
    const fs::path folder = fs::path(testing::TempDir()) / "achievements_file_driver";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "userdata.SAV";
    const std::string bytes = BuildAchievementFile(kThree, 321);
    WriteTestFile(path, bytes);

    OpenSave save;
    const InstalledSections installed =
        InstallSections(save, BuiltInCatalogs(), DisplayScript::Simplified);
    SetChosenPath(save, path);
    ReadAchievementSections(save, bytes, DisplayScript::Simplified);
    save.file = SaveBytes();
    EXPECT_TRUE(save.isAchievementFile);
    ASSERT_EQ(installed.achievements->Entries().size(), 3u);
    // Item 1 is 2 * 0 + 1, so clearing its tick marks the first entry as unread.
    installed.achievements->SetTicked(save, 1, false);  // the read item of entry 1
    installed.achievements->SetScoreText("1000");
    // No section is switched on in these settings, yet the achievements are still written: they do
    // not depend on the section flags.
    const Result<bool> written = WriteSave(save, ReadSettings{});
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(*written);
    AchievementsOnFile again(ReadWholeFile(path).value_or(""));
    EXPECT_FALSE(again.section.Entries()[0].read);
    EXPECT_EQ(again.section.ScoreText(), "1000");
    // Flags, counts and score have fixed widths, so the edits overwrite bytes without moving any.
    EXPECT_EQ(again.bytes.size(), bytes.size());
}

}  // namespace
}  // namespace tw::test
