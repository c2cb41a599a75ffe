/*
 * Checks reading, editing and writing of the character records, including edits that change the
 * file's length. The party section works on the member list owned by the progress section and
 * looks up replacement items in the inventory, so the fixture holds all three and reads them
 * together. Edits go into the sections first, and WriteAll then turns them into bytes in a fixed
 * order. Many tests read the result into a second party section, so that they see only what was
 * stored.
 */
#include "save_editor/core/sections/party.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/progress.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

// Copies the bytes because a position in the file need not be aligned for a 32-bit read. The range
// is not checked, so pos must leave four bytes.
std::int32_t StoredI32(const std::string& bytes, std::int64_t pos) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + pos, 4);
    return value;
}

class PartyTest : public ::testing::Test {
  protected:
    // The party keeps pointers to the other two sections, so they are declared before it and
    // outlive it.
    PartyTest()
        : progress(BuiltInCatalogs(), DisplayScript::Simplified),
          inventory(BuiltInCatalogs(), DisplayScript::Simplified),
          party(BuiltInCatalogs(), DisplayScript::Simplified, &progress.Membership(), &inventory) {}
    OpenSave Read(const std::string& bytes) { return ReadInto(bytes, progress, inventory, party); }
    // The write order of the save command: in place, then party spell lists, then the header.
    std::string WriteAll(OpenSave& save, const std::string& bytes) {
        // The write starts from the bytes passed in, while the edits stay in the sections. A
        // second call with the same bytes therefore writes all edits made so far.
        save.file = SaveBytes(bytes);
        progress.WriteInPlace(save);
        inventory.WriteInPlace(save);
        party.WriteInPlace(save);
        // Writes that can change the length come after those in place, which rely on the positions
        // found by reading. The spell lists go before the header, because a header of another
        // length would shift the records behind it.
        party.WriteResizing(save);
        progress.WriteResizing(save);
        // ASSERT_FALSE cannot be used in a function that returns a value, so a failed write is
        // reported and the test runs on.
        EXPECT_FALSE(save.file.Failed()) << save.file.Failure();
        return save.file.Bytes();
    }
    // The header's play time is written back in whole seconds, so a fraction here would spoil the
    // comparisons with unchanged bytes.
    static SectionsSaveOptions WholeSeconds() {
        SectionsSaveOptions options;
        options.header.playTime = 3600.0f;
        return options;
    }
    const SavedCharacter& At(int i) { return party.Characters()[static_cast<std::size_t>(i)]; }

    ProgressSection progress;
    InventorySection inventory;
    PartySection party;
};

TEST_F(PartyTest, ReadsEveryRecordWithEquipmentStarsSpellsAndAttributes) {
    Read(BuildSectionsSave(WholeSeconds()));
    ASSERT_EQ(party.Characters().size(), 3u);
    const SavedCharacter& tusu = At(0);
    EXPECT_EQ(tusu.code, "Tusu");
    EXPECT_EQ(ToUtf8(tusu.name), "百里屠苏");
    EXPECT_EQ(tusu.id, 101);
    ASSERT_TRUE(tusu.Slot(2));
    EXPECT_EQ(tusu.Slot(2)->id, 2102);
    EXPECT_EQ(ToUtf8(tusu.Slot(3)->name), "木梅针");
    EXPECT_FALSE(tusu.Slot(4));
    EXPECT_FALSE(tusu.Slot(6));  // "$NULLENTITY"
    ASSERT_TRUE(tusu.Slot(7));
    EXPECT_EQ(tusu.Slot(7)->id, 1408);
    EXPECT_EQ(tusu.Slot(9)->id, 1407);
    ASSERT_TRUE(tusu.stars);
    EXPECT_EQ(tusu.stars->values[10], 11);
    EXPECT_EQ(tusu.stars->hiddenSwitch, 1);
    EXPECT_EQ(tusu.stars->elements, (std::vector<std::int32_t>{1, 2, 7}));
    EXPECT_EQ(StarElementName(7), "水");
    ASSERT_EQ(tusu.spells.size(), 5u);
    EXPECT_EQ(tusu.spells[3], 1003);
    EXPECT_EQ(ToUtf8(party.SpellName(1001)), "单次普攻");
    // Id 0 is an empty spell cell with a name of its own, different from that of an id the catalog
    // does not know.
    EXPECT_EQ(ToUtf8(party.SpellName(0)), "没有");
    EXPECT_EQ(ToUtf8(party.SpellName(424242)), "未知");
    for (const int row : {3, 44, 45, 46, 100, 101, 102, 104, 105, 106, 108}) {
        EXPECT_EQ(tusu.attributes[static_cast<std::size_t>(row)], TestAttributeValue(row)) << row;
    }
    EXPECT_EQ(tusu.attributes[109], 12);
    const SavedCharacter& lansheng = At(1);
    // Position 0 means that this record has no equipment block.
    EXPECT_EQ(lansheng.equipmentPos, 0);
    EXPECT_FALSE(lansheng.stars);
    EXPECT_EQ(lansheng.attributes[104], 1040);
    EXPECT_EQ(lansheng.attributes[109], 30);
    EXPECT_TRUE(At(2).spells.empty());
    EXPECT_EQ(At(2).attributes[109], 12);
    // Qingxue is not in the header's member list.
    ASSERT_EQ(progress.Membership().others.size(), 1u);
    EXPECT_EQ(progress.Membership().others[0].id, 104);
    EXPECT_EQ(ToUtf8(party.SpellCharacterLabel(1)), "添加方兰生法术");
    // An attribute without a name is labelled with its row number less two, so row 28 shows 26.
    EXPECT_EQ(PartySection::AttributeRowLabel(28), "属性26");
    EXPECT_EQ(PartySection::AttributeRowLabel(109), "行动点数");
}

TEST_F(PartyTest, UnchangedWriteKeepsEveryByte) {
    const std::string bytes = BuildSectionsSave(WholeSeconds());
    OpenSave save = Read(bytes);
    EXPECT_EQ(WriteAll(save, bytes), bytes);
    EXPECT_FALSE(save.resized);
}

TEST_F(PartyTest, AttributeAndStarEditsReadBack) {
    const std::string bytes = BuildSectionsSave(WholeSeconds());
    OpenSave save = Read(bytes);
    ASSERT_TRUE(party.EditAttribute(save, 1, 3, "777"));
    ASSERT_TRUE(party.EditAttribute(save, 1, 109, "55"));
    // A text without digits is stored as 0.
    ASSERT_TRUE(party.EditAttribute(save, 0, 104, "abc"));
    ASSERT_TRUE(party.SetPartyFlag(save, 1, false));
    // Index -1 stands for no single character: the flag of the third one is among those cleared,
    // as the check of row 105 shows.
    ASSERT_TRUE(party.SetBeautyFlag(save, -1, false));
    ASSERT_TRUE(party.SetStarSwitch(save, 0, false));
    // The star elements start at row 14, so row 15 is the second of the three and 1, 2, 7 becomes
    // 1, 4, 7. Further down, row -1 sets all three at once.
    ASSERT_TRUE(party.SetStarElement(save, 0, 15, 4));
    ASSERT_TRUE(party.SetStarValue(save, 0, 10, "99"));
    EXPECT_FALSE(party.SetStarElement(save, 1, 14, 1));  // no 星蕴 block
    EXPECT_FALSE(party.EditAttribute(save, 3, 3, "1"));
    const std::string written = WriteAll(save, bytes);
    ASSERT_EQ(written.size(), bytes.size());
    // Both pointers may be null: records can be read without a member list or a bag.
    PartySection again(BuiltInCatalogs(), DisplayScript::Simplified, nullptr, nullptr);
    ReadInto(written, again);
    const auto& c = again.Characters();
    EXPECT_EQ(c[1].attributes[3], 777);
    EXPECT_EQ(c[1].attributes[109], 55);
    EXPECT_EQ(c[1].attributes[45], 0);
    EXPECT_EQ(c[0].attributes[104], 0);
    EXPECT_EQ(c[2].attributes[105], 0);
    EXPECT_EQ(c[0].stars->hiddenSwitch, 0);
    EXPECT_EQ(c[0].stars->elements, (std::vector<std::int32_t>{1, 4, 7}));
    EXPECT_EQ(c[0].stars->values[10], 99);
    ASSERT_TRUE(party.SetStarElement(save, 0, -1, 3));
    ReadInto(WriteAll(save, bytes), again);
    EXPECT_EQ(again.Characters()[0].stars->elements, (std::vector<std::int32_t>{3, 3, 3}));
}

TEST_F(PartyTest, SixthSpellGrowsTheFileByFourAndMovesTheDirectory) {
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave(WholeSeconds(), &builder);
    OpenSave save = Read(bytes);
    // The old end of the list is kept before the edits, since it decides which directory offsets
    // have to move.
    const FilePos oldEnd = At(0).spellListEnd;
    ASSERT_TRUE(party.AddSpells(save, 0, {1002, 1005}));  // 1002 is there; 1005 fills the 0 cell
    EXPECT_EQ(At(0).spells[2], 1005);
    // No empty cell is left now, so the sixth spell has to lengthen the list by one 4-byte cell.
    ASSERT_TRUE(party.AddSpells(save, 0, {1006}));
    ASSERT_EQ(At(0).spells.size(), 6u);
    const std::string written = WriteAll(save, bytes);
    ASSERT_EQ(written.size(), bytes.size() + 4);
    EXPECT_TRUE(save.resized);
    // The first four bytes of the file hold the directory's position, which moves along with the
    // directory.
    EXPECT_EQ(StoredI32(written, 0), builder.DirectoryPosition() + 4);
    for (const std::int64_t field : builder.DirectoryOffsetFields()) {
        const std::int32_t before = StoredI32(bytes, field);
        // The directory lies behind the list, so each of its fields is found 4 bytes further on.
        // Its value grows by 4 only if it points at or past the old end of the list; offsets to
        // earlier parts stay.
        EXPECT_EQ(StoredI32(written, field + 4), before >= oldEnd ? before + 4 : before);
    }
    PartySection again(BuiltInCatalogs(), DisplayScript::Simplified, nullptr, nullptr);
    ReadInto(written, again);
    EXPECT_EQ(again.Characters()[0].spells.size(), 6u);
    EXPECT_EQ(again.Characters()[0].spells[5], 1006);
    EXPECT_EQ(again.Characters()[1].attributes[109], 30);
    EXPECT_EQ(again.Characters()[2].attributes[108], 1080);
}

TEST_F(PartyTest, ClearedSpellsKeepTheStoredCountAsZeros) {
    const std::string bytes = BuildSectionsSave(WholeSeconds());
    OpenSave save = Read(bytes);
    ASSERT_TRUE(party.ClearSpells(save, 0));
    // The spell is set at index 2 of the cleared list but is stored in the first cell. The other
    // four of the five stored cells become 0, so the file keeps its size.
    ASSERT_TRUE(party.SetSpell(save, 0, 2, 1009));
    const std::string written = WriteAll(save, bytes);
    ASSERT_EQ(written.size(), bytes.size());
    PartySection again(BuiltInCatalogs(), DisplayScript::Simplified, nullptr, nullptr);
    ReadInto(written, again);
    EXPECT_EQ(again.Characters()[0].spells,
              (std::vector<std::optional<std::int32_t>>{1009, 0, 0, 0, 0}));
}

TEST_F(PartyTest, EquipmentReplacementRewritesTheDigitsInPlace) {
    SectionsSaveOptions options = WholeSeconds();
    // An empty category would end the reading of the bag, so the first five hold one item each to
    // make the sixth reachable.
    options.bag = {{{"1406_Item", 1}}, {{"1407_Item", 1}}, {{"1408_Item", 1}},
                   {{"1409_Item", 1}}, {{"1410_Item", 1}}, {{"2065_Item", 1}, {"206_Test", 1}}};
    const std::string bytes = BuildSectionsSave(options);
    OpenSave save = Read(bytes);
    EXPECT_EQ(party.ReplaceEquipment(save, 0, 4, 2065), ReplaceResult::EmptySlot);
    // 1406 is in the bag, but only in the first category, and that does not count for this slot.
    EXPECT_EQ(party.ReplaceEquipment(save, 0, 2, 1406), ReplaceResult::NotInBag);
    // The code is overwritten in place, so the new id needs as many digits as the old one: 206 has
    // three, 2102 has four.
    EXPECT_EQ(party.ReplaceEquipment(save, 0, 2, 206), ReplaceResult::DigitCountDiffers);
    ASSERT_EQ(party.ReplaceEquipment(save, 0, 2, 2065), ReplaceResult::Replaced);
    EXPECT_EQ(ToUtf8(At(0).Slot(2)->name), "2065_Item");
    const EquipmentSlot slot = *At(0).Slot(2);
    const std::string written = WriteAll(save, bytes);
    std::string expected = bytes;
    // An item is stored twice, as the digits that begin its code and as a 32-bit id, and both have
    // to change together.
    expected.replace(static_cast<std::size_t>(slot.codePos), 5, "2065_");
    expected.replace(static_cast<std::size_t>(slot.idPos), 4, I32Bytes(2065));
    EXPECT_EQ(written, expected);
}

TEST_F(PartyTest, AnItemPutBackAfterASaveIsWrittenBack) {
    SectionsSaveOptions options = WholeSeconds();
    options.bag = {{{"1406_Item", 1}}, {{"1407_Item", 1}}, {{"1408_Item", 1}},
                   {{"1409_Item", 1}}, {{"1410_Item", 1}}, {{"2065_Item", 1}, {"2102_Item", 1}}};
    const std::string bytes = BuildSectionsSave(options);
    OpenSave save = Read(bytes);
    ASSERT_EQ(party.ReplaceEquipment(save, 0, 2, 2065), ReplaceResult::Replaced);
    const std::string saved = WriteAll(save, bytes);
    ASSERT_NE(saved, bytes);
    // The save reads nothing again when the file kept its size: the next write starts from the
    // file as saved.
    ASSERT_EQ(party.ReplaceEquipment(save, 0, 2, 2102), ReplaceResult::Replaced);
    // The id now equals the one first read, but the file holds 2065. The write must not skip the
    // slot as unchanged.
    EXPECT_EQ(WriteAll(save, saved), bytes);
}

TEST_F(PartyTest, MembershipChangesRebuildTheHeaderList) {
    const std::string bytes = BuildSectionsSave(WholeSeconds());
    OpenSave save = Read(bytes);
    // This is the list that the party section changes through its pointer and that the progress
    // section writes to the header.
    PartyMembership& m = progress.Membership();
    // The indices given to AddToParty count in the list of others, those given to RemoveFromParty
    // in the list of members.
    ASSERT_TRUE(party.AddToParty(save, {0}));  // Qingxue
    ASSERT_EQ(m.members.size(), 3u);
    EXPECT_TRUE(m.others.empty());
    EXPECT_EQ(At(2).attributes[kPartyFlagRow], 1);
    // Places count from 0, so the third member gets 2.
    EXPECT_EQ(At(2).attributes[kPartyPlaceRow], 2);
    // The list is Tusu, Lansheng, Qingxue, and Tusu is the one who stays. Those removed go back to
    // the others and lose their party flag.
    ASSERT_TRUE(party.RemoveFromParty(save, {0, 1, 2}));  // stops with one member left
    ASSERT_EQ(m.members.size(), 1u);
    EXPECT_EQ(m.members[0].code, "Tusu");
    EXPECT_EQ(m.leader, 0);
    EXPECT_EQ(At(1).attributes[kPartyFlagRow], 0);
    EXPECT_EQ(At(0).attributes[kPartyPlaceRow], 0);
    ASSERT_TRUE(party.AddToParty(save, {0}));  // the first of the others: Qingxue
    EXPECT_TRUE(save.unsaved);
    const std::string written = WriteAll(save, bytes);
    ProgressSection header(BuiltInCatalogs(), DisplayScript::Simplified);
    PartySection again(BuiltInCatalogs(), DisplayScript::Simplified, &header.Membership(), nullptr);
    ReadInto(written, header, again);
    // The codes come from the rewritten header and the flags and places from the records, so this
    // shows that both were brought into line.
    EXPECT_EQ(header.Header().partyCodes, (std::vector<std::string>{"Tusu", "Qingxue"}));
    EXPECT_EQ(again.Characters()[2].attributes[kPartyPlaceRow], 1);
    EXPECT_EQ(again.Characters()[1].attributes[kPartyFlagRow], 0);
}

TEST_F(PartyTest, SpellSearchSharesTheItemSearchPosition) {
    Read(BuildSectionsSave(WholeSeconds()));
    const int first = party.FindSpell(Gbk("普攻"), DisplayScript::Simplified);
    ASSERT_EQ(first, 0);
    // The shared position is the index at which the next search starts, one behind the hit at 0.
    // An item search and a spell search therefore move each other's start, and a miss sets it back
    // to 0 for both.
    EXPECT_EQ(inventory.SearchPosition(), 1);
    EXPECT_EQ(party.FindSpell(Gbk("普攻"), DisplayScript::Simplified), 1);
    EXPECT_EQ(party.FindSpell(Gbk("no such spell"), DisplayScript::Simplified), -1);
    EXPECT_EQ(inventory.SearchPosition(), 0);
}

}  // namespace
}  // namespace tw::test
