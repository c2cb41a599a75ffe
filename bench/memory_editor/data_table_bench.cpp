// Dumping a 50 MB synthetic data.table as the table page does (the file read, its tables
// found, every table dumped row after row), against reading the same file once.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/file_io.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"
#include "simulator/data_table_builder.hpp"

namespace {

// About 150 KB per unit of scale.
constexpr std::uint32_t kRowScale = 333;

// The static's initializer builds and writes the file on the first call, and later calls return
// the same path. Callers fetch the path before their timed loop, so this work is never measured.
// At about 150 KB per unit, a scale of 333 gives roughly 50 MB.
const std::filesystem::path& SyntheticFile() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "tw_data_table_bench.table";
        const std::string bytes = tw::simulation::SyntheticDataTable({.rowScale = kRowScale});
        // An empty result means the write succeeded. There is no benchmark state here to report a
        // failure to, so the program ends.
        if (!tw::WriteFileAtomically(file, bytes).empty()) {
            std::abort();
        }
        return file;
    }();
    return path;
}

void BM_ReadFileOnce(benchmark::State& state) {
    const std::filesystem::path& path = SyntheticFile();
    for (auto _ : state) {
        std::optional<std::string> bytes = tw::ReadWholeFile(path);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMillisecond);

// Shared body of the dump benchmarks, which differ only in the fields they pass. Each iteration
// reads the file again, so the time covers reading and finding the tables as well as dumping them.
void DumpEveryTable(benchmark::State& state, const tw::DumpFields& fields) {
    const std::filesystem::path& path = SyntheticFile();
    std::size_t dumped = 0;
    for (auto _ : state) {
        tw::DataTableFileRead read = tw::ReadDataTableFile(path);
        std::string buffer;
        for (const tw::TableBlock& table : read.file->Tables()) {
            // The buffer holds one table's text at a time, so its size after the dump is that
            // table's share of the total.
            buffer.clear();
            // Row starts belong to one table, so each table begins with an empty set.
            tw::TableRowStarts starts;
            const std::string problem = tw::AppendTableDump(*read.file, table, starts, fields,
                                                            tw::DisplayScript::Simplified, buffer);
            if (!problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
            dumped += buffer.size();
        }
        benchmark::DoNotOptimize(dumped);
    }
    // Counts the file's bytes rather than the dumped text, so the rate compares directly with
    // BM_ReadFileOnce.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_DumpEveryTableDefaultFields(benchmark::State& state) {
    DumpEveryTable(state, tw::DumpFields());
}
BENCHMARK(BM_DumpEveryTableDefaultFields)->Unit(benchmark::kMillisecond);

void BM_DumpEveryTableAllText(benchmark::State& state) {
    tw::DumpFields fields;
    fields.allText = true;
    DumpEveryTable(state, fields);
}
BENCHMARK(BM_DumpEveryTableAllText)->Unit(benchmark::kMillisecond);

}  // namespace
