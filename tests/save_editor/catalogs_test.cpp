// The game-1 catalogs: their built-in rows, the lookup and user replacements.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

// Checks the catalog rows built into the program, the lookup of a name by its key, and the
// replacement of built-in rows by files from user folders. Rows are held in GBK while the
// expectations here are written in UTF-8, so one helper converts expected rows to GBK and the
// other converts looked-up names back. Most tests start from LoadCatalogs, whose folder list
// decides whether user files take part.
std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// Fixes the script to Simplified, so the expected names can be compared without the conversion
// that the Traditional script applies.
std::string Lookup(const Game1Catalogs& catalogs, Game1Catalog catalog, std::string_view key) {
    return GbkToUtf8(CatalogLookup(catalogs, catalog, key, DisplayScript::Simplified).bytes);
}

TEST(Game1Catalogs, BuiltInFilesAreGbkRowsEndingWithCrLf) {
    for (const Game1CatalogInfo& info : kGame1Catalogs) {
        const std::string_view text = Game1CatalogFile(info.fileName);
        ASSERT_FALSE(text.empty()) << info.fileName;
        EXPECT_TRUE(text.ends_with("\r\n")) << info.fileName;
        // A byte sequence that is not valid GBK would not survive the trip to UTF-8 and back, so
        // equality shows that the text decodes without loss.
        EXPECT_EQ(Utf8ToGbk(GbkToUtf8(text)), text) << info.fileName;
        for (const std::string& row : SplitCatalogRows(text)) {
            EXPECT_GE(SplitCatalogFields(row).size(), info.fieldCount) << info.fileName << row;
        }
    }
}

TEST(Game1Catalogs, HoldTheKnownRowsInTheGameOrder) {
    // With no folders given, the rows come from the built-in files alone.
    const Game1Catalogs catalogs = LoadCatalogs({});
    struct Expected {
        Game1Catalog catalog;
        std::size_t rows;
    };
    // Complete catalogs (given whole or keyed from a real save) and the ones known only by
    // the rows quoted for them.
    const Expected expected[] = {
        {Game1Catalog::SideQuests, 46},    {Game1Catalog::BigMap, 36},
        {Game1Catalog::Characters, 17},    {Game1Catalog::PetKinds, 7},
        {Game1Catalog::Lore, 399},         {Game1Catalog::PlotDisplay, 313},
        {Game1Catalog::Items, 1160},       {Game1Catalog::Bestiary, 164},
        {Game1Catalog::Cooking, 63},       {Game1Catalog::Letters, 113},
        {Game1Catalog::Chivalry, 128},     {Game1Catalog::Manual, 110},
        {Game1Catalog::Achievements, 170}, {Game1Catalog::Scenes, 2},
        {Game1Catalog::Spells, 3},         {Game1Catalog::MainStory, 3},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(catalogs.Rows(e.catalog).size(), e.rows) << CatalogInfo(e.catalog).fileName;
    }
    const auto& bigMap = catalogs.Rows(Game1Catalog::BigMap);
    // Rows are compared whole and by position: the padding spaces belong to the row, and index 35
    // is the last of the 36 places.
    EXPECT_EQ(bigMap[0], Gbk("红叶湖  "));
    EXPECT_EQ(bigMap[3], Gbk("雾灵山涧"));
    EXPECT_EQ(bigMap[35], Gbk("未知    "));
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Characters)[16], Gbk("Daotong|248|玉泱|"));
    EXPECT_EQ(catalogs.Rows(Game1Catalog::SideQuests)[45],
              Gbk("aurogon7000|6|【龙】蕾丝花边高开叉|"));
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Lore)[0], Gbk("【天朝】开篇"));
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Lore)[2], "1003_Guangji_NotesLib");
    // This row gives the key "0" a name of its own, which the lookup test below relies on.
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Spells).back(), Gbk("0|没有|"));
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Items)[1159], "4031_Item|4031_Item|");
    EXPECT_TRUE(catalogs.Notes().empty());
}

TEST(CatalogLookup, GivesTheNameOrAFixedText) {
    const Game1Catalogs catalogs = LoadCatalogs({});
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Letters, "Mail_185"), "【亲朋好友】茂茂的感谢");
    // In this catalog an unknown key and an empty key give different texts; the achievements
    // further down give the same text for both.
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Letters, "Mail_999999"), "未知");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Letters, ""), "没有");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Letters, "mail_185"), "未知");  // case-sensitive
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Letters, "Mail_18"), "未知");   // whole field
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Spells, "0"), "没有");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Spells, "1002"), "两次普攻");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::MainStory, "120802"), "【正传第三章】29");
    // A row whose name is not known shows its key.
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Items, "1408_Item"), "1408_Item");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Achievements, "EffortLib_101"), "【故事】忆梦");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Achievements, "EffortLib_1"), "未知成就");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Achievements, ""), "未知成就");
    // The traditional script goes through ListDisplayText.
    EXPECT_EQ(
        CatalogLookup(catalogs, Game1Catalog::Letters, "Mail_148", DisplayScript::Traditional),
        ListDisplayText(DisplayScript::Traditional, Gbk("【萍水相逢】魏长的感谢")));
    // Guards the comparison above: if the conversion changed nothing, that check would pass even
    // for a lookup that ignored the script.
    EXPECT_NE(ListDisplayText(DisplayScript::Traditional, Gbk("【萍水相逢】魏长的感谢")).bytes,
              Gbk("【萍水相逢】魏长的感谢"));
}

TEST(CatalogLookup, UsesTheFirstHundredCharactersOfAField) {
    Game1Catalogs catalogs;
    const std::string longName(150, 'n');
    // Two rows share the key K. The first one answers, and its 150-character name is cut to 100.
    catalogs.MutableRows(Game1Catalog::Items) = {"K|" + longName + "|", "K|second|"};
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Items, "K"), std::string(100, 'n'));
}

TEST(LoadCatalogs, ACompleteUserCatalogReplacesTheBuiltInOne) {
    const std::filesystem::path program = testing::TempDir() + "/catalogs_program";
    const std::filesystem::path config = testing::TempDir() + "/catalogs_config";
    std::filesystem::create_directories(program / "catalogs");
    std::filesystem::create_directories(config / "catalogs");

    std::string spells;
    // Writes one row more than the 149 that are used, so key 150 must stay unknown while key 7
    // finds its new name.
    for (int i = 1; i <= 150; ++i) {
        spells += std::to_string(i) + "|TestSpell" + std::to_string(i) + "|\r\n";
    }
    test::WriteTestFile(config / "catalogs" / "game1_spells.txt", spells);
    // Too few rows: ignored with a note, the built-in one stays.
    test::WriteTestFile(program / "catalogs" / "game1_items.txt", "1|TestItem|\r\n");

    // The spells file lies in the second folder and the items file in the first, so the checks
    // below need both folders to be read.
    const Game1Catalogs catalogs = LoadCatalogs({program, config});
    ASSERT_EQ(catalogs.Rows(Game1Catalog::Spells).size(), 149u);  // extra rows are not used
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Spells, "7"), "TestSpell7");
    EXPECT_EQ(Lookup(catalogs, Game1Catalog::Spells, "150"), "未知");
    // The single-row user file left all 1160 built-in rows in place instead of shortening the
    // catalog.
    EXPECT_EQ(catalogs.Rows(Game1Catalog::Items).size(), 1160u);
    // Stops here if there is no note, because the next line reads the first one.
    ASSERT_EQ(catalogs.Notes().size(), 1u);
    EXPECT_NE(catalogs.Notes()[0].find("game1_items.txt"), std::string::npos);
}

}  // namespace
}  // namespace tw
