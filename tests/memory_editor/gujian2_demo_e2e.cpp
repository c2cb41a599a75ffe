// End to end: gujian2-demo hosts the simulated game at its real addresses; the Linux process
// memory and window lookup attach to it as they would to the game under Wine.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/emberlock/commands.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/memory_editor/expect_attachment.hpp"
#include "tests/support/running_demo.hpp"

namespace tw {
namespace {

using test::RunningDemo;

TEST(Gujian2DemoE2e, AttachesToTheLiveProcessAndSeesItPlay) {
    RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    ASSERT_TRUE(demo.Ready());
    ASSERT_EQ(ProbeMemoryAccess(demo.Pid()), MemoryAccess::Granted) << MemoryAccessAdvice();
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    AttachToProcess(a, demo.Pid(), *memory, {}, {});
    ASSERT_TRUE(a.IsAttached());
    EXPECT_EQ(a.attachMarker, "GuJian2.exe");
    ExpectSimulatedAddresses(a, BuildSimulatedGame().expected);
    EXPECT_EQ(a.versionText, "GuJian2 v1.5.0.0 (build:26534)");

    // The clock runs.
    const auto clockValue = [&] {
        const auto first = static_cast<Address>(
            ReadInt32(*memory, a.processId, static_cast<Address>(a.clockPointerAddress)));
        const auto second = static_cast<Address>(ReadInt32(*memory, a.processId, first + 4));
        return ReadFloat(*memory, a.processId, second + 0x18);
    };
    const float before = clockValue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_GT(clockValue(), before);
    // The money is where the party chain leads.
    const auto party = static_cast<Address>(
        ReadInt32(*memory, a.processId, static_cast<Address>(a.partyPointerAddress)));
    const auto wallet = static_cast<Address>(ReadInt32(*memory, a.processId, party + 0x20));
    EXPECT_EQ(ReadInt32(*memory, a.processId, wallet + 4), 1234567);
    EXPECT_TRUE(WriteInt32(*memory, a.processId, wallet + 4, 24567));
    EXPECT_EQ(ReadInt32(*memory, a.processId, wallet + 4), 24567);
}

// The lines `emberlock lock` printed, one write each.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Gujian2DemoE2e, ASprintLockHoldsTheValueTheDemoKeepsDraining) {
    RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    ASSERT_TRUE(demo.Ready());
    const std::string pid = std::to_string(demo.Pid());
    // Five seconds of the lock at 250 ms: the demo's party runs for six seconds of ten and
    // drains 8 a second, so the lock has to put 60 back again and again.
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> lockArguments{"sprint", "--pid",   pid, "--interval",
                                                      "250",    "--ticks", "20"};
    ASSERT_EQ(emberlock::RunLock(lockArguments, out, err), emberlock::kExitOk) << err.str();
    const std::vector<std::string> writes = Lines(out.str());
    ASSERT_GE(writes.size(), 2u) << out.str();
    for (const std::string& write : writes) {
        EXPECT_NE(write.find("\"type\":\"int32\",\"value\":60,\"ok\":true"), std::string::npos)
            << write;
    }
    // Right after the last tick the value is held (at most one second's drain below 60).
    std::ostringstream shown;
    const std::vector<std::string_view> showArguments{"--pid", pid, "basic"};
    ASSERT_EQ(emberlock::RunShow(showArguments, shown, err), emberlock::kExitOk);
    const std::string text = shown.str();
    const std::size_t at = text.find("\"sprint\":");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GE(std::stoi(text.substr(at + 9)), 52) << text;
}

TEST(Gujian2DemoE2e, TheHomeTimersCountDownAndTheTimeLockLowersThem) {
    RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    ASSERT_TRUE(demo.Ready());
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    const auto pid = static_cast<ProcessId>(demo.Pid());
    const SimulatedRecords records = BuildSimulatedGame().records;
    const Address kitchenTime = records.kitchenRecord + 0x0C;
    const float before = ReadFloat(*memory, pid, kitchenTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_LT(ReadFloat(*memory, pid, kitchenTime), before);
    // One tick of the lock at 1 s lowers every running timer to 1 s.
    std::ostringstream out;
    std::ostringstream err;
    const std::string pidText = std::to_string(demo.Pid());
    const std::vector<std::string_view> lockArguments{"home-time", "--pid",   pidText, "--target",
                                                      "1",         "--ticks", "1"};
    ASSERT_EQ(emberlock::RunLock(lockArguments, out, err), emberlock::kExitOk) << err.str();
    EXPECT_LE(ReadFloat(*memory, pid, kitchenTime), 1.0f);
    EXPECT_LE(ReadFloat(*memory, pid, records.buildingEntries[0] + 8), 1.0f);
}

TEST(Gujian2DemoE2e, APieceAddedToTheWeaponBagIsReadBack) {
    RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    ASSERT_TRUE(demo.Ready());
    const std::string pid = std::to_string(demo.Pid());
    const std::string steps = ::testing::TempDir() + "bags-add-" + pid + ".json";
    {
        std::FILE* file = std::fopen(steps.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(R"([{"op":"bags.add","slot":0,"candidates":[0]}])", file);
        std::fclose(file);
    }
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> doArguments{"--pid", pid, steps};
    ASSERT_EQ(emberlock::RunDo(doArguments, out, err), emberlock::kExitOk) << err.str();
    std::remove(steps.c_str());
    std::ostringstream shown;
    const std::vector<std::string_view> showArguments{"--pid", pid, "bags"};
    ASSERT_EQ(emberlock::RunShow(showArguments, shown, err), emberlock::kExitOk) << err.str();
    // The weapon bag held six pieces; the seventh is the new one, with empty elements.
    const std::string text = shown.str();
    const std::string added =
        R"({"id":2000,"name":"测试装备2000","elements":[0,0,0,0,0],"stone":0}]})";
    const std::size_t at = text.find(added);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_LT(at, text.find("\"slot\":1")) << text;
}

TEST(Gujian2DemoE2e, ACommandOnAProcessThatEndsSaysSoAndNeverAborts) {
    // Processes that end while they are attached or recorded: every run ends with a clear
    // exit code (never an exception out of a /proc read).
    for (int run = 0; run < 20; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execlp("sleep", "sleep", "0.002", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::thread reaper([child] { ::waitpid(child, nullptr, 0); });
        std::ostringstream out;
        std::ostringstream err;
        const std::string pid = std::to_string(child);
        const std::vector<std::string_view> attachArguments{"--pid", pid};
        const int attach = emberlock::RunAttach(attachArguments, out, err);
        EXPECT_TRUE(attach == emberlock::kExitCannotRead || attach == emberlock::kExitNotRunning)
            << attach << " " << err.str();
        const std::string file = ::testing::TempDir() + "ended.gj2img";
        const std::vector<std::string_view> recordArguments{"--pid", pid, "-o", file};
        const int record = emberlock::RunRecord(recordArguments, out, err);
        EXPECT_TRUE(record == emberlock::kExitCannotRead || record == emberlock::kExitOk)
            << record << " " << err.str();
        reaper.join();
    }
}

TEST(Gujian2DemoE2e, AttachTickFindsTheGameByItsExecutableName) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display (run through with_private_display.sh)";
    }
    // Posing as Wine: the window's class is the executable's name, not VVideoClass.
    RunningDemo demo(GUJIAN2_DEMO_PATH, {"--window-class", "gujian2.exe"});
    ASSERT_TRUE(demo.Ready());
    std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    AttachTickEvent event = AttachTickEvent::None;
    // The window manager-less server lists the window once it is mapped.
    for (int attempt = 0; attempt < 50 && event != AttachTickEvent::Attached; ++attempt) {
        event = AttachTick(a, *system, *memory, {}, {});
        if (event != AttachTickEvent::Attached) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_EQ(event, AttachTickEvent::Attached);
    EXPECT_EQ(a.processId, demo.Pid());
    ExpectSimulatedAddresses(a, BuildSimulatedGame().expected);
    EXPECT_EQ(a.versionText, "GuJian2 v1.5.0.0 (build:26534)");

    // emberlock attach without arguments finds it the same way.
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(emberlock::RunAttach({}, out, err), emberlock::kExitOk) << err.str();
    const std::string expected =
        "\"partyPointerAddress\":" + std::to_string(a.partyPointerAddress) + ",";
    EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().starts_with("{\"processId\":" + std::to_string(demo.Pid()) + ","));
}

TEST(Gujian2DemoE2e, OurJingLockHoldsAgainstTheDemosDamage) {
    RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    ASSERT_TRUE(demo.Ready());
    ASSERT_EQ(ProbeMemoryAccess(demo.Pid()), MemoryAccess::Granted) << MemoryAccessAdvice();
    // The demo's first battle lasts until its 12th second; 12 ticks of 250 ms fall inside it.
    const std::string pid = std::to_string(demo.Pid());
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> arguments{"battle-4", "--pid",   pid, "--interval",
                                                  "250",      "--ticks", "12"};
    ASSERT_EQ(emberlock::RunLock(arguments, out, err), emberlock::kExitOk) << err.str();
    // Every write restores a fighter's current 精 to its maximum (attribute 11), and the lock
    // kept writing as the demo kept taking 精 away.
    const std::set<std::string> maximums{"764", "741", "718", "672"};
    std::istringstream lines(out.str());
    std::size_t writes = 0;
    for (std::string line; std::getline(lines, line); ++writes) {
        const std::size_t value = line.find("\"value\":");
        ASSERT_NE(value, std::string::npos) << line;
        const std::string number = line.substr(value + 8, line.find(',', value) - value - 8);
        EXPECT_TRUE(maximums.contains(number)) << line;
    }
    EXPECT_GE(writes, 8u) << out.str();
}

}  // namespace
}  // namespace tw
