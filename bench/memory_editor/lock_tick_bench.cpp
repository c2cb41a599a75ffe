// One tick of each lock against gujian2-demo as a live process, with the reads and writes the
// tick makes counted (reads_<lock> and bytes_<lock> per tick): a lock's rule reads what it
// compares right before it writes, and nothing more.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "memory_editor/core/memory_editor_core.hpp"
#include "platform/system_memory.hpp"
#include "tests/support/running_demo.hpp"

namespace {

// Passes every call on to another ProcessMemory and counts on the way. The totals only grow, so
// the cost of one step is the difference between the totals after and before it.
class CountedMemory final : public tw::ProcessMemory {
  public:
    explicit CountedMemory(tw::ProcessMemory& inner) : m_inner(inner) {}
    std::int64_t reads = 0;
    std::int64_t bytes = 0;
    std::int64_t writes = 0;

    bool Read(tw::ProcessId p, tw::Address a, std::span<unsigned char> out) override {
        ++reads;
        // Adds the size asked for, whether or not the read then succeeds.
        bytes += static_cast<std::int64_t>(out.size());
        return m_inner.Read(p, a, out);
    }
    bool Write(tw::ProcessId p, tw::Address a, std::span<const unsigned char> in) override {
        ++writes;
        return m_inner.Write(p, a, in);
    }
    std::optional<std::uint64_t> RegionEnd(tw::ProcessId p, tw::Address a) override {
        return m_inner.RegionEnd(p, a);
    }
    std::string ProcessExeName(tw::ProcessId p) override { return m_inner.ProcessExeName(p); }
    std::optional<tw::ModuleInfo> FindModule(tw::ProcessId p, std::string_view name) override {
        return m_inner.FindModule(p, name);
    }
    std::uint32_t MakeWritable(tw::ProcessId p, tw::Address a) override {
        return m_inner.MakeWritable(p, a);
    }

  private:
    // Not owned: the wrapped memory must outlive this object.
    tw::ProcessMemory& m_inner;
};

// An iteration ticks every lock once, so the reported time is for the whole set plus the counting
// around it, not for a single lock.
void BM_LockTicksLiveDemo(benchmark::State& state) {
    tw::test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
    if (!demo.Ready()) {
        state.SkipWithError("gujian2-demo did not start");
        return;
    }
    std::unique_ptr<tw::ProcessMemory> system = tw::MakeSystemProcessMemory();
    // The core gets the counting wrapper instead of the system memory, so whatever its locks read
    // passes through the counters.
    CountedMemory memory(*system);
    const tw::Game2Catalogs catalogs = tw::LoadGame2Catalogs({});
    tw::SilentFeedback feedback;
    tw::MemoryEditorCore core(memory, catalogs, feedback);
    core.AttachToProcess(demo.Pid());
    if (!core.attachment.IsAttached()) {
        state.SkipWithError("gujian2-demo could not be attached");
        return;
    }
    const std::vector<tw::Lock*> locks = core.families.Locks();
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> perLock;
    for (auto _ : state) {
        for (const tw::Lock* lock : locks) {
            // Totals before this tick. The attach has already added its own reads, and taking
            // differences keeps those out of the lock's figures.
            const std::int64_t reads = memory.reads;
            const std::int64_t bytes = memory.bytes;
            tw::LockTick(*lock, core.session);
            // A name's first use creates a pair of zeros. If the total goes from 40 to 43 during
            // the tick, 3 is added. Locks with the same name would share one entry.
            perLock[lock->Name()].first += memory.reads - reads;
            perLock[lock->Name()].second += memory.bytes - bytes;
        }
    }
    for (const auto& [name, counts] : perLock) {
        // Each lock ticks once per iteration, so dividing by the iterations gives the mean per
        // tick: 3000 reads over 1000 iterations show as 3. Division in double keeps fractions, for
        // ticks that do not all read the same amount.
        const auto ticks = static_cast<double>(state.iterations());
        state.counters["reads_" + name] = static_cast<double>(counts.first) / ticks;
        state.counters["bytes_" + name] = static_cast<double>(counts.second) / ticks;
    }
    state.counters["locks"] = static_cast<double>(locks.size());
}
BENCHMARK(BM_LockTicksLiveDemo)->Unit(benchmark::kMicrosecond);

}  // namespace
