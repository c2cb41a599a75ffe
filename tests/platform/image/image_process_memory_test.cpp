/*
 * Checks reads, writes, module lookups and window lists that are answered from a MemoryImage, with
 * no live process behind them. Each test hands a fresh ThreeRegions() to ImageProcessMemory or
 * ImageProcessWindowProvider, so a write or a protection change in one test cannot reach another.
 * The memory tests probe addresses on both sides of the region edges, and use Image() to see what
 * a call left in the stored bytes and protections.
 */
#include "platform/image/image_process_memory.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tw {
namespace {

constexpr ProcessId kPid = 4242;

// Two regions that touch at 0x2000 and a third one after a gap.
MemoryImage ThreeRegions() {
    MemoryImage image;
    image.processId = kPid;
    image.exeName = "Test.exe";
    // Both modules share one base, so a lookup can tell them apart only by name; the different
    // sizes show which one was returned.
    image.modules = {{0x1000, 0x2000, "FMODEX.DLL"}, {0x1000, 0x1000, "second.dll"}};
    image.windows = {{0x10, kPid, 7, true, "TestClass", "测试窗口"},
                     {0x20, kPid, 7, false, "Hidden", "hidden"}};
    // Each region has its own fill byte, so a result shows where its bytes came from. The ends are
    // exclusive: 0x2000, 0x3000 and 0x4010.
    image.regions = {{0x1000, 0x02, std::vector<unsigned char>(0x1000, 0x11)},
                     {0x2000, 0x04, std::vector<unsigned char>(0x1000, 0x22)},
                     {0x4000, 0x20, std::vector<unsigned char>(0x10, 0x33)}};
    return image;
}

TEST(ImageProcessMemory, ReadsMappedBytesAndAcrossTouchingRegions) {
    ImageProcessMemory memory(ThreeRegions());
    std::array<unsigned char, 4> bytes{};
    // Bytes 0x1FFE and 0x1FFF come from the first region, 0x2000 and 0x2001 from the second.
    ASSERT_TRUE(memory.Read(kPid, 0x1FFE, bytes));
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0x11, 0x11, 0x22, 0x22}));
    // The last read that fits: it covers 0x400C to 0x400F, and the region ends at 0x4010.
    ASSERT_TRUE(memory.Read(kPid, 0x400C, bytes));
    EXPECT_EQ(bytes[3], 0x33);
}

TEST(ImageProcessMemory, ReadsFailOutsideTheRegions) {
    ImageProcessMemory memory(ThreeRegions());
    std::array<unsigned char, 4> bytes{};
    EXPECT_FALSE(memory.Read(kPid, 0x0FFE, bytes));      // starts before the first region
    EXPECT_FALSE(memory.Read(kPid, 0x2FFE, bytes));      // runs into the gap
    EXPECT_FALSE(memory.Read(kPid, 0x400D, bytes));      // runs past the last region
    EXPECT_FALSE(memory.Read(kPid, 0xFFFFFFFE, bytes));  // runs past 4 GiB
    EXPECT_FALSE(memory.Read(kPid + 1, 0x1000, bytes));  // another process
    EXPECT_FALSE(memory.Read(-1, 0x1000, bytes));        // "own process" means nothing here
}

TEST(ImageProcessMemory, WritesChangeTheImageOnlyWhenEveryByteIsMapped) {
    ImageProcessMemory memory(ThreeRegions());
    const std::array<unsigned char, 4> value{1, 2, 3, 4};
    ASSERT_TRUE(memory.Write(kPid, 0x1FFE, value));  // read-only region: written like Win32 does
    EXPECT_EQ(memory.Image().regions[0].bytes[0xFFF], 2);
    EXPECT_EQ(memory.Image().regions[1].bytes[0], 3);

    // 0x2FFE and 0x2FFF are mapped but 0x3000 is not, so the whole range must be checked before
    // the first byte is stored.
    EXPECT_FALSE(memory.Write(kPid, 0x2FFE, value));
    EXPECT_EQ(memory.Image().regions[1].bytes[0xFFE], 0x22) << "a failed write changed bytes";
}

TEST(ImageProcessMemory, RegionEndIsTheEndOfTheRegionHoldingTheAddress) {
    ImageProcessMemory memory(ThreeRegions());
    // Touching regions are not merged here: the answer is 0x2000, although reads can go on to
    // 0x3000.
    EXPECT_EQ(memory.RegionEnd(kPid, 0x1000), 0x2000u);
    EXPECT_EQ(memory.RegionEnd(kPid, 0x2FFF), 0x3000u);
    EXPECT_EQ(memory.RegionEnd(kPid, 0x3000), std::nullopt);
    EXPECT_EQ(memory.RegionEnd(kPid, 0x0FFF), std::nullopt);
    EXPECT_EQ(memory.RegionEnd(kPid + 1, 0x1000), std::nullopt);
}

TEST(ImageProcessMemory, FindsTheFirstModuleByNameInAnyCase) {
    ImageProcessMemory memory(ThreeRegions());
    const std::optional<ModuleInfo> module = memory.FindModule(kPid, "fmodex.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->base, 0x1000u);
    EXPECT_EQ(module->size, 0x2000u);
    // A prefix of the module name is not a match.
    EXPECT_FALSE(memory.FindModule(kPid, "fmodex.dl"));
    EXPECT_FALSE(memory.FindModule(kPid + 1, "fmodex.dll"));
    EXPECT_EQ(memory.ProcessExeName(kPid), "Test.exe");
    EXPECT_EQ(memory.ProcessExeName(kPid + 1), "");
}

TEST(ImageProcessMemory, MakeWritableReturnsThePreviousProtection) {
    ImageProcessMemory memory(ThreeRegions());
    EXPECT_EQ(memory.MakeWritable(kPid, 0x4000), 0x20u);
    EXPECT_EQ(memory.Image().regions[2].protection, 0x04u);
    // The second call returns what the first one stored, so the change lasts.
    EXPECT_EQ(memory.MakeWritable(kPid, 0x4000), 0x04u);
    // 0x400E plus 4 is 0x4012, two bytes past the end at 0x4010; 0 reports the failure.
    EXPECT_EQ(memory.MakeWritable(kPid, 0x400E), 0u) << "4 bytes must be mapped";
    EXPECT_EQ(memory.MakeWritable(kPid, 0x5000), 0u);
}

TEST(ImageProcessWindowProvider, ListsTheImageProcessAndItsVisibleWindowsInGbk) {
    ImageProcessWindowProvider provider(ThreeRegions());
    ASSERT_EQ(provider.ListProcesses().size(), 1u);
    EXPECT_EQ(provider.ListProcesses()[0].processId, std::uint32_t{kPid});
    EXPECT_EQ(provider.ListProcesses()[0].executableName, "Test.exe");
    const std::vector<WindowInfo> windows = provider.ListVisibleWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].className, "TestClass");
    EXPECT_EQ(windows[0].title, "\xB2\xE2\xCA\xD4\xB4\xB0\xBF\xDA");  // 测试窗口 in GBK
    // The owner of a hidden window is still found, though the list above leaves that window out;
    // an unknown handle gives 0.
    EXPECT_EQ(provider.WindowOwner(0x20), std::uint32_t{kPid});
    EXPECT_EQ(provider.WindowOwner(0x30), 0u);
    EXPECT_EQ(provider.ExecutablePath(kPid), "Test.exe");
}

}  // namespace
}  // namespace tw
