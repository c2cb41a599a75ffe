// gujian2-demo.exe under Windows (or Wine): the Win32 window lookup finds it by class and
// title, Toolhelp32 lists its stand-in modules with the simulator's bases and sizes, and the
// attach, the reads and writes and a lock work on the live process.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/emberlock/commands.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/memory_editor/expect_attachment.hpp"
#include "tests/windows/running_demo_windows.hpp"

namespace tw {
namespace {

using test::RunningWindowsDemo;

// Kills and reaps the demo when the test ends, even after a failed assertion, because
// RunningWindowsDemo lives on the test's stack.
TEST(Gujian2DemoWindows, TheModulesAreListedWhereTheSimulatorPutsThem) {
    RunningWindowsDemo demo(TW_GUJIAN2_DEMO_PATH);
    ASSERT_TRUE(demo.Ready());
    const std::vector<ModuleInfo> modules = ListModules(demo.Pid());
    // A name that is not listed gives a value-initialised ModuleInfo, so a missing module shows up
    // as a failed base or size comparison and the end iterator is never dereferenced. The match is
    // exact, including letter case.
    const auto module = [&](const char* name) {
        const auto it = std::ranges::find(modules, std::string(name), &ModuleInfo::name);
        return it == modules.end() ? ModuleInfo{} : *it;
    };
    EXPECT_EQ(module("TRGame.vPlugin").base, kSimulatedModuleBase);
    EXPECT_EQ(module("TRGame.vPlugin").size, kSimulatedModuleSize);
    EXPECT_EQ(module("fmodex.dll").base, kSimulatedFmodexBase);
    EXPECT_EQ(module("fmodex.dll").size, kSimulatedFmodexSize);
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    EXPECT_EQ(memory->ProcessExeName(demo.Pid()), "gujian2-demo.exe");
    // The module's first page holds the simulated PE header, not the stand-in's own.
    const MemoryImage image = BuildSimulatedGame().image;
    // The expected bytes come from building the same simulated game inside the test process. The
    // buffer takes its length from that region, so one read compares the whole region with the
    // live process.
    const auto header = std::ranges::find(image.regions, kSimulatedModuleBase, &ImageRegion::base);
    ASSERT_NE(header, image.regions.end());
    std::vector<unsigned char> live(header->bytes.size());
    ASSERT_TRUE(memory->Read(demo.Pid(), kSimulatedModuleBase, live));
    EXPECT_EQ(live, header->bytes);
}

TEST(Gujian2DemoWindows, TheAttachTimerFindsTheWindowAndResolvesTheSimulatedAddresses) {
    RunningWindowsDemo demo(TW_GUJIAN2_DEMO_PATH);
    ASSERT_TRUE(demo.Ready());
    std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    // The attachment keeps its state in `a` between ticks, so the same object goes into each call.
    // One immediate tick is followed by up to 50 more, 100 ms apart, which gives the window about
    // five seconds to be found before the assertion fails.
    AttachTickEvent event = AttachTick(a, *system, *memory, {}, {});
    for (int attempt = 0; attempt < 50 && event != AttachTickEvent::Attached; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        event = AttachTick(a, *system, *memory, {}, {});
    }
    ASSERT_EQ(event, AttachTickEvent::Attached);
    EXPECT_EQ(a.processId, demo.Pid());
    EXPECT_EQ(a.attachMarker, "gujian2-demo.exe");
    ExpectSimulatedAddresses(a, BuildSimulatedGame().expected);
    EXPECT_EQ(a.versionText, "GuJian2 v1.5.0.0 (build:26534)");

    // The clock runs; the money reads and writes back through the party chain.
    const auto clock = [&] {
        // Three hops through 32-bit pointers: the value at the clock pointer address, the pointer
        // 4 bytes into that object, then the float at 0x18. The chain is walked again on each
        // call, so no stale pointer is kept between the two samples.
        const auto first = static_cast<Address>(
            ReadInt32(*memory, a.processId, static_cast<Address>(a.clockPointerAddress)));
        const auto second = static_cast<Address>(ReadInt32(*memory, a.processId, first + 4));
        return ReadFloat(*memory, a.processId, second + 0x18);
    };
    const float before = clock();
    // The comparison is strict, so the clock has to advance within this 1.3 second pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_GT(clock(), before);
    // The party pointer leads to the wallet pointer at 0x20, and the money is the int32 4 bytes
    // into the wallet. It must start at 1234567, which also proves that the chain was resolved
    // correctly before anything is written.
    const auto party = static_cast<Address>(
        ReadInt32(*memory, a.processId, static_cast<Address>(a.partyPointerAddress)));
    const auto wallet = static_cast<Address>(ReadInt32(*memory, a.processId, party + 0x20));
    EXPECT_EQ(ReadInt32(*memory, a.processId, wallet + 4), 1234567);
    // The new amount is not restored afterwards, since the process holding it ends with the test.
    EXPECT_TRUE(WriteInt32(*memory, a.processId, wallet + 4, 24567));
    EXPECT_EQ(ReadInt32(*memory, a.processId, wallet + 4), 24567);
}

TEST(Gujian2DemoWindows, ASprintLockHoldsTheValueTheDemoKeepsDraining) {
    RunningWindowsDemo demo(TW_GUJIAN2_DEMO_PATH);
    ASSERT_TRUE(demo.Ready());
    // The argument list holds string views, so this string needs a name and must outlive the
    // RunLock call.
    const std::string pid = std::to_string(demo.Pid());
    std::ostringstream out;
    std::ostringstream err;
    // The tick count bounds the lock, so the call returns and its output can be examined.
    const std::vector<std::string_view> lockArguments{"sprint", "--pid",   pid, "--interval",
                                                      "250",    "--ticks", "12"};
    ASSERT_EQ(emberlock::RunLock(lockArguments, out, err), emberlock::kExitOk) << err.str();
    std::istringstream lines(out.str());
    int writes = 0;
    // Each output line counts as one write, and every one must report the value 60 and success.
    for (std::string line; std::getline(lines, line); ++writes) {
        EXPECT_NE(line.find("\"type\":\"int32\",\"value\":60,\"ok\":true"), std::string::npos)
            << line;
    }
    // One write would not show that the value is being held against the draining, so at least two
    // are needed; how many of the 12 ticks write is left open.
    EXPECT_GE(writes, 2);
}

}  // namespace
}  // namespace tw
