// The text `ashgrove dump` prints, written with the inventory item by item, is the text of the
// whole dump's JSON tree: for a save with a bag (also with codes that are no valid GBK), one
// without, and the achievement file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/ashgrove/json_support.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/section_records.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

TEST(AshgroveDumpText, IsTheTextOfTheWholeTree) {
    SectionsSaveOptions withOddCodes;
    withOddCodes.bag = {{{"1406_Item", 3}, {"\x81\"\\\x7f", 5}}, {}, {{"9999_Test", 1}}};
    SaveBuilder headerOnly;
    headerOnly.Header();
    const struct {
        const char* name;
        std::string file;
        std::string bytes;
    } cases[] = {
        {"sections", "save01.sav", BuildSectionsSave()},
        {"odd codes", "save02.sav", BuildSectionsSave(withOddCodes)},
        {"no bag", "save03.sav", headerOnly.Build()},
        {"achievements", "userdata.SAV", BuildAchievementFile({{"EffortLib_101", 1, 0, 5}}, 7)},
    };
    const Game1Catalogs catalogs = LoadCatalogs({});
    for (const auto& c : cases) {
        const auto read = ashgrove::ReadSections(fs::path(c.file), c.bytes, catalogs);
        EXPECT_EQ(ashgrove::DumpText(c.file, *read),
                  ashgrove::Printed(ashgrove::DumpJson(c.file, *read)))
            << c.name;
    }
}

}  // namespace
}  // namespace tw::test
