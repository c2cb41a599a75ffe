/*
 * Exercises whole-file reads, atomic and exclusive writes, and the choice of a settings folder
 * against the real file system. Each test works in its own folder below the system's temporary
 * one, made before the test and deleted after it. The write tests count directory entries at the
 * end, because a leftover temporary file would show up only there. Checks that need FIFOs, links
 * or POSIX modes are left out on Windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "common/file_io.hpp"
#include "common/settings_location.hpp"

namespace tw {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name keeps tests that run at the same time out of each other's folder. SetUp
        // also deletes a folder of the same name first, since an aborted run would leave its files
        // behind and upset the entry counts.
        root =
            std::filesystem::temp_directory_path() /
            ("tallowin-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        // Deleting entries needs write permission on the folder that holds them, so root is opened
        // up before remove_all. The call is not recursive and leaves the modes of subfolders as
        // they are.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    const auto file = root / u8"古剑奇谭.ini";
    // The length of 8 takes in the NUL and the "x", so the write and the read must both go by size
    // and must not translate CR LF.
    EXPECT_EQ(WriteFileAtomically(file, std::string("1\r\n1\r\n\0x", 8)).error(), "");
    EXPECT_EQ(ReadWholeFile(file).value_or(""), std::string("1\r\n1\r\n\0x", 8));
    EXPECT_EQ(WriteFileAtomically(file, "0\r\n").error(), "");
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "0\r\n");
    // One entry means only the target is left: the second write replaced it and its temporary file
    // is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
}

TEST_F(FilesTest, FailuresAreReported) {
    EXPECT_FALSE(ReadWholeFile(root / "missing"));
    EXPECT_FALSE(ReadWholeFile(root));  // a folder
    EXPECT_NE(WriteFileAtomically(root / "no-such-folder" / "file", "x").error(), "");
}

TEST_F(FilesTest, ReadsOnlyRegularFilesWithinTheLimit) {
    const auto file = root / "file";
    ASSERT_TRUE(WriteFileAtomically(file, "12345"));
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4.
    EXPECT_EQ(ReadWholeFile(file, 5).value_or(""), "12345");
    EXPECT_NE(ReadWholeFile(file, 4).error().find("larger than 4 bytes"), std::string::npos);
    // This device never reaches an end, so it must be refused by its kind; reading until the end
    // would not return.
    EXPECT_NE(ReadWholeFile("/dev/zero").error().find("not a regular file"), std::string::npos);
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer opens it, so a plain open followed
    // by a type check would hang here.
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(root / "fifo"));  // returns at once, with no writer
#endif
}

#ifndef _WIN32
TEST_F(FilesTest, AtomicWriteKeepsModeFollowsLinksAndRefusesOtherKinds) {
    namespace fs = std::filesystem;
    const auto file = root / "target";
    ASSERT_TRUE(WriteFileAtomically(file, "1"));
    // Mode 0640 is set after the first write, so the next write has to carry it over; a freshly
    // made replacement file would otherwise bring its own mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link target is relative and resolves against the link's folder, not the current
    // directory.
    fs::create_symlink("target", root / "link");
    ASSERT_TRUE(WriteFileAtomically(root / "link", "2"));
    // Renaming a new file over the link's own path would turn the link into a regular file and
    // leave "target" at "1".
    EXPECT_TRUE(fs::is_symlink(root / "link"));
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "2");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    EXPECT_NE(WriteFileAtomically(root / "fifo", "x").error().find("not a regular file"),
              std::string::npos);
    EXPECT_TRUE(fs::is_fifo(root / "fifo"));

    // Replacing a file by rename needs write permission on the folder only, so the file's
    // read-only mode has to be checked separately.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_NE(WriteFileAtomically(file, "3").error().find("read-only"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "2");

    // New files are created exclusively: an existing name is never replaced.
    EXPECT_FALSE(WriteNewFile(file, "4"));
    EXPECT_TRUE(WriteNewFile(root / "new", "4"));
    // The four entries are target, link, fifo and new.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 4);  // no temporary left
}
#endif

TEST_F(FilesTest, SettingsFolderIsTheProgramFolderWhenWritable) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    std::filesystem::create_directories(program);
    EXPECT_EQ(ChooseSettingsFolder(program, config), program);
    // The fallback folder must not be created as a side effect when the program folder is usable.
    EXPECT_FALSE(std::filesystem::exists(config));
    // No probe file is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(program));
}

TEST_F(FilesTest, SettingsFolderFallsBackWhenTheProgramFolderIsMissing) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    EXPECT_EQ(ChooseSettingsFolder(program, config), config);  // missing program folder
    // Neither "config" nor "tallowin" existed, so the choice also creates the fallback folder with
    // its parent.
    EXPECT_TRUE(std::filesystem::is_directory(config));
}

TEST_F(FilesTest, SettingsFolderFallsBackWhenTheProgramFolderIsReadOnly) {
    const auto program = root / "program";
    const auto config = root / "config" / "tallowin";
    std::filesystem::create_directories(program);
    std::filesystem::permissions(
        program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user such as root can write despite the mode bits, so the fallback would not
    // happen and the test has nothing to check.
    if (FolderIsWritable(program)) {
        GTEST_SKIP() << "running with privileges that ignore folder permissions";
    }
    EXPECT_EQ(ChooseSettingsFolder(program, config), config);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tw
