// `emberlock show GROUP` against gujian2-demo as a live process, beside one bulk read of the
// records the group shows (one read call per record): the cost of reading value by value.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "cli/emberlock/family_cli.hpp"
#include "memory_editor/core/memory_editor_core.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/system_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/support/running_demo.hpp"

namespace {

using Ranges = std::vector<std::pair<tw::Address, std::uint32_t>>;

// The live demo, attached once for every benchmark of this program.
struct LiveDemo {
    tw::test::RunningDemo demo{GUJIAN2_DEMO_PATH, {}};
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    tw::Game2Catalogs catalogs = tw::LoadGame2Catalogs({});
    tw::SilentFeedback feedback;
    tw::MemoryEditorCore core{*memory, catalogs, feedback};
    tw::SimulatedGame game = tw::BuildSimulatedGame();

    LiveDemo() {
        if (demo.Ready()) {
            core.AttachToProcess(demo.Pid());
        }
    }
};

LiveDemo& Demo() {
    static LiveDemo demo;
    return demo;
}

void Show(benchmark::State& state, std::string_view name) {
    LiveDemo& live = Demo();
    if (!live.core.attachment.IsAttached()) {
        state.SkipWithError("gujian2-demo did not start or could not be attached");
        return;
    }
    for (const tw::emberlock::ShowGroup& group : tw::emberlock::AllShowGroups()) {
        if (group.name != name) {
            continue;
        }
        for (auto _ : state) {
            const tw::GameSession::Snapshot snapshot(live.core.session);
            benchmark::DoNotOptimize(group.run(live.core));
        }
        return;
    }
    state.SkipWithError("no such group");
}

void BulkRead(benchmark::State& state, const Ranges& ranges) {
    LiveDemo& live = Demo();
    if (!live.core.attachment.IsAttached()) {
        state.SkipWithError("gujian2-demo did not start or could not be attached");
        return;
    }
    for (auto _ : state) {
        for (const auto& [address, size] : ranges) {
            benchmark::DoNotOptimize(
                tw::ReadMemoryBytes(*live.memory, live.demo.Pid(), address, size));
        }
    }
}

// The battle record, both sides' fighters with their combo chains, and the lists.
Ranges BattleRecords(const tw::SimulatedRecords& r) {
    Ranges ranges{{r.battleRecord, 0xC00}};
    for (const auto* side : {&r.ourCombatants, &r.enemyCombatants}) {
        for (const tw::Address fighter : *side) {
            ranges.emplace_back(fighter, 0x8E0);
        }
    }
    return ranges;
}

void BM_ShowBasic(benchmark::State& state) {
    Show(state, "basic");
}
BENCHMARK(BM_ShowBasic)->Unit(benchmark::kMicrosecond);

void BM_ShowBattle(benchmark::State& state) {
    Show(state, "battle");
}
BENCHMARK(BM_ShowBattle)->Unit(benchmark::kMicrosecond);

void BM_BulkReadBattle(benchmark::State& state) {
    BulkRead(state, BattleRecords(Demo().game.records));
}
BENCHMARK(BM_BulkReadBattle)->Unit(benchmark::kMicrosecond);

void BM_ShowPosition(benchmark::State& state) {
    Show(state, "position");
}
BENCHMARK(BM_ShowPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
