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
#include <sstream>
#include <thread>

#include "cli/emberlock/commands.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "simulator/simulated_game.hpp"

namespace tw {
namespace {

// The demo as a child process, stopped (SIGTERM) at the end of the test.
class RunningDemo {
  public:
    explicit RunningDemo(std::vector<std::string> arguments) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(GUJIAN2_DEMO_PATH)};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(GUJIAN2_DEMO_PATH, argv.data());
            _exit(127);
        }
        close(out[1]);
        // The demo reports once its memory is in place.
        FILE* lines = fdopen(out[0], "r");
        char line[256];
        m_ready = lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr &&
                  std::string_view(line).find("is running") != std::string_view::npos;
        if (lines != nullptr) {
            std::fclose(lines);
        }
    }
    ~RunningDemo() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    bool Ready() const { return m_ready; }
    ProcessId Pid() const { return static_cast<ProcessId>(m_pid); }

  private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

void ExpectSimulatedAddresses(const GameAttachment& a) {
    const SimulatedAttachAddresses e = BuildSimulatedGame().expected;
    EXPECT_EQ(a.gameModuleBase, e.gameModuleBase);
    EXPECT_EQ(a.versionTextAddress, e.versionTextAddress);
    EXPECT_EQ(a.collectionsBlockAddress, e.collectionsBlockAddress);
    EXPECT_EQ(a.scenePointerAddress, e.scenePointerAddress);
    EXPECT_EQ(a.battlePointerAddress, e.battlePointerAddress);
    EXPECT_EQ(a.clockPointerAddress, e.clockPointerAddress);
    EXPECT_EQ(a.homePointerAddress, e.homePointerAddress);
    EXPECT_EQ(a.flightCounterAddress, e.flightCounterAddress);
    EXPECT_EQ(a.partyPointerAddress, e.partyPointerAddress);
    EXPECT_EQ(a.starPointerAddress, e.starPointerAddress);
    EXPECT_EQ(a.equipmentTable, e.equipmentTable);
    EXPECT_EQ(a.skillTable, e.skillTable);
    EXPECT_EQ(a.growthTable, e.growthTable);
    EXPECT_EQ(a.cookingLevelTable, e.cookingLevelTable);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(a.levelUpTables[k], e.levelUpTables[k]);
    }
    EXPECT_EQ(a.growthTimeConstantAddress, e.growthTimeConstantAddress);
    EXPECT_EQ(a.scan4Result, e.scan4Result);
    EXPECT_EQ(a.walkFrequencyAddress, e.walkFrequencyAddress);
    EXPECT_EQ(a.scratch.start, e.scratchArea);
    EXPECT_EQ(a.scratch.equipmentRegions[5], e.scratchArea + 0x342A8);
    EXPECT_EQ(a.versionText, "GuJian2 v1.5.0.0 (build:26534)");
}

TEST(Gujian2DemoE2e, AttachesToTheLiveProcessAndSeesItPlay) {
    RunningDemo demo({});
    ASSERT_TRUE(demo.Ready());
    ASSERT_EQ(ProbeMemoryAccess(demo.Pid()), MemoryAccess::Granted) << MemoryAccessAdvice();
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    AttachToProcess(a, demo.Pid(), *memory, {}, {});
    ASSERT_TRUE(a.IsAttached());
    EXPECT_EQ(a.attachMarker, "GuJian2.exe");
    ExpectSimulatedAddresses(a);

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

TEST(Gujian2DemoE2e, AttachTickFindsTheGameByItsExecutableName) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display (run through with_private_display.sh)";
    }
    // Posing as Wine: the window's class is the executable's name, not VVideoClass.
    RunningDemo demo({"--window-class", "gujian2.exe"});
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
    ExpectSimulatedAddresses(a);

    // emberlock attach without arguments finds it the same way.
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(emberlock::RunAttach({}, out, err), emberlock::kExitOk) << err.str();
    const std::string expected =
        "\"partyPointerAddress\":" + std::to_string(a.partyPointerAddress) + ",";
    EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().starts_with("{\"processId\":" + std::to_string(demo.Pid()) + ","));
}

}  // namespace
}  // namespace tw
