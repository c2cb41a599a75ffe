// FindPattern over a 16 MiB module image against one memmem pass over the same bytes.
// Target: within 2x (FindPattern reads its windows with overlap, so it searches about 1.5x
// the bytes).

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "memory_editor/core/game_data.hpp"
#include "platform/image/image_process_memory.hpp"

namespace {

constexpr tw::ProcessId kPid = 1000;
constexpr tw::Address kModule = 0x10000000;
constexpr std::size_t kModuleSize = std::size_t{16} << 20;
constexpr const char* kSignature = "C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F";

// Code-like bytes: random, with runs of common opcodes so the signature's first bytes recur.
std::vector<unsigned char> ModuleBytes() {
    std::vector<unsigned char> bytes(kModuleSize);
    std::mt19937 random(12345);
    const unsigned char common[] = {0x8B, 0xC6, 0x40, 0x0F, 0xCC, 0x00, 0xFF, 0x89};
    for (unsigned char& byte : bytes) {
        const unsigned value = random();
        byte = value % 4 == 0 ? common[(value >> 8) % sizeof common]
                              : static_cast<unsigned char>(value >> 16);
    }
    return bytes;
}

const std::vector<unsigned char>& SharedModule() {
    static const std::vector<unsigned char> bytes = ModuleBytes();
    return bytes;
}

// The signature is absent, so both searches cover the whole module.
void BM_FindPatternWholeModule(benchmark::State& state) {
    tw::MemoryImage image;
    image.processId = kPid;
    image.regions = {{kModule, 0x20, SharedModule()}};
    tw::ImageProcessMemory memory(std::move(image));
    std::vector<tw::Address> matches;
    const tw::PatternSearch search{kSignature, kModule, 1, 0, 0, 0, tw::FindPatternMode::Scan};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::FindPattern(memory, kPid, search, matches));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kModuleSize));
}
BENCHMARK(BM_FindPatternWholeModule)->Unit(benchmark::kMillisecond);

// The same image behind an implementation without View: every window is copied by Read, as
// on a live process.
class ReadOnlyAccess final : public tw::ProcessMemory {
  public:
    explicit ReadOnlyAccess(tw::ProcessMemory& inner) : m_inner(inner) {}
    bool Read(tw::ProcessId p, tw::Address a, std::span<unsigned char> out) override {
        return m_inner.Read(p, a, out);
    }
    bool Write(tw::ProcessId p, tw::Address a, std::span<const unsigned char> b) override {
        return m_inner.Write(p, a, b);
    }
    std::optional<std::uint64_t> RegionEnd(tw::ProcessId p, tw::Address a) override {
        return m_inner.RegionEnd(p, a);
    }
    std::string ProcessExeName(tw::ProcessId p) override { return m_inner.ProcessExeName(p); }
    std::optional<tw::ModuleInfo> FindModule(tw::ProcessId p, std::string_view n) override {
        return m_inner.FindModule(p, n);
    }
    std::uint32_t MakeWritable(tw::ProcessId p, tw::Address a) override {
        return m_inner.MakeWritable(p, a);
    }

  private:
    tw::ProcessMemory& m_inner;
};

void BM_FindPatternWholeModuleThroughReads(benchmark::State& state) {
    tw::MemoryImage image;
    image.processId = kPid;
    image.regions = {{kModule, 0x20, SharedModule()}};
    tw::ImageProcessMemory inner(std::move(image));
    ReadOnlyAccess memory(inner);
    std::vector<tw::Address> matches;
    const tw::PatternSearch search{kSignature, kModule, 1, 0, 0, 0, tw::FindPatternMode::Scan};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::FindPattern(memory, kPid, search, matches));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kModuleSize));
}
BENCHMARK(BM_FindPatternWholeModuleThroughReads)->Unit(benchmark::kMillisecond);

void BM_MemmemWholeModule(benchmark::State& state) {
    const std::vector<unsigned char>& bytes = SharedModule();
    const tw::ByteRun pattern = tw::PatternBytes(kSignature);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            memmem(bytes.data(), bytes.size(), pattern.data(), pattern.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kModuleSize));
}
BENCHMARK(BM_MemmemWholeModule)->Unit(benchmark::kMillisecond);

}  // namespace
