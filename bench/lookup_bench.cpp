// Cost of one game lookup, as the launcher's detection timer runs it twice a second:
// over a scripted desktop of typical size, and over this machine's real lists.

#include <benchmark/benchmark.h>

#include "lookup/game_lookup.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "platform/system_platform.hpp"

namespace {

void BM_FindGameWindowScripted(benchmark::State& state) {
    tw::ScriptedProcessWindowProvider system;
    for (std::uint32_t pid = 1; pid <= 400; ++pid) {
        system.AddProcess({1, pid * 4, "process" + std::to_string(pid) + ".exe"});
    }
    for (std::uint32_t w = 1; w <= 120; ++w) {
        system.AddWindow({w, w * 4, 1, "SomeWindowClass", "Window " + std::to_string(w)});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::FindGameWindow(system, tw::kGame2Process));
    }
}

void BM_FindGameWindowSystem(benchmark::State& state) {
    auto system = tw::MakeSystemProcessWindowProvider();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::FindGameWindow(*system, tw::kGame1Window));
    }
}

BENCHMARK(BM_FindGameWindowScripted);
BENCHMARK(BM_FindGameWindowSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
