// A full attach (six scans, the pointer addresses, the data tables, the ScratchArea and the
// version check) on the simulated game's image, and on gujian2-demo as a live process.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "memory_editor/core/attach/attach.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/system_memory.hpp"
#include "simulator/simulated_game.hpp"

namespace {

void BM_AttachSimulatedImage(benchmark::State& state) {
    const tw::SimulatedGame game = tw::BuildSimulatedGame();
    tw::ImageProcessMemory memory(game.image);
    for (auto _ : state) {
        tw::GameAttachment attachment;
        tw::AttachToProcess(attachment, 4242, memory, {}, {});
        if (attachment.partyPointerAddress != game.expected.partyPointerAddress) {
            state.SkipWithError("the attach resolved other addresses");
            break;
        }
        benchmark::DoNotOptimize(attachment);
    }
}
BENCHMARK(BM_AttachSimulatedImage)->Unit(benchmark::kMillisecond);

// gujian2-demo started for the benchmark and stopped after it.
class Demo {
  public:
    Demo() {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(GUJIAN2_DEMO_PATH, GUJIAN2_DEMO_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char line[256];
        m_ready = lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr &&
                  std::string_view(line).find("is running") != std::string_view::npos;
        if (lines != nullptr) {
            std::fclose(lines);
        }
    }
    ~Demo() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Ready() const { return m_ready; }
    tw::ProcessId Pid() const { return static_cast<tw::ProcessId>(m_pid); }

  private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

void BM_AttachLiveDemo(benchmark::State& state) {
    Demo demo;
    if (!demo.Ready()) {
        state.SkipWithError("gujian2-demo did not start");
        return;
    }
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    const tw::SimulatedAttachAddresses expected = tw::BuildSimulatedGame().expected;
    for (auto _ : state) {
        tw::GameAttachment attachment;
        tw::AttachToProcess(attachment, demo.Pid(), *memory, {}, {});
        if (attachment.partyPointerAddress != expected.partyPointerAddress) {
            state.SkipWithError("the attach resolved other addresses");
            break;
        }
        benchmark::DoNotOptimize(attachment);
    }
}
BENCHMARK(BM_AttachLiveDemo)->Unit(benchmark::kMillisecond);

}  // namespace
