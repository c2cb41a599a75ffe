/*
 * Checks how the bag is read from a synthetic save, edited, searched and written back. The fixture
 * keeps one section: Read fills it and returns the open save, edits change the section and mark
 * that save as unsaved, and WriteInPlaceOf puts the quantities into a copy of the bytes. Comparing
 * whole byte strings shows that nothing beside the edited quantities moves. Rows count from 1 and
 * categories from 0, and the search position is state kept between calls.
 */
#include "save_editor/core/sections/inventory.hpp"

#include <gtest/gtest.h>

#include "common/text/hex.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

class InventoryTest : public ::testing::Test {
  protected:
    InventoryTest() : section(BuiltInCatalogs(), DisplayScript::Simplified) {}
    OpenSave Read(const std::string& bytes) { return ReadInto(bytes, section); }
    InventorySection section;
};

TEST_F(InventoryTest, ReadsEveryCategoryInFileOrder) {
    SaveBuilder builder;
    // The builder is passed along so that it can tell where the bag record starts, which the check
    // of quantityPos needs.
    const std::string bytes = BuildSectionsSave({}, &builder);
    Read(bytes);
    const auto& items = section.Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].code, "1406_Item");
    EXPECT_EQ(items[0].id, 1406);
    EXPECT_EQ(ToUtf8(items[0].name), "木梅针");
    EXPECT_EQ(GbkToUtf8(section.SearchLabel(1)), "【攻击】木梅针");
    EXPECT_EQ(items[0].quantity, 3);
    // The quantity lies 8 bytes behind the code (4 unused bytes between).
    EXPECT_EQ(items[0].quantityPos, builder.RecordStart("KitBag70BK") + 10 + 4 + 4 + 9 + 4);
    EXPECT_EQ(items[1].quantity, 5);
    EXPECT_EQ(items[2].category, 1);
    EXPECT_EQ(items[2].quantity, 7);
    EXPECT_EQ(items[3].category, 2);
    EXPECT_EQ(ToUtf8(items[3].name), "未知");
    // An end row is one past the category's last row, with rows counted from 1. Two items in
    // category 0 give 3, one more in each of the next two gives 4 and 5, and the empty categories
    // up to 11 repeat 5.
    EXPECT_EQ(section.CategoryEndRow(0), 3);
    EXPECT_EQ(section.CategoryEndRow(1), 4);
    EXPECT_EQ(section.CategoryEndRow(2), 5);
    EXPECT_EQ(section.CategoryEndRow(11), 5);
    ASSERT_EQ(section.CategoryList(0).size(), 2u);
    EXPECT_EQ(section.CategoryList(0)[1].id, 1407);
}

TEST_F(InventoryTest, EmptyCategoryMakesLaterCategoriesEmpty) {
    SectionsSaveOptions options;
    // The empty second category ends the reading, so the 1407_Item in the third is not listed.
    options.bag = {{{"1406_Item", 3}}, {}, {{"1407_Item", 5}}};
    Read(BuildSectionsSave(options));
    ASSERT_EQ(section.Items().size(), 1u);
    EXPECT_EQ(section.CategoryEndRow(11), 2);
}

TEST_F(InventoryTest, UnchangedWriteKeepsEveryByteAndAnEditChangesOnlyItsQuantity) {
    const std::string bytes = BuildSectionsSave();
    OpenSave save = Read(bytes);
    EXPECT_EQ(WriteInPlaceOf(save, bytes, section), bytes);

    // Row 1 is Items()[0]. Leading digits are taken, so "42abc" gives 42, and a text without
    // digits gives 0. Row 5 lies behind the four items and is refused.
    ASSERT_TRUE(section.SetQuantity(save, 1, "42abc"));
    EXPECT_TRUE(save.unsaved);
    EXPECT_FALSE(section.SetQuantity(save, 5, "1"));
    section.SetQuantity(save, 2, "letters");
    const std::string written = WriteInPlaceOf(save, bytes, section);
    std::string expected = bytes;
    const auto at = [](const InventoryItem& item) {
        return static_cast<std::size_t>(item.quantityPos);
    };
    expected.replace(at(section.Items()[0]), 4, I32Bytes(42));
    expected.replace(at(section.Items()[1]), 4, I32Bytes(0));
    EXPECT_EQ(written, expected);
}

TEST_F(InventoryTest, SetAllQuantitiesCoversTheChosenCategoryOrAll) {
    OpenSave save = Read(BuildSectionsSave());
    section.SetAllQuantitiesText("77");
    EXPECT_EQ(GbkToUtf8(section.AllQuantitiesCaption()), "全部数量=77");
    section.SetAllQuantities(save, 1);
    EXPECT_EQ(section.Items()[0].quantity, 3);
    EXPECT_EQ(section.Items()[2].quantity, 77);
    EXPECT_EQ(section.Items()[3].quantity, 1);
    section.SetAllQuantities(save, 0);
    EXPECT_EQ(section.Items()[1].quantity, 77);
    EXPECT_EQ(section.Items()[3].quantity, 1);
    // The mark is cleared so that the checks below show what each call does: filling all
    // categories sets it again, while index -1 chooses nothing and leaves it unset.
    save.unsaved = false;
    section.SetAllQuantitiesText("99");
    section.SetAllQuantities(save, kAllCategoriesIndex);
    for (const InventoryItem& item : section.Items()) {
        EXPECT_EQ(item.quantity, 99);
    }
    EXPECT_TRUE(save.unsaved);
    save.unsaved = false;
    section.SetAllQuantities(save, -1);
    EXPECT_FALSE(save.unsaved);
}

TEST_F(InventoryTest, FindItemContinuesAfterTheLastHitAndStartsOver) {
    Read(BuildSectionsSave());
    EXPECT_EQ(section.FindItem(Gbk("【攻击】")), 1);
    EXPECT_EQ(section.FindItem(Gbk("【攻击】")), 2);
    // The search goes on behind row 2 and finds no further match. That returns 0 and moves the
    // position back to the start, so the next search can find row 1 again.
    EXPECT_EQ(section.FindItem(Gbk("【攻击】")), 0);
    EXPECT_EQ(section.FindItem(Gbk("梅")), 1);
    EXPECT_EQ(section.FindItem(Gbk("未知")), 4);
    EXPECT_EQ(section.FindItem(Gbk("nothing")), 0);
    EXPECT_EQ(section.SearchPosition(), 0);
}

TEST_F(InventoryTest, MissingMarkerOrCorruptCountsReadAndWriteNothing) {
    SaveBuilder builder;
    // A huge item count is followed by a negative length and too few bytes. The reader has to give
    // up without items, and the write must then leave the record as it is.
    builder.Header().Record("KitBag70BK", I32Bytes(0x7FFFFFFF) + I32Bytes(-5) + "abc");
    const std::string corrupt = builder.Build();
    OpenSave save = Read(corrupt);
    EXPECT_TRUE(section.Items().empty());
    EXPECT_EQ(WriteInPlaceOf(save, corrupt, section), corrupt);

    SaveBuilder none;
    none.Header();
    OpenSave empty = Read(none.Build());
    EXPECT_TRUE(section.Items().empty());
    EXPECT_EQ(section.CategoryLabel(kAllCategoriesIndex).bytes, Gbk("【全部】"));
}

}  // namespace
}  // namespace tw::test
