// A full attach (six scans, the pointer addresses, the data tables, the ScratchArea and the
// version check) on the simulated game's image, and on gujian2-demo as a live process beside
// one bulk read of its game module (goal: the attach within 2 times that read; the read into
// memory already mapped, and into memory taken anew as the attach's own copy is). And the
// signature scan of the live module on its own, the figure tools/scanmem_compare.sh sets
// beside scanmem's byte-array scan of the same demo.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/core/game_data.hpp"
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

// One read of the whole game module of the live demo: the floor of an attach that reads the
// module once. Argument 0: into memory already mapped; 1: into memory taken anew each time,
// as the attach's own copy is (the system maps the pages in as the read fills them).
void BM_BulkReadGameModuleLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    const std::optional<tw::ModuleInfo> module =
        demo.Ready() ? memory->FindModule(demo.Pid(), "TRGame.vPlugin") : std::nullopt;
    if (!module) {
        state.SkipWithError("gujian2-demo did not start or has no game module");
        return;
    }
    const bool fresh = state.range(0) != 0;
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(module->size);
    for (auto _ : state) {
        if (fresh) {
            bytes = std::make_unique_for_overwrite<unsigned char[]>(module->size);
        }
        if (!memory->Read(demo.Pid(), module->base, {bytes.get(), module->size})) {
            state.SkipWithError("the module could not be read");
            break;
        }
        benchmark::DoNotOptimize(bytes.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * module->size);
}
BENCHMARK(BM_BulkReadGameModuleLiveDemo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The byte signature that tools/scanmem_compare.sh gives scanmem; absent from the demo apart
// from where the simulator put it, so the scan runs through every window.
constexpr const char* kComparedSignature = "C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F";

// FindPattern for every occurrence of the signature from the module's start, as a scan of the
// attach reads it (1500 windows of 30000 bytes), on the live process.
void BM_SignatureScanLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    const std::optional<tw::ModuleInfo> module =
        demo.Ready() ? memory->FindModule(demo.Pid(), "TRGame.vPlugin") : std::nullopt;
    if (!module) {
        state.SkipWithError("gujian2-demo did not start or has no game module");
        return;
    }
    std::vector<tw::Address> matches;
    const tw::PatternSearch search{kComparedSignature,       module->base, 1 << 30, 0, 0, 0,
                                   tw::FindPatternMode::Scan};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::FindPattern(*memory, demo.Pid(), search, matches));
    }
    state.counters["matches"] = static_cast<double>(matches.size());
}
BENCHMARK(BM_SignatureScanLiveDemo)->Unit(benchmark::kMillisecond);

}  // namespace
