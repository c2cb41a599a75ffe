// The progress, inventory and party sections on a 1 MiB synthetic save: the marker scan with
// the three reads, the in-place writes of an unchanged save, and a save whose spell list and
// scene code grow (the resizing writes with the block directory and the header size field);
// and a crafted save of many item codes that no catalog names.

#include <benchmark/benchmark.h>

#include <string>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"
#include "tests/support/section_records.hpp"

namespace {

constexpr std::size_t kSaveSize = 1024 * 1024;

const tw::Game1Catalogs& Catalogs() {
    static const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    return catalogs;
}

// Twelve full categories of 80 items and twelve characters, filled to 1 MiB.
const std::string& SectionsSave() {
    static const std::string bytes = [] {
        tw::test::SectionsSaveOptions options;
        options.bag.clear();
        const std::vector<std::string>& items = Catalogs().Rows(tw::Game1Catalog::Items);
        for (int c = 0; c < tw::kItemCategoryCount; ++c) {
            std::vector<tw::test::TestItem>& category = options.bag.emplace_back();
            for (int k = 0; k < 80; ++k) {
                const std::string& row = items[static_cast<std::size_t>(c * 80 + k) % items.size()];
                category.push_back({std::string(tw::CatalogRowField(row, 1)), k});
            }
        }
        const std::vector<tw::test::TestCharacter> three = tw::test::DefaultParty();
        for (int i = 0; i < 4; ++i) {
            options.party.insert(options.party.end(), three.begin(), three.end());
        }
        options.fillTo = kSaveSize;
        return tw::test::BuildSectionsSave(options);
    }();
    return bytes;
}

// The core read with the three settings on.
void ReadAll(tw::OpenSave& save, const std::string& bytes) {
    tw::ReadSettings settings;
    for (const tw::SectionSetting setting :
         {tw::SectionSetting::Progress, tw::SectionSetting::Inventory, tw::SectionSetting::Party}) {
        tw::SetSectionSetting(settings, setting, true);
    }
    static_cast<void>(tw::ReadSaveSections(save, settings, bytes, tw::DisplayScript::Simplified));
    save.canSave = true;
}

void WriteAll(tw::OpenSave& save, const tw::InstalledSections& s, const std::string& bytes) {
    save.file = tw::SaveBytes(bytes);
    s.progress->WriteInPlace(save);
    s.inventory->WriteInPlace(save);
    s.party->WriteInPlace(save);
    s.party->WriteResizing(save);
    s.progress->WriteResizing(save);
}

void BM_ReadSections(benchmark::State& state) {
    tw::OpenSave save;
    tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    for (auto _ : state) {
        ReadAll(save, SectionsSave());
        benchmark::DoNotOptimize(save.offsets);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SectionsSave().size()));
}
BENCHMARK(BM_ReadSections)->Unit(benchmark::kMicrosecond);

// The three reads alone, on offsets found once.
void BM_SectionReadsOnly(benchmark::State& state) {
    tw::OpenSave save;
    tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    save.file = tw::SaveBytes(SectionsSave());
    save.offsets = tw::LocateSections(save.file);
    for (auto _ : state) {
        for (int k = 1; k <= 3; ++k) {
            tw::SaveSection* section = save.Section(static_cast<tw::SectionSetting>(k));
            section->Clear();
            section->Read(save);
        }
    }
}
BENCHMARK(BM_SectionReadsOnly)->Unit(benchmark::kMicrosecond);

void BM_WriteSectionsUnchanged(benchmark::State& state) {
    tw::OpenSave save;
    const tw::InstalledSections sections =
        tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    ReadAll(save, SectionsSave());
    for (auto _ : state) {
        WriteAll(save, sections, SectionsSave());
        benchmark::DoNotOptimize(save.file.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SectionsSave().size()));
}
BENCHMARK(BM_WriteSectionsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_WriteSectionsResizing(benchmark::State& state) {
    tw::OpenSave save;
    const tw::InstalledSections sections =
        tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    for (auto _ : state) {
        state.PauseTiming();
        ReadAll(save, SectionsSave());
        sections.party->AddSpells(save, 0, {1010});
        sections.progress->SetManualSceneEditing(true);
        sections.progress->SetSceneCode("Q01Y");
        state.ResumeTiming();
        WriteAll(save, sections, SectionsSave());
        benchmark::DoNotOptimize(save.file.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SectionsSave().size()));
}
BENCHMARK(BM_WriteSectionsResizing)->Unit(benchmark::kMicrosecond);

// A crafted save whose bag holds `count` item codes that no catalog names, in twelve
// categories: each name is looked up in the item catalog's index, built once.
std::string UnknownCodesSave(int count) {
    tw::test::SectionsSaveOptions options;
    options.bag.assign(tw::kItemCategoryCount, {});
    for (int i = 0; i < count; ++i) {
        options.bag[static_cast<std::size_t>(i % tw::kItemCategoryCount)].push_back(
            {"Unknown_" + std::to_string(i), 1});
    }
    return tw::test::BuildSectionsSave(options);
}

void BM_ReadUnknownItemCodes(benchmark::State& state) {
    const std::string bytes = UnknownCodesSave(static_cast<int>(state.range(0)));
    tw::OpenSave save;
    tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    for (auto _ : state) {
        ReadAll(save, bytes);
        benchmark::DoNotOptimize(save.offsets);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
// 20,000 codes (about 0.8 MB) and about 20 MB of codes.
BENCHMARK(BM_ReadUnknownItemCodes)->Arg(20'000)->Arg(540'000)->Unit(benchmark::kMillisecond);

}  // namespace
