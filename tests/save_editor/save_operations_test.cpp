// The core operations on a save that the window, the command-line tool and the benchmarks
// share: the read with its script and warnings, and the write of the open save to its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/section_records.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Runs a save through the shared operations: ReadSaveSections takes the bytes, fills the open save
// and its installed sections and returns warnings, a section then edits its data, and WriteSave
// stores the result at the chosen path. The sections must be installed on the save before the
// first read. The catalogs are loaded once, on first use, and shared by the tests.
const Game1Catalogs& Catalogs() {
    static const Game1Catalogs catalogs = LoadCatalogs({});
    return catalogs;
}

ReadSettings InventoryOn() {
    ReadSettings settings;
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    return settings;
}

// Member order matters: sections is built from save, so save has to be declared before it. The
// folder carries the running test's name, which keeps the tests out of each other's files.
struct SaveOperationsTest : testing::Test {
    fs::path folder = fs::path(testing::TempDir()) /
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    OpenSave save;
    InstalledSections sections = InstallSections(save, Catalogs(), DisplayScript::Simplified);
    std::string bytes = test::BuildSectionsSave();

    void SetUp() override {
        // Clears what an earlier run left, so a stale save or the directory made by the last test
        // cannot change a result.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
};

TEST(FileTag, IsTheTextOfUpToFourBytesAtOffsetFour) {
    // The tag may be shorter than four bytes: six bytes of input leave "44", and a NUL ends it
    // early, as in "4". That case passes its length of 8 because the literal would otherwise stop
    // at the NUL.
    const struct {
        std::string bytes;
        std::string tag;
    } cases[] = {
        {"", ""},
        {"abcd", ""},
        {"abcd44", "44"},
        {"abcd44RPxyz", "44RP"},
        {std::string("abcd4\0RP", 8), "4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTag(c.bytes), c.tag) << c.bytes;
    }
}

TEST_F(SaveOperationsTest, TheReadNamesEverythingInTheScriptItIsGiven) {
    // Field 1 of a catalog row is the key stored in the save, and field 2 is the name shown in the
    // list.
    const std::string& row = Catalogs().Rows(Game1Catalog::Items).front();
    test::SectionsSaveOptions options;
    options.bag = {{{std::string(CatalogRowField(row, 1)), 3}}};
    const std::string withItem = test::BuildSectionsSave(options);

    // The sections were put in place for the simplified script; the read says traditional.
    static_cast<void>(ReadSaveSections(save, InventoryOn(), withItem, DisplayScript::Traditional));
    ASSERT_EQ(sections.inventory->Items().size(), 1u);
    EXPECT_EQ(sections.inventory->Items()[0].name,
              ListDisplayText(DisplayScript::Traditional, CatalogRowField(row, 2)));

    // Reading the same bytes again on the same save must replace the names left by the read
    // before.
    static_cast<void>(ReadSaveSections(save, InventoryOn(), withItem, DisplayScript::Simplified));
    EXPECT_EQ(sections.inventory->Items()[0].name,
              ListDisplayText(DisplayScript::Simplified, CatalogRowField(row, 2)));
}

TEST_F(SaveOperationsTest, TheReadKeepsTheBytesAndTellsOfDamage) {
    EXPECT_TRUE(ReadSaveSections(save, InventoryOn(), bytes, DisplayScript::Simplified).empty());
    EXPECT_EQ(save.file.Bytes(), bytes);
    EXPECT_TRUE(save.loaded);

    // Half the file no longer has its block directory, which is reported as one warning rather
    // than as a failed call.
    const std::vector<ReadWarning> cut = ReadSaveSections(
        save, InventoryOn(), bytes.substr(0, bytes.size() / 2), DisplayScript::Simplified);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, "no block directory: the file may be cut short or damaged");
}

TEST_F(SaveOperationsTest, TheWriteReportsWhetherItWroteAndNeverReplacesWhatItCannotRead) {
    const fs::path path = folder / "save01.sav";
    test::WriteTestFile(path, bytes);
    SetChosenPath(save, path);
    static_cast<void>(ReadSaveSections(save, InventoryOn(), bytes, DisplayScript::Simplified));
    // Empties the bytes held in memory, so WriteSave has to take the current content from the file
    // at the chosen path.
    save.file = SaveBytes();

    // Unchanged: nothing written.
    Result<bool> written = WriteSave(save, InventoryOn());
    ASSERT_TRUE(written) << written.error();
    EXPECT_FALSE(*written);

    // An edit: written, and the save no longer unsaved.
    ASSERT_TRUE(sections.inventory->SetQuantity(save, 1, "42"));
    EXPECT_TRUE(save.unsaved);
    written = WriteSave(save, InventoryOn());
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(*written);
    EXPECT_FALSE(save.unsaved);
    static_cast<void>(ReadSaveSections(save, InventoryOn(), ReadWholeFile(path).value_or(""),
                                       DisplayScript::Simplified));
    // The 1 given to SetQuantity counts from one and means Items()[0]. The 42 comes from the file,
    // which was read anew.
    EXPECT_EQ(sections.inventory->Items()[0].quantity, 42);

    // A folder in the save's place is not read, so not replaced; the edit stays unsaved.
    ASSERT_TRUE(sections.inventory->SetQuantity(save, 1, "43"));
    // The file must go first, since a directory cannot be created under a name already taken by a
    // file.
    fs::remove(path);
    fs::create_directory(path);
    written = WriteSave(save, InventoryOn());
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.error().empty());
    EXPECT_TRUE(save.unsaved);
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace tw
