/*
 * Checks the collection lists that show one tick per record: letters, chivalry, entries and mirror
 * flowers. They share one list type and differ in where the tick lies in a record, how wide it is
 * and where the names come from. `Read` builds texts and ticks from game memory, `ToggleRecord`
 * writes the tick of one record, and `BulkSet` writes one field in all of them. The widths matter
 * because a write that is too wide would damage the next field, so the tests compare neighbouring
 * values and the log of written addresses too.
 */
#include "memory_editor/core/collections/collections.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// `editor` has to be declared first, since both references are bound to parts of it.
struct FlagListFixture {
    SimulatedEditor editor;
    Collections& collections = editor.core.collections;
    const SimulatedRecords& records = editor.game.records;

    // Reads 32 bits and keeps the lowest 8. In little-endian memory these are the byte at the
    // address itself, so the fields behind it do not matter.
    std::int32_t Byte(Address address) { return editor.Int(address) & 0xFF; }
    std::int32_t Word16(Address address) { return editor.Int(address) & 0xFFFF; }
    // The entries hold GBK text. It is converted here so that it can be compared with the UTF-8
    // literals of the tests.
    std::vector<std::string> Texts(CollectionListId id) {
        std::vector<std::string> texts;
        for (const FlagListEntry& entry : collections.List(id).Entries()) {
            texts.push_back(GbkToUtf8(entry.text));
        }
        return texts;
    }
    std::vector<bool> Ticks(CollectionListId id) {
        std::vector<bool> ticks;
        for (const FlagListEntry& entry : collections.List(id).Entries()) {
            ticks.push_back(entry.ticked);
        }
        return ticks;
    }
    // True when each logged write went to one of the given addresses. An empty log passes as well,
    // so callers also check that the expected value has arrived.
    bool WroteOnly(std::initializer_list<Address> addresses) {
        return std::all_of(
            editor.memory.writes.begin(), editor.memory.writes.end(), [&](Address at) {
                return std::find(addresses.begin(), addresses.end(), at) != addresses.end();
            });
    }
};

TEST(FlagListTest, LettersAreNamedByTheCatalogAndTickedByTheOpenedByte) {
    FlagListFixture f;
    // With this setting on, `Read` also puts out one line per entry, made of the id and the shown
    // name.
    f.editor.core.settings.outputItemCodes = true;
    FlagList& letters = f.collections.List(CollectionListId::Letters);
    letters.Read();
    EXPECT_EQ(f.Texts(CollectionListId::Letters),
              (std::vector<std::string>{"求帮助", "未知书信=102", "未知书信=103"}));
    // Only the first letter has its byte at +0x08 set. A letter unknown to the catalog is still
    // listed and can be ticked like the others.
    EXPECT_EQ(f.Ticks(CollectionListId::Letters), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(letters.Entries()[1].id, 102);
    EXPECT_EQ(f.editor.feedback.output,
              (std::vector<std::string>{"101|求帮助|\r\n", "102|未知书信=102|\r\n",
                                        "103|未知书信=103|\r\n"}));
    EXPECT_EQ(f.editor.feedback.sounds, std::vector<int>{1});
    EXPECT_TRUE(f.editor.memory.writes.empty());
    // The letter catalog's category 0 is label 1.
    f.editor.core.settings.categoryLabels = true;
    letters.Read();
    EXPECT_EQ(f.Texts(CollectionListId::Letters)[0], "【亲朋好友】求帮助");
}

TEST(FlagListTest, ChivalryAndEntriesShowGameTextsUnlessBuiltInNamesAreTicked) {
    FlagListFixture f;
    FlagList& chivalry = f.collections.List(CollectionListId::Chivalry);
    chivalry.Read();
    EXPECT_EQ(f.Texts(CollectionListId::Chivalry),
              (std::vector<std::string>{"测试侠义一", "测试侠义二"}));
    // Here the tick is the 16-bit state at +0x06, not a byte as in the letters.
    EXPECT_EQ(f.Ticks(CollectionListId::Chivalry), (std::vector<bool>{true, false}));
    EXPECT_EQ(chivalry.counterBox, "3");
    f.collections.List(CollectionListId::Entries).Read();
    EXPECT_EQ(f.Texts(CollectionListId::Entries),
              (std::vector<std::string>{"测试词条1001", "测试词条1067"}));
    EXPECT_EQ(f.Ticks(CollectionListId::Entries), (std::vector<bool>{true, false}));

    // Names now come from the catalogs instead of the game. Id 101 is not in the chivalry catalog,
    // so it is shown as unknown and without a label, although the game has a text for it.
    f.editor.core.settings.builtInNames = true;
    f.editor.core.settings.categoryLabels = true;
    chivalry.Read();
    EXPECT_EQ(f.Texts(CollectionListId::Chivalry),
              (std::vector<std::string>{"【百姓委托】缺钱花·一", "未知侠义=101"}));
    f.collections.List(CollectionListId::Entries).Read();
    EXPECT_EQ(f.Texts(CollectionListId::Entries),
              (std::vector<std::string>{"【地理】海市", "【偃术】通天之器"}));
}

TEST(FlagListTest, MirrorFlowersAreNamedOnlyByTheFirstSeventeenRows) {
    FlagListFixture f;
    std::vector<std::string> rows = f.editor.catalogs.Get(Game2CatalogKind::MirrorFlower).Rows();
    // The added row comes after the first seventeen and would name id 500 if the whole catalog
    // were searched.
    rows.push_back(Utf8ToGbk("0|500|测试镜花|"));
    f.editor.catalogs.Get(Game2CatalogKind::MirrorFlower) =
        Game2Catalog(Game2CatalogKind::MirrorFlower, rows);
    // Gives the last of the seventeen records the id of the added row. It still has to come out as
    // unknown, which shows that the search stops before that row.
    f.editor.SetInt(f.records.mirrorFlowerRecords[16], 500);
    f.editor.core.settings.categoryLabels = true;
    f.collections.List(CollectionListId::MirrorFlowers).Read();
    const std::vector<std::string> texts = f.Texts(CollectionListId::MirrorFlowers);
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts[0], "【镜花】碧波琉璃灯");
    EXPECT_EQ(texts[15], "【镜花】谢衣帛书");
    EXPECT_EQ(texts[16], "未知镜花500");
    EXPECT_EQ(f.Ticks(CollectionListId::MirrorFlowers)[4], true);
    EXPECT_EQ(f.Ticks(CollectionListId::MirrorFlowers)[5], false);
}

// One bulk command of one list: the field's offset in the record, its width in bytes and the value
// it should hold afterwards.
struct BulkCase {
    CollectionListId list;
    std::size_t position;
    std::uint32_t offset;
    int width;
    std::int32_t value;
};

TEST(FlagListTest, BulkSetWritesItsFieldOfEveryRecordAndNothingElse) {
    // Positions come in pairs, the even one clearing a field and the odd one setting it. Letters
    // have three such pairs, for the bytes at +0x08, +0x0A and +0x0B.
    const BulkCase cases[] = {
        {CollectionListId::Letters, 0, 0x08, 1, 0},
        {CollectionListId::Letters, 1, 0x08, 1, 1},
        {CollectionListId::Letters, 2, 0x0A, 1, 0},
        {CollectionListId::Letters, 3, 0x0A, 1, 1},
        {CollectionListId::Letters, 4, 0x0B, 1, 0},
        {CollectionListId::Letters, 5, 0x0B, 1, 1},
        {CollectionListId::Chivalry, 0, 0x06, 2, 0},
        {CollectionListId::Chivalry, 1, 0x06, 2, 1},
        {CollectionListId::Entries, 0, 0x04, 1, 0},
        {CollectionListId::Entries, 1, 0x04, 1, 1},
        {CollectionListId::MirrorFlowers, 0, 0x04, 1, 0},
        {CollectionListId::MirrorFlowers, 1, 0x04, 1, 1},
    };
    for (const BulkCase& c : cases) {
        FlagListFixture f;
        // `Records` finds the addresses without a `Read` before it, and so does `BulkSet` below.
        const std::vector<Address>& records = f.collections.List(c.list).Records();
        std::vector<std::int32_t> before;
        for (const Address record : records) {
            // The first value of a record is its id. It is kept to show that the bulk write does
            // not reach the start of the record.
            before.push_back(f.editor.Int(record));
        }
        f.collections.List(c.list).BulkSet(c.position);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Address field = records[i] + c.offset;
            EXPECT_EQ(c.width == 2 ? f.Word16(field) : f.Byte(field), c.value)
                << "list " << static_cast<int>(c.list) << " entry " << c.position;
            EXPECT_EQ(f.editor.Int(records[i]), before[i]);  // the id stays
        }
        // One write per record: no second field is touched, and no record is written twice.
        EXPECT_EQ(f.editor.memory.writes.size(), records.size());
    }
}

TEST(FlagListTest, AllReadLeavesTheOpenedBytes) {
    FlagListFixture f;
    // Position 3 sets the byte at +0x0A. The opened byte at +0x08 has to differ between letters 1
    // and 2 afterwards, as it did before.
    f.collections.List(CollectionListId::Letters).BulkSet(3);
    const std::vector<Address>& letters = f.records.letterRecords;
    EXPECT_EQ(f.Byte(letters[1] + 0x0A), 1);
    EXPECT_EQ(f.Byte(letters[1] + 0x08), 0);
    EXPECT_EQ(f.Byte(letters[0] + 0x08), 1);
    // The chivalry state is 16 bits wide: the name's address behind it stays.
    const std::int32_t name = f.editor.Int(f.records.chivalryRecords[0] + 0x08);
    // A 32-bit write at +0x06 would cover +0x06 to +0x09 and clear the lower half of the address
    // at +0x08.
    f.collections.List(CollectionListId::Chivalry).BulkSet(0);
    EXPECT_EQ(f.Word16(f.records.chivalryRecords[0] + 0x06), 0);
    EXPECT_EQ(f.editor.Int(f.records.chivalryRecords[0] + 0x08), name);
}

TEST(FlagListTest, UntickingTheThirdLetterClosesThatLetterOnly) {
    FlagListFixture f;
    FlagList& letters = f.collections.List(CollectionListId::Letters);
    // Opens all three letters, so that closing one can be told apart from the others. The log is
    // cleared afterwards, because this preparation writes too.
    letters.BulkSet(1);
    letters.Read();
    f.editor.memory.writes.clear();
    letters.ToggleRecord(2, false);
    EXPECT_EQ(f.Byte(f.records.letterRecords[2] + 0x08), 0);
    EXPECT_EQ(f.Byte(f.records.letterRecords[1] + 0x08), 1);
    EXPECT_TRUE(f.WroteOnly({f.records.letterRecords[2] + 0x08}));
    // The shown ticks follow the toggle at once, without another `Read`.
    EXPECT_EQ(f.Ticks(CollectionListId::Letters), (std::vector<bool>{true, true, false}));
    // No selection is position 0.
    letters.ToggleRecord(std::nullopt, false);
    EXPECT_EQ(f.Byte(f.records.letterRecords[0] + 0x08), 0);
    // The chivalry list was not read in this test, yet the toggle finds its second record.
    f.collections.List(CollectionListId::Chivalry).ToggleRecord(1, true);
    EXPECT_EQ(f.Word16(f.records.chivalryRecords[1] + 0x06), 1);
}

TEST(FlagListTest, TogglingInAnEmptyListWritesNothing) {
    FlagListFixture f;
    // The game's letter map holds no entry.
    f.editor.SetInt(f.editor.Int(f.editor.game.expected.letterListPointerAddress) + 8, 0);
    FlagList& letters = f.collections.List(CollectionListId::Letters);
    letters.Read();
    EXPECT_TRUE(letters.Entries().empty());
    // No selection normally means position 0, but an empty list has no such record, so neither
    // form may write.
    letters.ToggleRecord(std::nullopt, true);
    letters.ToggleRecord(0, false);
    EXPECT_TRUE(f.editor.memory.writes.empty());
    // One sound for the `Read` and one for each toggle: a command that changes nothing is still
    // heard.
    EXPECT_EQ(f.editor.feedback.sounds, (std::vector<int>{1, 1, 1}));
    // A position past the end of a filled list changes nothing either.
    f.collections.List(CollectionListId::Entries).ToggleRecord(2, true);
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(FlagListTest, TheChivalryCounterIsWrittenFromItsBox) {
    FlagListFixture f;
    FlagList& chivalry = f.collections.List(CollectionListId::Chivalry);
    // Only the leading number is taken, so "12abc" writes 12. The counter belongs to the list
    // object, at +0x14, and not to a record.
    chivalry.WriteCounter("12abc");
    EXPECT_EQ(f.editor.Int(f.records.chivalryList + 0x14), 12);
    EXPECT_TRUE(f.WroteOnly({f.records.chivalryList + 0x14}));
    // The other lists have no counter.
    f.editor.memory.writes.clear();
    f.collections.List(CollectionListId::Letters).WriteCounter("5");
    EXPECT_TRUE(f.editor.memory.writes.empty());
}

TEST(FlagListTest, NothingHappensWhileDetached) {
    SimulatedEditor editor({}, false);
    // Each list gets the same commands while there is no process. They write nothing and stay
    // empty, yet the sounds are still given.
    for (FlagList& list : editor.core.collections.flagLists) {
        list.Read();
        list.BulkSet(1);
        list.ToggleRecord(0, true);
        list.WriteCounter("7");
        EXPECT_TRUE(list.Entries().empty());
    }
    EXPECT_TRUE(editor.memory.writes.empty());
    EXPECT_EQ(editor.feedback.sounds.size(), 12u);
}

TEST(FlagListTest, DetachForgetsTheRecordAddresses) {
    FlagListFixture f;
    FlagList& letters = f.collections.List(CollectionListId::Letters);
    letters.Read();
    // Record addresses belong to one process. If they outlived the detach, the next toggle could
    // write to addresses that mean something else in a new process.
    f.editor.core.families.Detached();
    EXPECT_TRUE(letters.Entries().empty());
    // Read afresh after the next attach: the game's map has only one letter now.
    f.editor.SetInt(f.editor.Int(f.editor.game.expected.letterListPointerAddress) + 8, 1);
    // One letter instead of three shows that the addresses were looked up again and not taken from
    // the earlier `Read`.
    EXPECT_EQ(letters.Records().size(), 1u);
}

}  // namespace
}  // namespace tw
