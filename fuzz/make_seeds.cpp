// Writes the seed corpora of the fuzz harnesses from the test builders (synthetic files only):
// make_seeds FOLDER makes FOLDER/<harness>/seed_N for every harness.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/read_every_family.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/data_table_builder.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/section_records_more.hpp"

namespace {

void WriteSeeds(const std::filesystem::path& folder, const std::string& harness,
                const std::vector<std::string>& seeds) {
    const std::filesystem::path place = folder / harness;
    std::filesystem::create_directories(place);
    for (std::size_t n = 0; n < seeds.size(); ++n) {
        std::ofstream(place / ("seed_" + std::to_string(n)), std::ios::binary) << seeds[n];
    }
}

// The simulated game's lists, modules and the first page of each region: small enough for a
// seed, and still the game as far as the attach's first steps look.
std::string SmallImage() {
    tw::MemoryImage image = tw::BuildSimulatedGame().image;
    for (tw::ImageRegion& region : image.regions) {
        region.bytes.resize(std::min<std::size_t>(region.bytes.size(), 256));
    }
    return tw::EncodeMemoryImage(image).value_or("");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    using namespace tw::test;
    WriteSeeds(folder, "save_fuzz",
               {BuildFullSave(4 * 1024), BuildFullSave(16 * 1024), BuildCollectionsSave(),
                SaveBuilder().Header().HeaderSizeField(100).Build()});
    WriteSeeds(folder, "achievements_fuzz",
               {BuildAchievementFile({{}, {"EffortLib_102", 1, 0, 3}}),
                BuildAchievementFile({{}}, std::nullopt)});
    WriteSeeds(
        folder, "edits_fuzz",
        {std::string("\0{\"progress\":{\"money\":100}}", 28),
         std::string("\0{\"inventory\":[{\"code\":\"Item_1\",\"count\":2}]}", 44),
         std::string("\1{\"letters\":[{\"key\":\"Mail_185\",\"read\":1}]}", 42),
         std::string("\1{\"pets\":[],\"cooking\":[{\"key\":\"Cooking_1036\"}]}", 47),
         std::string("\2{\"achievements\":[{\"key\":\"EffortLib_101\",\"opened\":1}]}", 55)});
    WriteSeeds(folder, "data_table_fuzz",
               {tw::simulation::SyntheticDataTable({.rowScale = 0, .extraRows = 2}),
                tw::simulation::SyntheticDataTable({.rowScale = 0, .extraRows = 0})});
    // The first byte names the group of `show` to read (one beyond the groups: every group).
    const std::size_t groups = tw::fuzz::ShowGroups().size();
    std::vector<std::string> images;
    for (std::size_t group = 0; group <= groups; ++group) {
        images.push_back(static_cast<char>(group) + SmallImage());
    }
    WriteSeeds(folder, "memory_image_fuzz", images);
    WriteSeeds(folder, "hostile_image_fuzz",
               {std::string("\x00\x00\x00\x01\x00\x00\x00", 7),
                std::string("\x05\x10\x00\x03\x00\x00\x00\x09\x00\x00\x02\x01\x00\x00", 14),
                std::string("\x11\x00\x00\x04\x00\x00\x00", 7)});
    // One change and then one group of `show` to read, for every group.
    std::vector<std::string> oneGroup;
    for (std::size_t group = 0; group < groups; ++group) {
        oneGroup.push_back(std::string("\x05\x10\x00\x03\x00\x00\x00", 7) +
                           static_cast<char>(group));
    }
    WriteSeeds(folder / "hostile_image_fuzz", "groups", oneGroup);
    return 0;
}
