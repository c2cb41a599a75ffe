// `ashgrove dump` on a crafted save of about 20 MB whose bag holds 540,000 item codes that no
// catalog names: the file read, the tag check, the read of every section, the JSON and its
// text (all of the command but the print).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cli/ashgrove/info_keys.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "common/file_io.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "tests/support/section_records.hpp"

namespace {

std::string UnknownCodesSave(int count) {
    tw::test::SectionsSaveOptions options;
    options.bag.assign(tw::kItemCategoryCount, {});
    for (int i = 0; i < count; ++i) {
        options.bag[static_cast<std::size_t>(i % tw::kItemCategoryCount)].push_back(
            {"Unknown_" + std::to_string(i), 1});
    }
    return tw::test::BuildSectionsSave(options);
}

void BM_DumpUnknownItemCodes(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "tallowin_bench_unknown_codes.sav";
    const std::string crafted = UnknownCodesSave(static_cast<int>(state.range(0)));
    if (!tw::WriteFileAtomically(path, crafted)) {
        state.SkipWithError("the crafted save cannot be written");
        return;
    }
    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    std::size_t printed = 0;
    for (auto _ : state) {
        tw::Result<std::string> bytes = tw::ReadSaveFile(path);
        if (!bytes || !ashgrove::TagRefusal(path, *bytes).empty()) {
            state.SkipWithError("the crafted save cannot be read as a save");
            break;
        }
        const auto read = ashgrove::ReadSections(path, std::move(*bytes), catalogs);
        const std::string text = ashgrove::DumpText(path, *read);
        printed = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file MB"] = static_cast<double>(crafted.size()) / 1e6;
    state.counters["JSON MB"] = static_cast<double>(printed) / 1e6;
    std::filesystem::remove(path);
}
// About 0.8 MB (20,000 codes) and about 20 MB (540,000 codes).
BENCHMARK(BM_DumpUnknownItemCodes)->Arg(20'000)->Arg(540'000)->Unit(benchmark::kMillisecond);

}  // namespace
