// End to end: the game goes away while emberlock works on it. attach, show and lock against
// gujian2-demo killed (SIGKILL) at points before and during the command, once reaped at once
// and once left a zombie until the command ends, always end with exit 0 (the command finished
// first) or exit 3 and a message that says the process is gone; never an abort, never a
// claim that the process is not the game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "tests/cli/emberlock_command.hpp"
#include "tests/support/running_demo.hpp"

namespace tw {
namespace {

struct Command {
    const char* name;
    emberlock::CommandRun run;
    std::vector<std::string> arguments;  // after --pid PID
    bool endsOnlyWithTheGame;            // holds on until the game is gone
};

std::vector<std::string> AllGroups() {
    std::vector<std::string> names;
    for (const emberlock::ShowGroup& group : emberlock::AllShowGroups()) {
        names.emplace_back(group.name);
    }
    return names;
}

bool SaysTheProcessIsGone(const std::string& err) {
    return err.find("ended while it was being read") != std::string::npos ||
           err.find("there is no process") != std::string::npos;
}

TEST(VanishingGameE2e, CommandsEndWithAClearMessageWhenTheGameGoesAway) {
    const std::vector<Command> commands{
        {"attach", emberlock::RunAttach, {}, false},
        {"show", emberlock::RunShow, AllGroups(), false},
        {"lock", emberlock::RunLock, {"sprint", "--interval", "1"}, true},
    };
    // Milliseconds after the command starts; -1: killed before it starts.
    const std::vector<int> delays{-1, 0, 2, 5, 15, 40};
    for (const Command& command : commands) {
        for (const int delay : delays) {
            for (const bool reaped : {true, false}) {
                SCOPED_TRACE(std::string(command.name) + ", kill at " + std::to_string(delay) +
                             " ms, " + (reaped ? "reaped" : "zombie"));
                test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
                ASSERT_TRUE(demo.Ready());
                const pid_t pid = demo.Pid();
                const auto killDemo = [pid, reaped] {
                    ::kill(pid, SIGKILL);
                    if (reaped) {
                        int status = 0;
                        ::waitpid(pid, &status, 0);
                    }
                };
                if (delay < 0) {
                    killDemo();
                }
                std::thread killer([&] {
                    if (delay >= 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                        killDemo();
                    }
                });
                std::vector<std::string> arguments{"--pid", std::to_string(pid)};
                arguments.insert(arguments.end(), command.arguments.begin(),
                                 command.arguments.end());
                const test::CommandResult result = test::RunEmberlock(command.run, arguments);
                killer.join();
                int status = 0;
                ::waitpid(pid, &status, 0);
                if (result.exitCode == emberlock::kExitOk && !command.endsOnlyWithTheGame) {
                    continue;
                }
                EXPECT_EQ(result.exitCode, 3) << result.err;
                EXPECT_TRUE(SaysTheProcessIsGone(result.err)) << result.err;
            }
        }
    }
}

}  // namespace
}  // namespace tw
