// `emberlock show battle` against gujian2-demo as a live process, and one bulk read of the
// same records (the battle record, every fighter's record, the combo chains' targets and the
// lists) for comparison.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "cli/emberlock/family_cli.hpp"
#include "memory_editor/core/battle/battle_record.hpp"
#include "memory_editor/core/session/page_snapshot_memory.hpp"
#include "platform/system_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/support/running_demo.hpp"

namespace {

// The demo, and a core attached to it.
struct LiveBattle {
    LiveBattle() : demo(GUJIAN2_DEMO_PATH, {}) {
        if (!demo.Ready()) {
            return;
        }
        memory = tw::MakeSystemProcessMemory();
        snapshot = std::make_unique<tw::PageSnapshotMemory>(*memory);
        catalogs = tw::LoadGame2Catalogs({});
        core = std::make_unique<tw::MemoryEditorCore>(*snapshot, catalogs, feedback);
        core->settings.popups = false;
        core->AttachToProcess(demo.Pid());
    }
    bool Ready() const { return core != nullptr && core->attachment.IsAttached(); }

    tw::test::RunningDemo demo;
    std::unique_ptr<tw::ProcessMemory> memory;
    std::unique_ptr<tw::PageSnapshotMemory> snapshot;
    tw::Game2Catalogs catalogs;
    tw::SilentFeedback feedback;
    std::unique_ptr<tw::MemoryEditorCore> core;
};

tw::emberlock::ShowRun BattleGroup() {
    for (const tw::emberlock::ShowGroup& group : tw::emberlock::AllShowGroups()) {
        if (group.name == "battle") {
            return group.run;
        }
    }
    return nullptr;
}

// Waits (untimed) for the demo's next battle: its battles last 12 of every 20 seconds.
bool AwaitBattle(benchmark::State& state, tw::MemoryEditorCore& core) {
    if (tw::InBattle(core.session)) {
        return true;
    }
    state.PauseTiming();
    for (int i = 0; i < 200 && !tw::InBattle(core.session); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    state.ResumeTiming();
    return tw::InBattle(core.session);
}

// `emberlock show battle` as the command runs it (args: 1 with the page snapshot, 0 without).
void BM_ShowBattleLiveDemo(benchmark::State& state) {
    LiveBattle live;
    if (!live.Ready()) {
        state.SkipWithError("gujian2-demo did not start or attach");
        return;
    }
    const tw::emberlock::ShowRun show = BattleGroup();
    live.snapshot->SetSnapshot(state.range(0) == 1);
    for (auto _ : state) {
        live.snapshot->Drop();
        if (!AwaitBattle(state, *live.core)) {
            state.SkipWithError("the demo holds no battle");
            break;
        }
        const tw::emberlock::Json json = show(*live.core);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_ShowBattleLiveDemo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same records in one read each, their addresses known in advance.
void BM_BulkReadBattleLiveDemo(benchmark::State& state) {
    LiveBattle live;
    if (!live.Ready()) {
        state.SkipWithError("gujian2-demo did not start or attach");
        return;
    }
    tw::GameSession& game = live.core->session;
    const tw::SimulatedRecords records = tw::BuildSimulatedGame().records;
    std::vector<std::pair<tw::Address, std::uint32_t>> runs{{records.battleRecord, 0xC00}};
    for (const tw::Address fighter : records.ourCombatants) {
        runs.emplace_back(fighter, 0x8E0);
        runs.emplace_back(tw::ComboCounterAddress(game, static_cast<std::int32_t>(fighter)), 4);
    }
    for (const tw::Address fighter : records.enemyCombatants) {
        runs.emplace_back(fighter, 0x8E0);
    }
    const auto battle = static_cast<std::int32_t>(records.battleRecord);
    for (const std::int32_t list :
         {tw::kOurSideListOffset, tw::kEnemySideListOffset, tw::kChallengeListOffset,
          tw::kLootListOffset, tw::kLootCountListOffset}) {
        const tw::PointerList pointers = tw::ReadBattleList(game, battle, list);
        runs.emplace_back(static_cast<tw::Address>(static_cast<std::uint32_t>(pointers.first)),
                          static_cast<std::uint32_t>(pointers.count) * 4);
    }
    for (auto _ : state) {
        for (const auto& [address, length] : runs) {
            benchmark::DoNotOptimize(game.ReadBytes(address, length));
        }
    }
}
BENCHMARK(BM_BulkReadBattleLiveDemo)->Unit(benchmark::kMillisecond);

}  // namespace
