// Reading a 1 MiB synthetic save that has every section: the whole Load (file read, tag check,
// marker scan) and the marker scan alone, against one memmem pass for a single marker over the
// same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/save_operations.hpp"
#include "tests/support/save_builder.hpp"

namespace {

constexpr std::size_t kSaveSize = 1024 * 1024;

const std::string& FullSave() {
    static const std::string bytes = tw::test::BuildFullSave(kSaveSize);
    return bytes;
}

// A save whose filler names are full of digits, as real key names are ("Quest_12"): many
// positions look like the start of a marker ("10", "40", "58") and must be checked further.
const std::string& DigitHeavySave() {
    static const std::string bytes = [] {
        tw::test::SaveBuilder builder;
        builder.Header().HeaderSizeField(1234).Record("60RP", tw::test::I32Bytes(5));
        for (std::int32_t n = 0; builder.Size() < static_cast<std::int64_t>(kSaveSize) - 512; ++n) {
            builder.Record(
                "TestKey_" + std::to_string(1000 + n % 9000) + "_" + std::to_string(n % 100),
                tw::test::I32Bytes(n % 1000));
        }
        builder.Directory(tw::test::SaveBuilder::StandardEntries({12}));
        return builder.Build();
    }();
    return bytes;
}

void BM_LocateSections(benchmark::State& state) {
    const tw::SaveBytes file(FullSave());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::LocateSections(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.Size());
}
BENCHMARK(BM_LocateSections)->Unit(benchmark::kMicrosecond);

void BM_LocateSectionsDigitHeavy(benchmark::State& state) {
    const tw::SaveBytes file(DigitHeavySave());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::LocateSections(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.Size());
}
BENCHMARK(BM_LocateSectionsDigitHeavy)->Unit(benchmark::kMicrosecond);

// The read of the core operations: the file read with its checks, the tag and the marker scan
// with no section setting on (the window's Load adds only its questions to this).
void BM_Load(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "tallowin_bench_save01.sav";
    tw::test::WriteTestFile(path, FullSave());
    tw::OpenSave save;
    tw::SetChosenPath(save, path);
    const tw::ReadSettings settings;
    for (auto _ : state) {
        const tw::Result<std::string> bytes = tw::ReadSaveFile(path);
        if (!bytes || bytes->substr(4, 4) != "44RP") {
            state.SkipWithError("the synthetic save cannot be read as a save");
            break;
        }
        static_cast<void>(
            tw::ReadSaveSections(save, settings, *bytes, tw::DisplayScript::Simplified));
        benchmark::DoNotOptimize(save.offsets);
    }
    if (save.offsets.directoryMarker == 0) {
        state.SkipWithError("the synthetic save was not scanned to its directory");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FullSave().size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// One pass of memmem over the bytes for one marker, counting every occurrence.
void BM_MemmemOneMarker(benchmark::State& state) {
    const std::string& bytes = FullSave();
    constexpr std::string_view marker = "60RP";
    for (auto _ : state) {
        std::size_t hits = 0;
        const char* at = bytes.data();
        const char* end = bytes.data() + bytes.size();
        while (const void* found =
                   memmem(at, static_cast<std::size_t>(end - at), marker.data(), marker.size())) {
            ++hits;
            at = static_cast<const char*>(found) + 1;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_MemmemOneMarker)->Unit(benchmark::kMicrosecond);

}  // namespace
