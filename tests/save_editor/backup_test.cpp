// The dated backup copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.hpp"
#include "save_editor/core/backup.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

// Checks how the backup suffix is formed from a calendar time and what MakeBackup does with real
// files in the test's temporary folder. The helper here turns ordinary calendar numbers into the
// std::tm that both groups of tests pass in, so March 2021 becomes tm_mon 2 and tm_year 121. The
// file tests read the copies back to see which contents each one holds.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

struct SuffixCase {
    std::tm time;
    const char* suffix;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its suffix.
void PrintTo(const SuffixCase& c, std::ostream* out) {
    *out << c.suffix;
}

class BackupName : public testing::TestWithParam<SuffixCase> {};

TEST_P(BackupName, DropsTrailingZeroTimeParts) {
    EXPECT_EQ(BackupSuffix(GetParam().time), GetParam().suffix);
}

// Parts fall away from the right until one is not zero: 9:07:00 loses its seconds and 9:00:00 its
// minutes too, but 0:07:00 keeps the zero hour and 0:00:01 keeps everything.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupName,
    testing::Values(SuffixCase{At(2021, 3, 5, 9, 7, 45), "2021年3月5日2021年3月5日9时7分45秒"},
                    SuffixCase{At(2021, 12, 31, 0, 0, 1), "2021年12月31日2021年12月31日0时0分1秒"},
                    SuffixCase{At(2021, 3, 5, 9, 7, 0), "2021年3月5日2021年3月5日9时7分"},
                    SuffixCase{At(2021, 3, 5, 0, 7, 0), "2021年3月5日2021年3月5日0时7分"},
                    SuffixCase{At(2021, 3, 5, 9, 0, 0), "2021年3月5日2021年3月5日9时"},
                    SuffixCase{At(2021, 3, 5, 0, 0, 0), "2021年3月5日2021年3月5日"}));

TEST(MakeBackup, CopiesBesideTheSaveAndNeverReplacesAnEarlierCopy) {
    const std::filesystem::path folder = testing::TempDir() + "/backup_test";
    // A copy left by an earlier run would already hold the plain name, so the first backup would
    // get a numbered one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path save = folder / "save01.sav";
    const std::tm time = At(2021, 3, 5, 9, 7, 45);
    test::WriteTestFile(save, "first");
    const Result<std::filesystem::path> first = MakeBackup(save, time);
    test::WriteTestFile(save, "second");
    const Result<std::filesystem::path> second = MakeBackup(save, time);  // the same second
    ASSERT_TRUE(first && second) << first.error() << second.error();

    const std::filesystem::path copy =
        folder / std::filesystem::path(u8"save01.sav2021年3月5日2021年3月5日9时7分45秒");
    EXPECT_EQ(BackupPath(save, time), copy);
    EXPECT_EQ(*first, copy);
    // Read after the second call, so this also shows that the taken name was left alone.
    EXPECT_EQ(ReadWholeFile(copy).value_or(""), "first");
    EXPECT_EQ(second->filename(), std::filesystem::path(copy.filename().u8string() + u8" (2)"));
    EXPECT_EQ(ReadWholeFile(*second).value_or(""), "second");
    EXPECT_FALSE(MakeBackup(folder / "missing.sav", time));
}

#ifndef _WIN32
// Symbolic links: the Windows C++ runtime (mingw's libstdc++) cannot create them.
TEST(MakeBackup, GoesBesideTheTargetOfALink) {
    const std::filesystem::path root = testing::TempDir() + "/backup_link_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "real");
    std::filesystem::create_directories(root / "links");
    test::WriteTestFile(root / "real" / "save01.sav", "bytes");
    // The relative target is resolved from the links folder, not from the working directory.
    std::filesystem::create_symlink("../real/save01.sav", root / "links" / "save01.sav");
    const Result<std::filesystem::path> backup =
        MakeBackup(root / "links" / "save01.sav", At(2021, 3, 5, 9, 7, 45));
    ASSERT_TRUE(backup) << backup.error();
    // Compares the folders themselves, so a different spelling of the same path still matches.
    EXPECT_TRUE(std::filesystem::equivalent(backup->parent_path(), root / "real"));
    EXPECT_EQ(ReadWholeFile(*backup).value_or(""), "bytes");
}
#endif

}  // namespace
}  // namespace tw
