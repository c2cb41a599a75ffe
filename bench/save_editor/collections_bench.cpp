// Map items, the seven flag lists and pets on a 1 MiB synthetic save with lists of the game's
// sizes (93 chests, 113 letters, 63 recipes, 128 chivalry entries, 110 manual pages, 164
// bestiary entries, 399 lore pages, 313 plot entries, 7 pets): the marker scan with the nine
// reads, and the in-place writes after "open all".

#include <benchmark/benchmark.h>

#include <string>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "tests/support/section_records_more.hpp"

namespace {

// Both benchmarks run on one crafted save, built on first use and kept, whose bytes go by copy
// into an OpenSave. InstallSections has to come first, because ReadCollections fetches each
// section from the save by its setting number and uses it at once. The read benchmark repeats scan
// and reads, then counts what the last pass left in the sections. The write benchmark reads once,
// opens all lists and then times only the writes, each pass over a fresh copy of the bytes.
constexpr std::size_t kSaveSize = 1024 * 1024;

const tw::Game1Catalogs& Catalogs() {
    static const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    return catalogs;
}

std::string Numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

const std::string& CollectionsSave() {
    static const std::string bytes = [] {
        tw::test::CollectionsSaveOptions o;
        // Emptied first so that the save holds exactly the 93 chests of the loop, whatever the
        // options start with.
        o.chests.clear();
        // The flag alternates with i: Chest0 gets 0, Chest1 gets 1, so 47 chests have 0 and 46
        // have 1.
        for (int i = 0; i < 93; ++i) {
            o.chests.push_back({Numbered("Chest", i) + "_Q01_Q01_cache_Chest",
                                static_cast<std::uint8_t>(i % 2), "4SCL"});
        }
        // From here assign replaces each list whole. The seven flag lists add up to 113 + 63 + 128
        // + 110 + 164 + 399 + 313 = 1290 entries; the pets are not among them.
        o.letters.assign(113, {});
        o.recipes.assign(63, {"Cooking_1036", 1, 5});
        o.chivalry.assign(128, {});
        o.manual.assign(110, {});
        o.bestiary.assign(164, {1, 0, 9});
        o.lore.assign(399, {1, 1, 0});
        o.plotDisplay.assign(313, {1, 0, 0});
        o.pets.assign(7, {});
        o.fillTo = kSaveSize;
        return tw::test::BuildCollectionsSave(o);
    }();
    return bytes;
}

void ReadCollections(tw::OpenSave& save, const std::string& bytes) {
    save.file = tw::SaveBytes(bytes);
    // The offsets belong to the bytes just stored, so the scan must follow the assignment and
    // precede the reads.
    save.offsets = tw::LocateSections(save.file);
    // Settings 1 to 3 are progress, inventory and party, which sections_bench.cpp measures. The
    // upper bound is itself a setting, hence <=.
    for (int k = 4; k <= tw::kSectionSettingCount; ++k) {
        tw::SaveSection* section = save.Section(static_cast<tw::SectionSetting>(k));
        // The same section objects are read again in every iteration, so each is cleared before
        // its next read.
        section->Clear();
        section->Read(save);
    }
}

void BM_ScanAndReadCollections(benchmark::State& state) {
    tw::OpenSave save;
    const tw::InstalledSections sections =
        tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    for (auto _ : state) {
        ReadCollections(save, CollectionsSave());
        benchmark::DoNotOptimize(save.offsets);
    }
    // Every list read whole: 1290 flag-list entries, 93 chests.
    std::size_t entries = 0;
    for (const tw::FlagListSection* list : sections.flagLists) {
        entries += list->Entries().size();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["chests"] = static_cast<double>(sections.mapItems->Items().size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CollectionsSave().size()));
}
BENCHMARK(BM_ScanAndReadCollections)->Unit(benchmark::kMillisecond);

void BM_WriteCollectionsAfterOpenAll(benchmark::State& state) {
    tw::OpenSave save;
    const tw::InstalledSections sections =
        tw::InstallSections(save, Catalogs(), tw::DisplayScript::Simplified);
    ReadCollections(save, CollectionsSave());
    // Done once, outside the timed loop: the sections keep the opened state, and every iteration
    // writes it again.
    for (tw::FlagListSection* list : sections.flagLists) {
        list->OpenAll(save);
    }
    for (auto _ : state) {
        // The writes change save.file, so each pass starts again from the original bytes. The
        // offsets found by ReadCollections still fit them. This copy is part of the measured time.
        save.file = tw::SaveBytes(CollectionsSave());
        for (int k = 4; k <= tw::kSectionSettingCount; ++k) {
            save.Section(static_cast<tw::SectionSetting>(k))->WriteInPlace(save);
        }
        benchmark::DoNotOptimize(save.file.Bytes().data());
    }
}
BENCHMARK(BM_WriteCollectionsAfterOpenAll)->Unit(benchmark::kMillisecond);

}  // namespace
