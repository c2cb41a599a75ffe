// `ashgrove apply` cut off while it writes a large save: killed (SIGKILL) at many points of the
// write (and of the backup's write), and on a small disk that fills up. Afterwards the save is
// byte for byte the old file or the new one, no temporary file is left in its folder, and a
// backup is there whole or not at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.hpp"
#include "tests/cli/ashgrove_cli.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLargeSave = 8 * 1024 * 1024;

const std::string& LargeSave() {
    static const std::string bytes = [] {
        SectionsSaveOptions options;
        options.fillTo = kLargeSave;
        return BuildSectionsSave(options);
    }();
    return bytes;
}

// The folder's file names apart from the save and the edits.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "save01.sav" && name != "edits.json") {
            names.push_back(name);
        }
    }
    return names;
}

class InterruptedWriteTest : public ::testing::Test {
  protected:
    void UseFolder(const fs::path& where) {
        folder = where;
        save = folder / "save01.sav";
        edits = folder / "edits.json";
        WriteTestFile(save, LargeSave());
        WriteTestFile(edits, R"({"progress":{"money":7}})");
    }
    fs::path folder;
    fs::path save;
    fs::path edits;
};

pid_t StartApply(const fs::path& save, const fs::path& edits, bool backup) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(TW_ASHGROVE_PATH, "ashgrove", "apply", save.c_str(), edits.c_str(),
                backup ? static_cast<const char*>(nullptr) : "--no-backup",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Whether the process has a file of the folder open other than the save (the new file it
// writes, named or not yet named).
bool WritesInFolder(pid_t pid, const fs::path& folder, const fs::path& save) {
    std::error_code error;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (fs::directory_iterator it(fds, error), end; !error && it != end; it.increment(error)) {
        std::error_code linkError;
        const std::string target = fs::read_symlink(it->path(), linkError).string();
        if (!linkError && target.starts_with(folder.string() + "/") && target != save.string() &&
            target.find("edits.json") == std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// Waits until the process writes its new file; false when it ended first.
bool AwaitWrite(pid_t pid, const fs::path& folder, const fs::path& save) {
    while (!WritesInFolder(pid, folder, save)) {
        if (Exited(pid)) {
            return false;
        }
    }
    return true;
}

TEST_F(InterruptedWriteTest, AKillAtAnyPointOfTheWriteLeavesTheOldOrTheNewFileAndNothingElse) {
    const fs::path where = fs::path(testing::TempDir()) / "ashgrove_interrupted_kill";
    fs::remove_all(where);
    fs::create_directories(where);
    UseFolder(where);

    // One run to its end: the new bytes, and how long the write takes.
    const pid_t first = StartApply(save, edits, false);
    ASSERT_TRUE(AwaitWrite(first, folder, save));
    const Clock::time_point writeStart = Clock::now();
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const auto writeTime = Clock::now() - writeStart;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string written = Bytes(save);
    ASSERT_NE(written, LargeSave());

    constexpr int kKills = 16;
    int caught = 0;
    int whole = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Every other run makes a backup first, so kills land in its write too.
        const bool backup = kill % 2 == 1;
        WriteTestFile(save, LargeSave());
        const pid_t pid = StartApply(save, edits, backup);
        if (AwaitWrite(pid, folder, save)) {
            ++caught;
            std::this_thread::sleep_for(writeTime * (backup ? 2 : 1) * kill / kKills);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        const std::string now = Bytes(save);
        EXPECT_TRUE(now == LargeSave() || now == written) << "kill " << kill;
        whole += now == written ? 1 : 0;
        for (const std::string& name : Leftovers(folder)) {
            // A backup, whole; anything else is left over from the write.
            const bool isBackup = name.starts_with("save01.sav") && !name.ends_with(".partial");
            EXPECT_TRUE(backup && isBackup) << "kill " << kill << " left " << name;
            EXPECT_TRUE(Bytes(folder / name) == LargeSave()) << "kill " << kill << ": " << name;
            fs::remove(folder / name);
        }
    }
    // Most kills landed while the new file was being written.
    EXPECT_GE(caught, kKills / 2);
    RecordProperty("kills_during_write", caught);
    RecordProperty("kills_after_rename", whole);
    fs::remove_all(folder);
}

// A tmpfs just large enough for the save and part of a second copy: the write runs out of
// space part of the way through.
class FullDiskTest : public InterruptedWriteTest {
  protected:
    void SetUp() override {
        mountPoint = fs::path(testing::TempDir()) / "ashgrove_full_disk";
        fs::create_directories(mountPoint);
        const std::string options =
            "size=" + std::to_string(kLargeSave + kLargeSave / 2) + ",mode=0700";
        if (::mount("tw-full-disk", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "): the test needs root or CAP_SYS_ADMIN";
        }
        mounted = true;
        UseFolder(mountPoint);
    }
    void TearDown() override {
        if (mounted) {
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        }
    }
    fs::path mountPoint;
    bool mounted = false;
};

TEST_F(FullDiskTest, AWriteThatRunsOutOfSpaceKeepsTheOldFileAndLeavesNothing) {
    struct Case {
        const char* name;
        const char* options;
    };
    for (const Case& c : {Case{"without backup", " --no-backup"}, Case{"with backup", ""}}) {
        const ToolRun run = Ashgrove("apply " + Quoted(save) + " " + Quoted(edits) + c.options);
        EXPECT_EQ(run.exitCode, 3) << c.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("nothing is written"), std::string::npos)
            << c.name << ": " << run.errors;
        EXPECT_TRUE(Bytes(save) == LargeSave()) << c.name;
        EXPECT_EQ(Leftovers(folder), std::vector<std::string>()) << c.name;
    }
}

}  // namespace
}  // namespace tw::test
