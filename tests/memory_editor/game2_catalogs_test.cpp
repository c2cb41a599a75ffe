/*
 * Checks the lookup tables behind ids and names: bar-separated GBK rows, with a built-in version
 * of each table and an optional replacement from a user's catalogs folder. The first tests load
 * without a folder and pin row counts, row order and the lookups by id or text. The
 * UserCatalogTest fixture writes files to a temporary folder and checks that a complete file
 * replaces its built-in table, while a faulty one is rejected with a reason and the built-in table
 * stays. The last tests cover category labels and character names.
 */
#include "memory_editor/core/catalogs/game2_catalogs.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/catalogs/character_names.hpp"

namespace tw {
namespace {

using K = Game2CatalogKind;

// What one catalog should hold. The two views point at string literals, so they stay valid for the
// whole run. rows must be at least 1, because the test reads row rows - 1.
struct QuotedRows {
    K kind;
    std::size_t rows;
    std::string_view first;  // UTF-8
    std::string_view last;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a case instead
// of the struct's bytes.
void PrintTo(const QuotedRows& q, std::ostream* os) {
    *os << Game2CatalogInfoOf(q.kind).fileName;
}

class BuiltInCatalogTest : public ::testing::TestWithParam<QuotedRows> {};

// The built-in catalogs hold exactly the rows known for certain, first and last as quoted.
TEST_P(BuiltInCatalogTest, HoldsTheKnownRows) {
    const QuotedRows& q = GetParam();
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    const Game2Catalog& catalog = catalogs.Get(q.kind);
    // An ASSERT, so that the two rows read below are known to exist.
    ASSERT_EQ(catalog.RowCount(), q.rows);
    EXPECT_EQ(GbkToUtf8(catalog.Row(0)), q.first);
    EXPECT_EQ(GbkToUtf8(catalog.Row(q.rows - 1)), q.last);
    const std::string_view text = Game2CatalogFile(Game2CatalogInfoOf(q.kind).fileName);
    EXPECT_TRUE(text.ends_with("\r\n"));
    // An empty string means the shape is accepted. The needed row count is not part of this check:
    // the built-in item text passes with 2 rows, while a user's item file must have 638.
    EXPECT_EQ(CheckGame2CatalogShape(Game2CatalogInfoOf(q.kind), text), "");
}

// One case per catalog kind, 18 in all. A catalog with a single row quotes that row as both first
// and last.
INSTANTIATE_TEST_SUITE_P(
    Game2, BuiltInCatalogTest,
    ::testing::Values(QuotedRows{K::Scene, 2, "1001|q01|长安|", "1906|q18|无厌伽蓝|"},
                      QuotedRows{K::Coordinate, 1,
                                 "q01r26|q01r26|q01r26|0.201102|-3.31662|0.00815825|长安|",
                                 "q01r26|q01r26|q01r26|0.201102|-3.31662|0.00815825|长安|"},
                      QuotedRows{K::Skill, 2, "0|100|辈辈猴普攻|", "0|90050|猫草普攻|"},
                      QuotedRows{K::Blueprint, 21, "10001|图纸客厅|", "99993|露天厨房二级|"},
                      QuotedRows{K::Seed, 17, "11200|蔬菜种子|", "11209|糯米种子|"},
                      QuotedRows{K::Incense, 16, "1|沉碧拂衣|", "1000|不加香料|"},
                      QuotedRows{K::Letter, 1, "0|101|求帮助|", "0|101|求帮助|"},
                      QuotedRows{K::Star, 1, "101|1|存影|", "101|1|存影|"},
                      QuotedRows{K::TableName, 2, "hotspring|温泉香料|", "parts_e|分解编号|"},
                      QuotedRows{K::LevelAttribute, 1, "102|1|51|57|57|8|8|8|6|9|10|11|9|9|13|0|0|",
                                 "102|1|51|57|57|8|8|8|6|9|10|11|9|9|13|0|0|"},
                      QuotedRows{K::Entry, 2, "1|1001|海市", "5|1067|通天之器"},
                      QuotedRows{K::Equipment, 2, "0|2000|松纹剑|", "5|9999|神秘饰品|"},
                      QuotedRows{K::Chivalry, 1, "1|1|缺钱花·一|", "1|1|缺钱花·一|"},
                      QuotedRows{K::Achievement, 2, "0|101|初出茅庐|", "0|689|潜龙在渊|"},
                      QuotedRows{K::Monster, 2, "3|500|小熊|", "6|44444|魔偶|"},
                      QuotedRows{K::Dish, 2, "1|1400|茯苓饼|", "1|1502|烤糊的月饼|"},
                      QuotedRows{K::Item, 2, "1|1000|飞镖|", "9|8408|固元四|"},
                      QuotedRows{K::MirrorFlower, 17, "0|101|碧波琉璃灯|", "0|117|厌火石柱|"}));

TEST(Game2CatalogTest, EighteenCatalogsEachFromItsOwnFile) {
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    ASSERT_EQ(Game2CatalogInfos().size(), 18u);
    ASSERT_EQ(catalogs.Sources().size(), 18u);
    for (const Game2CatalogInfo& info : Game2CatalogInfos()) {
        EXPECT_FALSE(Game2CatalogFile(info.fileName).empty()) << info.fileName;
        // Get must return the catalog of the kind it was asked for; tables stored in another order
        // than the kinds would show up here.
        EXPECT_EQ(catalogs.Get(info.kind).Kind(), info.kind);
    }
}

TEST(Game2CatalogTest, ShortCatalogsAreWholeAndInOrder) {
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    const Game2Catalog& seeds = catalogs.Get(K::Seed);
    EXPECT_EQ(GbkToUtf8(seeds.Row(2)), "11217|芍药种子|");  // not sorted by id
    const Game2Catalog& flowers = catalogs.Get(K::MirrorFlower);
    // Fields are numbered from 1, here with the category first and the id second. The 17 ids run
    // without a gap from 101 to 101 + 16 = 117.
    for (std::size_t i = 0; i < flowers.RowCount(); ++i) {
        EXPECT_EQ(flowers.Field(i, 1), "0");
        EXPECT_EQ(flowers.Field(i, 2), std::to_string(101 + i));
    }
    EXPECT_EQ(GbkToUtf8(flowers.Name(8)), "沈曦的日记");
}

TEST(Game2CatalogTest, LooksUpByIdAsANumber) {
    const Game2Catalogs catalogs = LoadGame2Catalogs({});
    const Game2Catalog& items = catalogs.Get(K::Item);
    // The lookup gives a row position counted from 0: 8408 is in the second item row, so 1. The
    // ASSERT keeps the next line from dereferencing an empty optional.
    ASSERT_EQ(items.FindById(8408), 1u);
    EXPECT_EQ(GbkToUtf8(items.Name(*items.FindById(8408))), "固元四");
    EXPECT_FALSE(items.FindById(9));  // the category column is not the id
    EXPECT_FALSE(items.FindById(1234));
    // Two-column catalogs look up column 1.
    EXPECT_EQ(catalogs.Get(K::Incense).FindById(1000), 15u);
    // Blueprint rows have two columns, so the name is field 2 here, while it is field 3 for items;
    // Name has to pick the right one.
    EXPECT_EQ(
        GbkToUtf8(catalogs.Get(K::Blueprint).Name(*catalogs.Get(K::Blueprint).FindById(99992))),
        "露天厨房一级");
    // The entry catalog has no trailing bar; its third field is still the name.
    const Game2Catalog& entries = catalogs.Get(K::Entry);
    EXPECT_EQ(GbkToUtf8(entries.Name(*entries.FindById(1067))), "通天之器");
    // Text lookups (map codes, table names).
    EXPECT_EQ(catalogs.Get(K::Scene).FindByText(2, "q18"), 1u);
    EXPECT_EQ(GbkToUtf8(catalogs.Get(K::TableName)
                            .Field(*catalogs.Get(K::TableName).FindByText(1, "parts_e"), 2)),
              "分解编号");
    // parts is only the beginning of parts_e; a text lookup must match the whole field.
    EXPECT_FALSE(catalogs.Get(K::TableName).FindByText(1, "parts"));
}

TEST(Game2CatalogTest, NumberFieldsCompareAsWholeNumbers) {
    EXPECT_TRUE(FieldEqualsNumber("101", 101));
    EXPECT_TRUE(FieldEqualsNumber("-1", -1));
    // Nothing is skipped or filled in: empty text is not 0, and neither a trailing letter nor a
    // leading blank is ignored.
    EXPECT_FALSE(FieldEqualsNumber("", 0));
    EXPECT_FALSE(FieldEqualsNumber("101x", 101));
    EXPECT_FALSE(FieldEqualsNumber(" 101", 101));
}

// Gives each test an empty catalogs folder under the system's temporary directory. The folder name
// depends on the run's seed and not on the test, so SetUp first removes whatever an earlier test
// or an aborted run left there.
class UserCatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("tallowin-game2-catalogs-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "catalogs");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }
    // Stores the text as GBK, the encoding of the catalogs. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    void Write(std::string_view name, std::string_view utf8) {
        ASSERT_EQ(
            WriteFileAtomically(m_root / "catalogs" / std::string(name), Utf8ToGbk(utf8)).error(),
            "");
    }
    std::filesystem::path m_root;
};

// A file of `count` rows "category|id|测试物品id|", ids from 1000.
std::string TestItemRows(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = std::to_string(1000 + i);
        // Categories cycle through 1 to 9: i = 0 gives 1|1000, i = 8 gives 9|1008 and i = 9 gives
        // 1|1009.
        text += std::to_string(1 + i % 9) + "|" + id + "|测试物品" + id + "|\r\n";
    }
    return text;
}

TEST_F(UserCatalogTest, ACompleteFileReplacesTheBuiltInOne) {
    Write("game2_item.txt", TestItemRows(640));  // two rows beyond the game's 638
    const Game2Catalogs catalogs = LoadGame2Catalogs({m_root});
    const Game2Catalog& items = catalogs.Get(K::Item);
    // Ids 1000 to 1637 are kept, which makes 638 rows; 1638 and 1639 are the surplus.
    EXPECT_EQ(items.RowCount(), 638u);
    EXPECT_EQ(GbkToUtf8(items.Name(*items.FindById(1001))), "测试物品1001");
    EXPECT_FALSE(items.FindById(1638));
    EXPECT_TRUE(catalogs.Sources()[static_cast<std::size_t>(K::Item)].fromUser);
    // Replacement works per catalog: Dish has no file in this test and stays built in.
    EXPECT_FALSE(catalogs.Sources()[static_cast<std::size_t>(K::Dish)].fromUser);
    EXPECT_EQ(catalogs.Get(K::Dish).RowCount(), 2u);
}

TEST_F(UserCatalogTest, AnIncompleteFileIsReportedAndTheBuiltInOneKept) {
    Write("game2_dish.txt", "1|1400|茯苓饼|\r\n1|1401");  // cut short
    Write("game2_monster.txt", "3|500|\r\n");             // a row without its name
    // The x in field 1 of the first row is let through; the reason given below is the abc in field
    // 2 of the second row. Here it is the id that must be numeric, not the category.
    Write("game2_skill.txt", "x|100|名|\r\n0|abc|名|\r\n");
    // Well-formed rows, but one fewer than the 638 needed.
    Write("game2_item.txt", TestItemRows(637));
    const Game2Catalogs catalogs = LoadGame2Catalogs({m_root});
    const auto& dish = catalogs.Sources()[static_cast<std::size_t>(K::Dish)];
    EXPECT_FALSE(dish.fromUser);
    EXPECT_EQ(dish.rejectedReason, "the file does not end with CR LF");
    EXPECT_EQ(catalogs.Sources()[static_cast<std::size_t>(K::Monster)].rejectedReason,
              "row 1: fewer than 3 fields");
    EXPECT_EQ(catalogs.Sources()[static_cast<std::size_t>(K::Skill)].rejectedReason,
              "row 2: field 2 is not a whole number");
    EXPECT_EQ(catalogs.Sources()[static_cast<std::size_t>(K::Item)].rejectedReason,
              "637 rows, 638 needed");
    // Rows read before a fault must not leak into the result: these catalogs have their two
    // built-in rows again.
    EXPECT_EQ(catalogs.Get(K::Dish).RowCount(), 2u);
    EXPECT_EQ(catalogs.Get(K::Monster).RowCount(), 2u);
    EXPECT_EQ(catalogs.Get(K::Item).RowCount(), 2u);
}

TEST(Game2CategoryLabelsTest, ListsInTheirOrder) {
    EXPECT_EQ(Game2CategoryLabels(Game2LabelList::Items).size(), 10u);
    // Labels are numbered from 1, so the last of the ten is number 10. Numbers can share a label,
    // as 5 and 6 do below.
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Items, 10)), "【灵石】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Items, 5)), "【剧情】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Items, 6)), "【剧情】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Dishes, 1)), "【点心】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Equipment, 6)), "【饰品】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::ChivalryQuests, 7)), "【龙星秘闻】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Monsters, 8)), "【未】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Entries, 5)), "【偃术】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Achievements, 5)), "【挑战】");
    EXPECT_EQ(GbkToUtf8(Game2CategoryLabel(Game2LabelList::Letters, 1)), "【亲朋好友】");
    // Monster labels end at 8, so 9 and 0 are the nearest numbers outside the list. Both give
    // empty text rather than a neighbour's label.
    EXPECT_EQ(Game2CategoryLabel(Game2LabelList::Monsters, 9), "");
    EXPECT_EQ(Game2CategoryLabel(Game2LabelList::Monsters, 0), "");
}

TEST(BuiltInCharacterNameTest, ComparesTheIdAsText) {
    EXPECT_EQ(GbkToUtf8(BuiltInCharacterName("104")), "阿阮");
    EXPECT_EQ(GbkToUtf8(BuiltInCharacterName("7003")), "天下第一金刚力士");
    // 0104 equals 104 as a number but not as text, so it gets the same fallback name as an id that
    // is not listed.
    EXPECT_EQ(GbkToUtf8(BuiltInCharacterName("0104")), "未知人物");
    EXPECT_EQ(GbkToUtf8(BuiltInCharacterName("106")), "未知人物");
}

}  // namespace
}  // namespace tw
