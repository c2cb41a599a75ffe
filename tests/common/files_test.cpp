#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/file_io.hpp"
#include "common/settings_location.hpp"

namespace tw {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() /
            ("tallowin-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        std::filesystem::permissions(root, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    const auto file = root / u8"古剑奇谭.ini";
    EXPECT_EQ(WriteFileAtomically(file, std::string("1\r\n1\r\n\0x", 8)), "");
    EXPECT_EQ(ReadWholeFile(file), std::string("1\r\n1\r\n\0x", 8));
    EXPECT_EQ(WriteFileAtomically(file, "0\r\n"), "");
    EXPECT_EQ(ReadWholeFile(file), "0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
}

TEST_F(FilesTest, FailuresAreReported) {
    EXPECT_FALSE(ReadWholeFile(root / "missing"));
    EXPECT_FALSE(ReadWholeFile(root));  // a folder
    EXPECT_NE(WriteFileAtomically(root / "no-such-folder" / "file", "x"), "");
}

TEST_F(FilesTest, SettingsFolderIsTheProgramFolderWhenWritable) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    std::filesystem::create_directories(program);
    EXPECT_EQ(ChooseSettingsFolder(program, config), program);
    EXPECT_FALSE(std::filesystem::exists(config));
    // No probe file is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(program));
}

TEST_F(FilesTest, SettingsFolderFallsBackWhenTheProgramFolderIsMissing) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    EXPECT_EQ(ChooseSettingsFolder(program, config), config);  // missing program folder
    EXPECT_TRUE(std::filesystem::is_directory(config));
}

TEST_F(FilesTest, SettingsFolderFallsBackWhenTheProgramFolderIsReadOnly) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    std::filesystem::create_directories(program);
    std::filesystem::permissions(
        program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (FolderIsWritable(program)) {
        GTEST_SKIP() << "running with privileges that ignore folder permissions";
    }
    EXPECT_EQ(ChooseSettingsFolder(program, config), config);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tw
