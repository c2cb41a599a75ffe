/*
 * Checks how catalog text is cut into rows and fields, and where that text comes from. Rows split
 * at CR LF and fields at bars, and in both a last empty piece is dropped while inner empty ones
 * stay, so positions remain stable. The text itself is found by searching user folders in order,
 * or taken by name from data built into the program.
 */
#include "common/catalog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.hpp"

namespace tw {

std::string_view TestEmbeddedFile(std::string_view fileName);

namespace {

TEST(CatalogTest, RowsEndAtCrLfAndTheLastEmptyPieceIsNoRow) {
    EXPECT_EQ(SplitCatalogRows("a|1|\r\nb|2|\r\n"), (std::vector<std::string>{"a|1|", "b|2|"}));
    EXPECT_EQ(SplitCatalogRows("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    // A lone LF is ordinary row content; only the CR LF pair ends a row.
    EXPECT_EQ(SplitCatalogRows("a\nb\r\n"), (std::vector<std::string>{"a\nb"}));
    EXPECT_TRUE(SplitCatalogRows("").empty());
}

TEST(CatalogTest, FieldsKeepInnerEmptiesAndDropTheTrailingOne) {
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(SplitCatalogFields("Tusu|101|name|"), (Fields{"Tusu", "101", "name"}));
    EXPECT_EQ(SplitCatalogFields("a||c|"), (Fields{"a", "", "c"}));
    EXPECT_EQ(SplitCatalogFields("no bars"), (Fields{"no bars"}));
    EXPECT_EQ(SplitCatalogFields("120802|x|29|y|"), (Fields{"120802", "x", "29", "y"}));
    EXPECT_TRUE(SplitCatalogFields("").empty());
    // Field numbers start at 1, so 2 gives "b"; 0 and numbers past the end give empty text, not an
    // error.
    EXPECT_EQ(CatalogField("a|b|", 2), "b");
    EXPECT_EQ(CatalogField("a|b|", 3), "");
    EXPECT_EQ(CatalogField("a|b|", 0), "");
}

TEST(CatalogTest, UserCatalogComesFromTheFirstFolderHoldingIt) {
    const auto root = std::filesystem::temp_directory_path() / "tallowin-catalog-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "second" / "catalogs");
    ASSERT_EQ(WriteFileAtomically(root / "second" / "catalogs" / "items.txt", "x|1|\r\n").error(),
              "");
    // The folder "first" is never created, so the search has to pass over a missing folder before
    // it reaches "second".
    EXPECT_EQ(FindUserCatalog({root / "first", root / "second"}, "items.txt"), "x|1|\r\n");
    EXPECT_FALSE(FindUserCatalog({root / "first", root / "second"}, "spells.txt"));
    std::filesystem::remove_all(root);
}

TEST(EmbeddedFilesTest, GivesTheExactBytesByName) {
    // The explicit length of 9 keeps the NUL and the "z" after it; without it the view would end
    // at the NUL.
    EXPECT_EQ(TestEmbeddedFile("embedded_sample.txt"), std::string_view("\xb0\xd9|1|\r\n\0z", 9));
    EXPECT_EQ(TestEmbeddedFile("empty_sample.txt"), "");
    // A null data pointer tells a missing name from an empty file, which the comparison with ""
    // above cannot do.
    EXPECT_EQ(TestEmbeddedFile("missing.txt").data(), nullptr);
}

}  // namespace
}  // namespace tw
