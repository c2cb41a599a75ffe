// The flag-list family (letters, cooking, chivalry, manual, bestiary, lore, plot display) and
// the map items on synthetic saves.

#include <gtest/gtest.h>

#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw {

// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of the enum. The names are indexed by the enumerator's value: a new or moved enumerator needs
// the same change here, or the index names another list or runs past the array.
void PrintTo(FlagListId id, std::ostream* os) {
    static const char* const kNames[] = {"Letters",  "Cooking", "Chivalry",   "Manual",
                                         "Bestiary", "Lore",    "PlotDisplay"};
    *os << kNames[static_cast<int>(id)];
}

namespace test {
namespace {

std::string Utf8(const ScreenText& text) {
    return ToUtf8(text);
}

// A synthetic save together with one list read from it. The members are initialised in the order
// of their declaration, and the initialiser of save reads bytes into list, so save must stay
// declared last.
struct ListOnSave {
    explicit ListOnSave(FlagListId id, const CollectionsSaveOptions& options = {},
                        DisplayScript script = DisplayScript::Simplified)
        : bytes(BuildCollectionsSave(options)),
          list(FlagListMemberOf(id), BuiltInCatalogs(), script),
          save(ReadInto(bytes, list)) {}
    // Each write starts from the bytes first built, not from the result of an earlier write. A
    // test can therefore write several times and see only the list's present state.
    std::string Written() { return WriteInPlaceOf(save, bytes, list); }
    // The list as read from the written bytes.
    FlagListSection Reread(const std::string& written) {
        // A fresh list holds nothing from the edited one, so what it shows must have reached the
        // bytes. It uses the simplified script whatever script the first list had.
        FlagListSection again(list.Member(), BuiltInCatalogs(), DisplayScript::Simplified);
        ReadInto(written, again);
        return again;
    }
    std::string bytes;
    FlagListSection list;
    OpenSave save;
};

class EveryFlagList : public ::testing::TestWithParam<FlagListId> {};

TEST_P(EveryFlagList, AnUntouchedListWritesTheBytesItRead) {
    ListOnSave s(GetParam());
    // An empty list would write back the same bytes without proving anything, so the test stops
    // here.
    ASSERT_FALSE(s.list.Entries().empty());
    const std::string written = s.Written();
    if (GetParam() == FlagListId::Lore) {
        // The lore's new byte 2 reads as ticked and is written as 0.
        std::string expected = s.bytes;
        expected[static_cast<std::size_t>(s.list.Entries()[1].items[1].pos)] = 0;
        EXPECT_EQ(written, expected);
    } else {
        EXPECT_EQ(written, s.bytes);
    }
    // Neither reading nor writing counts as an edit, even for the lore, where the written bytes
    // differ from those read.
    EXPECT_FALSE(s.save.unsaved);
}

// Both directions run on a new save and are checked on a list read back from the written bytes.
// The first item of an entry is its opened flag in each of the lists, stored as 1 or 0.
TEST_P(EveryFlagList, OpenAllAndCloseAllReachEveryOpenedFlag) {
    for (const bool open : {true, false}) {
        ListOnSave s(GetParam());
        open ? s.list.OpenAll(s.save) : s.list.CloseAll(s.save);
        EXPECT_TRUE(s.save.unsaved);
        const FlagListSection again = s.Reread(s.Written());
        // With equal sizes the loop below cannot pass merely because the second reading found
        // fewer entries.
        ASSERT_EQ(again.Entries().size(), s.list.Entries().size());
        for (const FlagEntry& entry : again.Entries()) {
            EXPECT_EQ(entry.items[0].kind, FlagKind::Opened);
            EXPECT_EQ(entry.items[0].ticked, open);
            EXPECT_EQ(entry.items[0].stored, open ? 1 : 0);
        }
    }
}

// The members are listed by hand, so a new flag list is covered by the two tests above only once
// it is added here.
INSTANTIATE_TEST_SUITE_P(Members, EveryFlagList,
                         ::testing::Values(FlagListId::Letters, FlagListId::Cooking,
                                           FlagListId::Chivalry, FlagListId::Manual,
                                           FlagListId::Bestiary, FlagListId::Lore,
                                           FlagListId::PlotDisplay));

// ItemText and SetTicked count items across the entries, not entries. Letters have two items each,
// so item 3 is the second item of the second entry (1 * 2 + 1). Chivalry has three, so item 2 is
// still the victory item of the first entry.
TEST(FlagLists, KeyedEntriesAreLabelledByCatalogOrKeyAndTickedByKind) {
    ListOnSave letters(FlagListId::Letters);
    const FlagEntry& first = letters.list.Entries()[0];
    EXPECT_EQ(first.key, "Mail_185");
    EXPECT_FALSE(first.items[0].ticked);  // opened byte 0
    EXPECT_TRUE(first.items[1].ticked);   // read byte 1
    EXPECT_EQ(Utf8(letters.list.ItemText(0)), "开启【亲朋好友】茂茂的感谢");
    EXPECT_EQ(Utf8(letters.list.ItemText(1)), "阅读【亲朋好友】茂茂的感谢");
    ReadInto(letters.bytes, letters.list);
    // The list is read again after the switch and before its label is checked. The reference taken
    // from Entries() above is not used past this point, because a new reading may replace the
    // entries.
    letters.list.SetShowKeys(true);
    letters.save = ReadInto(letters.bytes, letters.list);
    EXPECT_EQ(Utf8(letters.list.ItemText(3)), "阅读Mail_148");

    ListOnSave manual(FlagListId::Manual);
    // Entry 1: new byte 1 → read item unticked; ticking it writes 0.
    const FlagEntry& entry = manual.list.Entries()[0];
    EXPECT_FALSE(entry.items[1].ticked);
    // The manual stores "new" where the list shows "read", so tick and byte are opposites: ticking
    // item 1 turns the stored 1 into 0.
    ASSERT_TRUE(manual.list.SetTicked(manual.save, 1, true));
    EXPECT_EQ(manual.Written()[static_cast<std::size_t>(entry.items[1].pos)], 0);
    EXPECT_FALSE(manual.list.SetTicked(manual.save, 4, true));

    ListOnSave chivalry(FlagListId::Chivalry);
    EXPECT_EQ(Utf8(chivalry.list.ItemText(2)), "胜利【百姓委托】魔手生灵●一");
    EXPECT_TRUE(chivalry.list.Entries()[0].items[1].ticked);  // new byte 0
}

TEST(FlagLists, TheLoreNewByteOfTwoReadsTickedAndIsWrittenAsZero) {
    ListOnSave lore(FlagListId::Lore);
    const std::vector<FlagEntry>& entries = lore.list.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].items[1].stored, 2);
    EXPECT_TRUE(entries[1].items[1].ticked);
    EXPECT_FALSE(entries[2].items[1].ticked);  // byte 1
    EXPECT_EQ(Utf8(lore.list.ItemText(0)), "开启【天朝】开篇");
    // Unread is the stored value 1 for the lore. The three entries start with different ticks, and
    // the one that held 2 must also come back as 1.
    lore.list.UnreadAll(lore.save);
    const FlagListSection again = lore.Reread(lore.Written());
    for (const FlagEntry& entry : again.Entries()) {
        EXPECT_EQ(entry.items[1].stored, 1);
    }
}

TEST(FlagLists, ChivalryWriteModesSetTheTwoStateBytesOnlyWhenAsked) {
    ListOnSave s(FlagListId::Chivalry);
    // Collects the bytes 5 and 10 places behind each entry's opened flag. With two entries this
    // gives four bytes, in the order first entry, first entry, second entry, second entry.
    const auto states = [&s](const std::string& bytes) {
        std::string out;
        for (const FlagEntry& e : s.list.Entries()) {
            out += bytes.substr(static_cast<std::size_t>(e.items[0].pos + 5), 1);
            out += bytes.substr(static_cast<std::size_t>(e.items[0].pos + 10), 1);
        }
        return out;
    };
    EXPECT_EQ(states(s.Written()), std::string("\x02\x03\x04\x05", 4));
    EXPECT_EQ(s.list.ToggleOpenAllCaption(), "侠义榜全部开启");
    // The caption names what the next toggle will do. The first toggle opens everything and makes
    // the write put 1 in the state bytes; the second closes everything and makes it put 0 there.
    s.list.ToggleOpenAll(s.save);
    EXPECT_EQ(s.list.WriteMode(), ChivalryWriteMode::SetOne);
    EXPECT_EQ(states(s.Written()), std::string(4, '\x01'));
    EXPECT_EQ(s.list.ToggleOpenAllCaption(), "侠义榜全部关闭");
    s.list.ToggleOpenAll(s.save);
    EXPECT_EQ(states(s.Written()), std::string(4, '\0'));
    EXPECT_FALSE(s.list.Entries()[0].items[0].ticked);
    // A tick in the list sets the mode back to leave.
    s.list.SetTicked(s.save, 0, true);
    EXPECT_EQ(s.list.WriteMode(), ChivalryWriteMode::Leave);
    EXPECT_EQ(states(s.Written()), std::string("\x02\x03\x04\x05", 4));

    // The two numbers are shown and written from their boxes.
    ASSERT_TRUE(s.list.HasChivalryNumbers());
    EXPECT_EQ(s.list.ChivalryNumberText(0), "11");
    EXPECT_EQ(s.list.ChivalryNumberText(1), "22");
    // Only the leading digits of the text count, so "345abc" is written as 345.
    s.list.SetChivalryNumberText(1, "345abc");
    s.list.WonAll(s.save);
    const std::string written = s.Written();
    const FlagListSection again = s.Reread(written);
    EXPECT_EQ(again.ChivalryNumberText(1), "345");
    EXPECT_TRUE(again.Entries()[1].items[2].ticked);
}

TEST(FlagLists, CookingCountsCategoriesAndTheUniformCount) {
    // The category is given in its simplified spelling for both scripts, so finding it must not
    // depend on the script in which the list is displayed.
    for (const DisplayScript script : {DisplayScript::Simplified, DisplayScript::Traditional}) {
        ListOnSave s(FlagListId::Cooking, {}, script);
        // Closing everything first makes the ticks below the work of OpenCategory alone.
        s.list.CloseAll(s.save);
        s.list.OpenCategory(s.save, "点心");
        std::vector<bool> ticked;
        for (const FlagEntry& entry : s.list.Entries()) {
            ticked.push_back(entry.items[0].ticked);
        }
        EXPECT_EQ(ticked, (std::vector<bool>{true, false, false}));
    }
    ListOnSave s(FlagListId::Cooking);
    EXPECT_EQ(Utf8(s.list.ItemText(0)), "【点心】牡丹银耳汤(5)");
    // Reads the 32-bit count that lies 5 bytes behind an entry's opened flag, straight from the
    // written bytes and not through the list.
    const auto counts = [&s](const std::string& bytes) {
        std::vector<std::int32_t> out;
        for (const FlagEntry& entry : s.list.Entries()) {
            out.push_back(SaveBytes(bytes).ReadI32(entry.items[0].pos + 5));
        }
        return out;
    };
    EXPECT_EQ(counts(s.Written()), (std::vector<std::int32_t>{5, 7, 9}));
    // The number typed in the count box reaches an entry only through SetSelectedCount: 7 becomes
    // 12 for the chosen dish, and its neighbours keep 5 and 9.
    s.list.SetCountText("12");
    EXPECT_TRUE(s.list.SetSelectedCount(s.save, 1));
    EXPECT_EQ(Utf8(s.list.ItemText(1)), "【菜肴】罗汉斋(12)");
    EXPECT_EQ(counts(s.Written()), (std::vector<std::int32_t>{5, 12, 9}));
    // With the uniform count on, setting a single entry is refused. The write then gives each
    // entry the number in the count box, here 999, although that was typed after the switch.
    s.list.SetUniformCount(true);
    EXPECT_FALSE(s.list.SetSelectedCount(s.save, 0));
    s.list.SetCountText("999");
    EXPECT_EQ(counts(s.Written()), (std::vector<std::int32_t>{999, 999, 999}));
}

TEST(FlagLists, BestiaryEntriesPastTheCatalogAreUnknownAndRelabelledByNumber) {
    CollectionsSaveOptions options;
    // The 166 entries reach past the names in the catalog, so that indices 164 and 165 have none.
    // The last one gets a count of its own to tell the two apart.
    options.bestiary.assign(166, TestMarked{0, 0, 4});
    options.bestiary[165].count = 8;
    ListOnSave s(FlagListId::Bestiary, options);
    ASSERT_EQ(s.list.Entries().size(), 166u);
    EXPECT_EQ(Utf8(s.list.ItemText(0)), "【灵】红辣椒(4)");
    EXPECT_EQ(Utf8(s.list.ItemText(164)), "未知图录(4)");
    EXPECT_EQ(Utf8(s.list.ItemText(165)), "未知图录(8)");
    s.list.SetCountText("77");
    ASSERT_TRUE(s.list.SetSelectedCount(s.save, 165));
    // Setting the count also renews the label. An entry without a catalog name is then called by
    // its index plus one, so index 165 becomes number 166.
    EXPECT_EQ(Utf8(s.list.ItemText(165)), "聊斋图录166(77)");
    ASSERT_TRUE(s.list.SetSelectedCount(s.save, -1));  // nothing selected: the first
    EXPECT_EQ(Utf8(s.list.ItemText(0)), "【灵】红辣椒(77)");
    const FlagListSection again = s.Reread(s.Written());
    EXPECT_EQ(again.Entries()[165].count, 77);
    EXPECT_EQ(again.Entries()[1].count, 4);
}

TEST(FlagLists, WithoutADirectoryOnlyThePlotDisplayIsRead) {
    CollectionsSaveOptions options;
    options.directory = false;
    EXPECT_TRUE(ListOnSave(FlagListId::Bestiary, options).list.Entries().empty());
    EXPECT_TRUE(ListOnSave(FlagListId::Lore, options).list.Entries().empty());
    // The plot display is found without the directory. It has two items per entry, so item 3 is
    // the read item of the second entry, and its new byte of 1 leaves it unticked.
    ListOnSave plot(FlagListId::PlotDisplay, options);
    ASSERT_EQ(plot.list.Entries().size(), 2u);
    EXPECT_EQ(Utf8(plot.list.ItemText(3)), "阅读【正传序章】02花斑");
    EXPECT_FALSE(plot.list.Entries()[1].items[1].ticked);  // new byte 1
}

// The save has a directory but none of the lists. OpenAll is called on the empty list to show that
// the write has no position to put a flag at.
TEST(FlagLists, AMissingSectionReadsAndWritesNothing) {
    SaveBuilder builder;
    builder.Header().Directory(SaveBuilder::StandardEntries({8}));
    const std::string bytes = builder.Build();
    for (const FlagListMember& member : FlagListMembers()) {
        FlagListSection list(member, BuiltInCatalogs(), DisplayScript::Simplified);
        OpenSave save = ReadInto(bytes, list);
        EXPECT_TRUE(list.Entries().empty());
        list.OpenAll(save);
        EXPECT_EQ(WriteInPlaceOf(save, bytes, list), bytes);
    }
}

// As in ListOnSave, save must stay the last member, because its initialiser needs both the bytes
// and the section.
struct ChestsOnSave {
    explicit ChestsOnSave(const CollectionsSaveOptions& options = {})
        : bytes(BuildCollectionsSave(options)),
          section(BuiltInCatalogs(), DisplayScript::Simplified),
          save(ReadInto(bytes, section)) {}
    std::string bytes;
    MapItemsSection section;
    OpenSave save;
};

TEST(MapItems, ChestsAreLabelledBySceneAndNumberedInFileOrder) {
    CollectionsSaveOptions options;
    // The chest name is the part of the key before "_cache_Chest". A key without that part is
    // still listed, with an empty name, and still takes a number. The record tagged "XXXX" is left
    // out, so the numbers run 1, 2, 3 over the remaining three.
    options.chests = {{"Chest01_Q01_Q01_cache_Chest", 0, "4SCL"},
                      {"Chest02_Q01_Q01_cache_Chest", 1, "XXXX"},
                      {"Chest03_T01_T01_cache_Chest", 1, "4SCL"},
                      {"Chest04_NoCacheHere", 0, "4SCL"}};
    ChestsOnSave s(options);
    ASSERT_EQ(s.section.Items().size(), 3u);
    EXPECT_EQ(Utf8(s.section.ItemText(0)), "乌蒙灵谷=1");
    // A scene that the catalog does not know is shown by its own code.
    EXPECT_EQ(Utf8(s.section.ItemText(1)), "T01_T01=2");  // the one without "4SCL" is not counted
    EXPECT_TRUE(s.section.Items()[1].taken);
    EXPECT_EQ(s.section.Items()[2].chestName, "");
    EXPECT_EQ(Utf8(s.section.ItemText(2)), "=3");

    s.section.SetShowKeys(true);
    s.save = ReadInto(s.bytes, s.section);
    EXPECT_EQ(Utf8(s.section.ItemText(0)), "Chest01_Q01_Q01=1");
}

TEST(MapItems, TakeAllWritesOneInEveryFlagAndNothingElse) {
    ChestsOnSave s;
    ASSERT_EQ(s.section.Items().size(), 2u);
    s.section.TakeAll(s.save);
    EXPECT_TRUE(s.save.unsaved);
    const std::string written = WriteInPlaceOf(s.save, s.bytes, s.section);
    std::string expected = s.bytes;
    // The second chest is already taken in the built save, so TakeAll changes a single byte here.
    // RestoreAll afterwards has to clear both.
    expected[static_cast<std::size_t>(s.section.Items()[0].pos)] = 1;
    EXPECT_EQ(written, expected);
    s.section.RestoreAll(s.save);
    expected[static_cast<std::size_t>(s.section.Items()[1].pos)] = 0;
    expected[static_cast<std::size_t>(s.section.Items()[0].pos)] = 0;
    EXPECT_EQ(WriteInPlaceOf(s.save, s.bytes, s.section), expected);
}

TEST(MapItems, KeysNotBeginningWithChestAreListedToo) {
    // The key begins its window with "Pet…": the length lies just before the window.
    CollectionsSaveOptions options;
    // The two kinds of key alternate, so the numbers 1 to 4 show that they form one list in file
    // order and are not grouped by kind.
    options.chests = {{"TestPetChest01_T01_T01_cache_Chest", 1, "4SCL"},
                      {"Chest01_Q01_Q01_cache_Chest", 0, "4SCL"},
                      {"TestPetChest02_T02_T02P1_cache_Chest", 0, "4SCL"},
                      {"Chest02_Q01_Q01_cache_Chest", 1, "4SCL"}};
    ChestsOnSave s(options);
    ASSERT_EQ(s.section.Items().size(), 4u);
    EXPECT_EQ(s.section.Items()[0].chestName, "TestPetChest01_T01_T01");
    EXPECT_EQ(Utf8(s.section.ItemText(2)), "T02_T02P1=3");
    EXPECT_EQ(Utf8(s.section.ItemText(3)), "乌蒙灵谷=4");
    EXPECT_TRUE(s.section.Items()[3].taken);
}

TEST(MapItems, WithoutADirectoryAtMostOneChestIsListed) {
    CollectionsSaveOptions options;
    options.directory = false;
    ChestsOnSave s(options);
    EXPECT_LE(s.section.Items().size(), 1u);
}

}  // namespace
}  // namespace test
}  // namespace tw
