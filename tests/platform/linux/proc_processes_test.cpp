// Listing processes from a /proc tree: a made-up one for the awkward cases, and the real one.

#include "platform/linux/proc_processes.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "lookup/game_lookup.hpp"
#include "platform/system_platform.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test its own temporary folder laid out like /proc and removes it afterwards. If the
// folder can't be made, root stays empty; the tests check that first, because relative paths would
// then land in the working directory.
class FakeProcTest : public ::testing::Test {
  protected:
    FakeProcTest() {
        std::string pattern = (fs::temp_directory_path() / "tw-proc-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside pattern itself, so pattern holds the real folder name
        // only after the call succeeds.
        root = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~FakeProcTest() override {
        if (!root.empty()) {
            fs::remove_all(root);
        }
    }

    // The path must be relative: joining an absolute one would drop root and write outside the
    // temporary folder.
    void AddFile(const fs::path& relative, const std::string& content) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << content;
    }
    // Without a cmdline argument the file still exists but is empty, so the name can come only
    // from stat.
    void AddProcess(std::uint32_t processId, const std::string& stat,
                    const std::string& cmdline = "") {
        AddFile(fs::path(std::to_string(processId)) / "stat", stat);
        AddFile(fs::path(std::to_string(processId)) / "cmdline", cmdline);
    }

    fs::path root;
};

TEST_F(FakeProcTest, ListsLiveProcessesInAscendingIdOrder) {
    ASSERT_FALSE(root.empty());
    // State Z marks a process that has ended but is still in the table, so it must not be listed.
    AddProcess(100, "100 (defunct) Z 10 100 0");
    // Ids 9 and 10 catch sorting by folder name, which would put "10" before "9". The s suffix
    // keeps the NUL that ends each argument.
    AddProcess(10, "10 (GuJian2.exe) S 1 10 0", "C:\\Games\\GuJian2\\Bin\\GuJian2.exe\0"s);
    AddProcess(9, "9 (ExampleLauncher) S 1 9 0", "C:\\Tools\\ExampleLauncher.exe\0"s);
    AddProcess(1, "1 (systemd) S 0 1 1", "/sbin/init\0splash\0"s);
    AddFile("self/stat", "1 (systemd) S 0 1 1");  // not a process folder
    AddFile("uptime", "1.00 2.00");
    fs::create_directories(root / "55");  // ended while the list was taken: no stat

    // ExampleLauncher fills all 15 bytes the kernel keeps, so argv[0] completes it to
    // ExampleLauncher.exe. The name systemd is shorter and stays, although its argv[0] says init.
    const std::vector<ProcessInfo> expected = {
        {0, 1, "systemd"},
        {1, 9, "ExampleLauncher.exe"},
        {1, 10, "GuJian2.exe"},
    };
    EXPECT_EQ(ListProcProcesses(root), expected);
}

TEST_F(FakeProcTest, NamesAreConvertedToGbk) {
    ASSERT_FALSE(root.empty());
    AddProcess(20, "20 (古剑.exe) S 1 20");

    // The stat text holds the name in UTF-8, three bytes for each Chinese character; the result
    // has two.
    const std::vector<ProcessInfo> expected = {{1, 20, "\xB9\xC5\xBD\xA3.exe"}};
    EXPECT_EQ(ListProcProcesses(root), expected);
}

TEST_F(FakeProcTest, ExecutablePathIsTheExeLinkOrEmpty) {
    ASSERT_FALSE(root.empty());
    AddProcess(77, "77 (GuJian2.exe) S 1 77");
    // The target need not exist: the expected path is the text of the link itself.
    fs::create_symlink("/opt/games/GuJian2/Bin/GuJian2.exe", root / "77" / "exe");

    EXPECT_EQ(ProcExecutablePath(77, root), "/opt/games/GuJian2/Bin/GuJian2.exe");
    EXPECT_EQ(ProcExecutablePath(78, root), "");
}

TEST(ProcProcessesTest, MissingProcFolderGivesNoProcesses) {
    EXPECT_TRUE(ListProcProcesses("/nonexistent/proc").empty());
}

// Runs against the real /proc, so it depends on the test binary being named linux_platform_test.
TEST(RealProcTest, ListsThisTestWithItsFullNameAndParent) {
    const std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
    const std::uint32_t self = CurrentProcessId();
    ASSERT_EQ(self, static_cast<std::uint32_t>(getpid()));

    const std::vector<ProcessInfo> processes = system->ListProcesses();
    // Searches by the processId member through a projection; the iterator may be used only after
    // the check against end().
    const auto found = std::ranges::find(processes, self, &ProcessInfo::processId);
    ASSERT_NE(found, processes.end());
    // Longer than the kernel's 15 bytes, so this also checks the argv[0] completion.
    EXPECT_EQ(found->executableName, "linux_platform_test");
    EXPECT_EQ(found->parentProcessId, static_cast<std::uint32_t>(getppid()));
    // Id 0 appears as a parent id, as for process 1, but must not be listed as a process.
    EXPECT_TRUE(std::ranges::none_of(
        processes, [](const ProcessInfo& process) { return process.processId == 0; }));

    const std::string path = ProcessImagePath(*system, self);
    // The leading slash shows that a path with a folder came back, not just the name.
    EXPECT_TRUE(path.ends_with("/linux_platform_test")) << path;
}

}  // namespace
}  // namespace tw
