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
            if (name == "battle") {
                // The demo ends its battles every few seconds: keep this one going.
                state.PauseTiming();
                const tw::SimulatedRecords& r = live.game.records;
                tw::WriteInt32(*live.memory, live.demo.Pid(), r.enemyListEndField,
                               static_cast<std::int32_t>(r.enemyListFirst + 4 * r.enemyCount));
                state.ResumeTiming();
            }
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

// The battle record and both sides' fighters.
Ranges BattleRecords(const tw::SimulatedRecords& r) {
    Ranges ranges{{r.battleRecord, 0xC00}};
    for (const auto* side : {&r.ourCombatants, &r.enemyCombatants}) {
        for (const tw::Address fighter : *side) {
            ranges.emplace_back(fighter, 0x8E0);
        }
    }
    return ranges;
}

// Everything `show party` reads, found once through the live demo's own links: the party
// object and its array, the star points, and per character its record, data, equipped slots
// and pieces, hot spring with its timer, skill and star containers with their map nodes and
// the star nodes.
Ranges PartyRecords(LiveDemo& live) {
    tw::ProcessMemory& memory = *live.memory;
    const tw::ProcessId pid = live.demo.Pid();
    const auto at = [&](tw::Address address) {
        return static_cast<tw::Address>(tw::ReadInt32(memory, pid, address));
    };
    const tw::SimulatedRecords& r = live.game.records;
    Ranges ranges{{r.partyObject, 0x60},
                  {at(r.partyObject + 0x28), 4 * static_cast<std::uint32_t>(r.characters.size())},
                  {static_cast<tw::Address>(live.game.expected.starPointerAddress), 4}};
    const auto addMap = [&](tw::Address header, bool withValues) {
        ranges.emplace_back(header, 0x18);
        for (const tw::Address node : tw::WalkMap(memory, pid, header)) {
            ranges.emplace_back(node, 0x18);
            if (withValues) {
                ranges.emplace_back(at(node + 0x10), 0x10);
            }
        }
    };
    for (const tw::Address record : r.characters) {
        const tw::Address data = at(record + 0x560);
        ranges.emplace_back(record, 0x580);
        ranges.emplace_back(data, 0x900);
        ranges.emplace_back(at(data + 0x08), 0x40);
        const tw::Address slots = at(record + 0x564);
        ranges.emplace_back(slots, 0x24);
        for (std::uint32_t slot = 1; slot <= 7; ++slot) {
            if (const tw::Address piece = at(slots + 4 * slot + 4); piece != 0) {
                ranges.emplace_back(piece, 0x40);
            }
        }
        const tw::Address spring = at(record + 0x568);
        ranges.emplace_back(spring, 0x30);
        ranges.emplace_back(at(spring + 0x1C), 0x8);
        if (const tw::Address timer = at(at(spring + 0x1C)); timer != 0) {
            ranges.emplace_back(timer, 0x20);
        }
        const tw::Address skills = at(record + 0x56C);
        ranges.emplace_back(skills, 0x50);
        addMap(at(skills + 0x44), false);
        const tw::Address stars = at(record + 0x574);
        ranges.emplace_back(stars, 0x20);
        addMap(at(stars + 0x0C), true);
    }
    return ranges;
}

// The party object, the leading character's record, its position, walk speed, the map code
// and the walk frequency (the records at the ends of the chains the group follows).
Ranges PositionRecords(const tw::SimulatedGame& game) {
    const tw::SimulatedRecords& r = game.records;
    return {{r.partyObject, 0x60},        {r.characters.at(0), 0x580},
            {r.positionValues.at(0), 12}, {r.walkSpeedValues.at(0), 4},
            {r.mapCodeText, 16},          {game.expected.walkFrequencyAddress, 4}};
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

void BM_BulkReadPosition(benchmark::State& state) {
    BulkRead(state, PositionRecords(Demo().game));
}
BENCHMARK(BM_BulkReadPosition)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_ShowParty(benchmark::State& state) {
    Show(state, "party");
}
BENCHMARK(BM_ShowParty)->Unit(benchmark::kMicrosecond);

void BM_BulkReadParty(benchmark::State& state) {
    LiveDemo& live = Demo();
    BulkRead(state, live.core.attachment.IsAttached() ? PartyRecords(live) : Ranges{});
}
BENCHMARK(BM_BulkReadParty)->Unit(benchmark::kMicrosecond);

}  // namespace
