/*
 * Checks that a process can be saved as a memory image and read back from it. The first test hands
 * RecordProcessImage an image as its source, scripted windows and a written-out region list, so
 * that the choice of regions and the counts can be worked out by hand. The other tests go through
 * RunRecord: bad arguments, a process that does not exist, and a real forked child. The child test
 * depends on its order: the bytes are mapped before the fork, recorded while the child waits, and
 * compared only after the child and the parent's mapping are gone.
 */
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/record_image.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"

namespace tw::emberlock {
namespace {

constexpr ProcessId kPid = 55;

// A source process (itself an image) with a module region, a heap region and a window.
MemoryImage Source() {
    // Each region is filled with its own byte value, so a recorded region can be told by its
    // content as well as its base.
    MemoryImage image;
    image.processId = kPid;
    image.exeName = "Test.exe";
    image.modules = {{0x400000, 0x2000, "Test.exe"}};
    image.regions = {{0x100000, 0x04, std::vector<unsigned char>(0x3000, 0xAA)},
                     {0x400000, 0x20, std::vector<unsigned char>(0x2000, 0xBB)},
                     {0x500000, 0x04, std::vector<unsigned char>(0x1000, 0xCC)}};
    return image;
}

// The limit is 0x4000 bytes. The module's 0x2000 go first and leave 0x2000, too little for the
// 0x3000-byte heap although its address is lower. The region at 0x500000 is listed with 0x2000 and
// fits, but only 0x1000 can be read. That gives 0x3000 recorded and 0x1000 unreadable bytes.
TEST(RecordProcessImage, TakesModulesFirstWithinTheLimitAndSkipsUnreadablePages) {
    ImageProcessMemory source(Source());
    ScriptedProcessWindowProvider windows;
    windows.AddWindow({0x77, kPid, 3, "TestClass", "\xB2\xE2\xCA\xD4"});  // 测试 in GBK
    // A window of another process, which must not get into the image.
    windows.AddWindow({0x78, kPid + 1, 3, "Other", "other"});
    // The listing claims 0x500000 spans two pages; only the first one exists.
    const std::vector<MemoryRegionInfo> regions = {{0x100000, 0x3000, 0x04, true},
                                                   {0x400000, 0x2000, 0x20, true},
                                                   {0x500000, 0x2000, 0x04, true},
                                                   {0x600000, 0x1000, 0x01, false},
                                                   {0x7F0000000000, 0x1000, 0x04, true}};
    const RecordedImage recorded = RecordProcessImage(source, windows, kPid, regions,
                                                      {{0x400000, 0x2000, "Test.exe"}}, 0x4000);

    // This is the region at 0x7F0000000000. The one at 0x600000, whose last member is false, shows
    // up in none of the counts.
    EXPECT_EQ(recorded.regionsAbove4GiB, 1u);
    EXPECT_EQ(recorded.regionsOverLimit, 1u) << "the 0x3000-byte heap no longer fits";
    EXPECT_EQ(recorded.unreadableBytes, 0x1000u);
    EXPECT_EQ(recorded.bytes, 0x3000u);
    ASSERT_EQ(recorded.image.regions.size(), 2u);
    EXPECT_EQ(recorded.image.regions[0].base, 0x400000u);
    EXPECT_EQ(recorded.image.regions[0].protection, 0x20u);
    EXPECT_EQ(recorded.image.regions[1].base, 0x500000u);
    EXPECT_EQ(recorded.image.regions[1].bytes, std::vector<unsigned char>(0x1000, 0xCC));
    EXPECT_EQ(recorded.image.exeName, "Test.exe");
    ASSERT_EQ(recorded.image.windows.size(), 1u);
    EXPECT_EQ(recorded.image.windows[0].title, "测试");
    EXPECT_TRUE(CheckMemoryImage(recorded.image));
}

// Runs the command and returns its exit code; out and err are filled only when given. The
// arguments are views into words, which this function owns for the whole call.
int RecordCommand(std::vector<std::string> words, std::string* out = nullptr,
                  std::string* err = nullptr) {
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    std::ostringstream outStream;
    std::ostringstream errStream;
    const int code = RunRecord(arguments, outStream, errStream);
    if (out) {
        *out = outStream.str();
    }
    if (err) {
        *err = errStream.str();
    }
    return code;
}

TEST(EmberlockRecord, RejectsIncompleteArguments) {
    EXPECT_EQ(RecordCommand({}), kExitUsage);
    EXPECT_EQ(RecordCommand({"--pid", "12"}), kExitUsage);
    EXPECT_EQ(RecordCommand({"--pid", "x", "-o", "f"}), kExitUsage);
    EXPECT_EQ(RecordCommand({"--pid", "-1", "-o", "f"}), kExitUsage);
    EXPECT_EQ(RecordCommand({"--pid", "12", "-o"}), kExitUsage);
    EXPECT_EQ(RecordCommand({"--pid", "12", "-o", "f", "--what", "1"}), kExitUsage);
}

// The number fits a signed 32-bit process id but lies far above the highest id Linux hands out, so
// no running process can have it. The refusal must also leave no output file behind.
TEST(EmberlockRecord, ExplainsAMissingProcess) {
    std::string err;
    EXPECT_EQ(RecordCommand({"--pid", "2147483000", "-o", "/tmp/never.gj2img"}, nullptr, &err),
              kExitCannotRead);
    EXPECT_NE(err.find("no process"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.gj2img"));
}

TEST(EmberlockRecord, RecordsAForkedChildThatReadsBackThroughTheImage) {
    // Known bytes at a 32-bit address in the child.
    void* low = nullptr;
    // Tries addresses 16 MiB apart, all below 4 GiB, because regions above that are only counted
    // and not recorded. MAP_FIXED_NOREPLACE makes mmap fail where something is already mapped,
    // instead of replacing it, and the loop then moves on.
    for (std::uintptr_t hint = 0x30000000; !low && hint < 0xF0000000; hint += 0x01000000) {
        void* where = mmap(reinterpret_cast<void*>(hint), 4096, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not null, so it is turned into null for the
        // loop condition and the check below.
        low = where == MAP_FAILED ? nullptr : where;
    }
    ASSERT_NE(low, nullptr);
    // 15 bytes are the 14 characters and the terminating zero at which ReadTerminatedText stops.
    std::memcpy(low, "recorded bytes", 15);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has the parent's mapping at the same address and only has to stay alive. It must
    // not leave this loop, or it would run on through the test program as a second copy. pause
    // returns after a handled signal, hence the loop.
    if (child == 0) {
        for (;;) {
            pause();
        }
    }
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "child.gj2img";
    std::string out;
    std::string err;
    const int code = RecordCommand(
        {"--pid", std::to_string(child), "-o", file.string(), "--limit-mib", "64"}, &out, &err);
    // The child is killed and reaped before the exit code is asserted, so a failed recording does
    // not leave a waiting process behind.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    munmap(low, 4096);
    ASSERT_EQ(code, kExitOk) << err;
    EXPECT_NE(out.find("\"processId\":" + std::to_string(child)), std::string::npos) << out;

    Result<MemoryImage> image = LoadMemoryImage(file);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->processId, static_cast<std::uint32_t>(child));
    ImageProcessMemory memory(std::move(*image));
    // low is used only as a number from here on. Its mapping is gone, so the text read below can
    // come only from the image.
    const auto address = static_cast<Address>(reinterpret_cast<std::uintptr_t>(low));
    EXPECT_EQ(ReadTerminatedText(memory, static_cast<ProcessId>(child), address), "recorded bytes");
    // A forked child runs the same executable as this test, so the parent's own link gives the
    // expected name.
    EXPECT_EQ(ProcessExeName(memory, static_cast<ProcessId>(child)),
              std::filesystem::read_symlink("/proc/self/exe").filename().string());
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tw::emberlock
