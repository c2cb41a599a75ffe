// A full attach (six scans, the pointer addresses, the data tables, the ScratchArea and the
// version check) on the simulated game's image, and on gujian2-demo as a live process.

#include <benchmark/benchmark.h>

#include <memory>

#include "memory_editor/core/attach/attach.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/system_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/support/running_demo.hpp"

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

void BM_AttachLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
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
