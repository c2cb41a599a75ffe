/*
 * Drives the party page of the editor against a simulated game and checks three things: the texts
 * shown, the values left in the game image, and the recorded writes, sounds and notices. A test
 * usually selects a character, which fills the page and decides whose memory later edits reach,
 * then clears the recorded traffic with Reset and performs one edit. The fixture follows the
 * game's pointer chains itself, so the expected addresses do not come from the code under test.
 * Shown texts are GBK, while notices arrive converted to UTF-8.
 */
#include "memory_editor/core/party/party_characters.hpp"

#include <gtest/gtest.h>

#include "memory_editor/core/party/attribute_table.hpp"
#include "memory_editor/core/session/value_text.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// The simulated party: 101 (level 32), 102 (31), 103 (30), 104 (28, no incense active).
struct PartyFixture : SimulatedEditor {
    using SimulatedEditor::SimulatedEditor;
    PartyCharacters& party = core.partyCharacters;

    // Positions count from 0, so position 1 is character 102.
    Address Record(int position) { return game.records.characters.at(position); }
    Address Data(int position) { return game.records.characterData.at(position); }
    Address Attribute(int position, int row) {
        return CharacterAttributeAddress(Data(position), row);
    }
    // Gives the address of the slot, not of the piece in it; reading that address yields the
    // piece, or 0 for an empty slot. Slot 1 lies at +8 of the block and slot 5 at +24.
    Address Slot(int position, int slot) {
        return static_cast<Address>(Int(Record(position) + 0x564)) + 4 * slot + 4;
    }
    Address HotSpring(int position) { return static_cast<Address>(Int(Record(position) + 0x568)); }
    // Two more pointer steps lead from the hot spring block to the timer, whose float at +0x14
    // holds the remaining time in seconds.
    Address Timer(int position) {
        return static_cast<Address>(Int(static_cast<Address>(Int(HotSpring(position) + 0x1C))));
    }
    // Follows the pointer at +0x10 of each map node, in the order of the walk. In what it returns,
    // the state is at +4 and the element at +8.
    std::vector<Address> StarNodes(int position) {
        const Address container = static_cast<Address>(Int(Record(position) + 0x574));
        std::vector<Address> nodes;
        for (const Address node :
             WalkMap(image, 4242, static_cast<Address>(Int(container + 0x0C)))) {
            nodes.push_back(static_cast<Address>(Int(node + 0x10)));
        }
        return nodes;
    }
    // Call this after selecting a character: it drops the sounds and recorded memory traffic of
    // the selection but leaves the selection, the shown page and the kept tables as they are.
    void Reset() {
        memory.writes.clear();
        memory.reads.clear();
        feedback.sounds.clear();
        feedback.notices.clear();
    }
    // Clearing the process id alone would leave the families holding tables read from the old
    // process, so they are told as well.
    void Detach() {
        core.attachment.processId = 0;
        core.families.Detached();
    }
};

// Needed wherever a literal of this UTF-8 source is compared with a page text or put into a
// catalog row.
std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

TEST(PartyTest, SelectingACharacterShowsEveryPartOfItsPage) {
    PartyFixture f;
    // Emptied first, so that the value found later must have been filled in by selecting the
    // character.
    f.core.basicValues.boxes.gold.clear();
    f.party.SelectCharacter(0);
    // The grid is indexed from 0 but its rows count from 1, so attributes[8] is row 9. Marker "1"
    // stands for an integer row and "2" for a float row, and editing relies on it.
    EXPECT_EQ(f.party.attributes[0].marker, "1");
    EXPECT_EQ(f.party.attributes[0].value, "32");
    EXPECT_EQ(f.party.attributes[8].marker, "2");
    EXPECT_EQ(f.party.attributes[8].value, FloatText(0.05f));
    EXPECT_EQ(f.party.attributes[67].value, "78");
    ASSERT_EQ(f.party.StarRows().size(), 16u);
    EXPECT_EQ(f.party.StarRows()[0].name, Gbk("存影"));  // star catalog row "101|1|存影|"
    // The catalog names only node 1 of this character; a node without a name falls back to its
    // number, counted from 1.
    EXPECT_EQ(f.party.StarRows()[1].name, Gbk("星蕴=2"));
    EXPECT_EQ(f.party.StarRows()[0].state, Gbk("已经点亮"));
    EXPECT_EQ(f.party.StarRows()[6].state, Gbk("不能点亮"));
    EXPECT_EQ(f.party.starPoints, "12");
    // A selection is an index into the slot's entries: 0 would be the empty entry, and -1 means
    // that nothing is selected.
    EXPECT_EQ(f.party.SlotSelection(1), 1);  // 2000 after the empty entry
    EXPECT_EQ(f.party.SlotSelection(2), -1);
    EXPECT_EQ(f.party.SlotSelection(5), 1);
    // The simulated party holds 1234567 as its money; the gold box shows what stands before the
    // last four digits.
    EXPECT_EQ(f.core.basicValues.boxes.gold, "123");
    EXPECT_EQ((std::vector<std::string>{f.party.hotSpringHours, f.party.hotSpringMinutes,
                                        f.party.hotSpringSeconds}),
              (std::vector<std::string>{"1", "2", "3"}));
    // The value of the selected entry is compared, not its index, so the order of the incense list
    // does not matter here.
    EXPECT_EQ(
        f.party.IncenseEntries().at(static_cast<std::size_t>(f.party.IncenseSelection())).value, 3);
    ASSERT_EQ(f.party.SkillRows().size(), 3u);
    EXPECT_EQ(f.party.SkillRows()[0].name, Gbk("空白技能"));
    EXPECT_EQ(f.party.SkillRows()[1].name, Gbk("辈辈猴普攻"));
    EXPECT_EQ(f.party.SkillRows()[2].id, "90050");
    // Filling the whole page gives a single sound and must not change the game.
    EXPECT_EQ(f.feedback.sounds, (std::vector<int>{1}));
    EXPECT_TRUE(f.memory.writes.empty());

    f.party.SelectCharacter(1);  // 102 has no star catalog row
    EXPECT_EQ(f.party.attributes[0].value, "31");
    EXPECT_EQ(f.party.StarRows()[0].name, Gbk("星蕴=1"));
}

// Runs the page's operations without a process. Zero memory calls are demanded rather than just
// zero writes, so each operation has to stop before it touches memory.
TEST(PartyTest, DetachedOperationsDoNothingButSelectingStillSounds) {
    PartyFixture f({}, /*attach=*/false);
    f.party.SelectCharacter(0);
    f.party.SelectAttributeCell(2);
    f.party.EditAttribute("5");
    f.party.BulkSet(0);
    f.party.RestoreBaseAttributes();
    f.party.ChooseEquipment(1, 0);
    f.party.ChooseStarState(9);
    f.party.EditStarPoints("5");
    f.party.EditHotSpringTime("1", "1", "1");
    EXPECT_EQ(f.memory.calls, 0u);
    // Selecting the character and the two selector choices end with their sound.
    EXPECT_EQ(f.feedback.sounds, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(f.party.attributes[0].marker.empty());
}

// The marker of the row, not the look of the text, decides how the text is stored. Integer rows
// take the leading whole number, so "45.9" gives 45 and "-7x" gives -7; a float row turns "abc"
// into 0.
TEST(PartyTest, AnEditedCellIsWrittenByItsRowsMarker) {
    // Only one of the two expected values is compared, chosen by isFloat.
    struct Case {
        int row;
        std::string text;
        bool isFloat;
        std::int32_t intValue;
        float floatValue;
    };
    for (const Case& c : std::vector<Case>{{1, "45.9", false, 45, 0},
                                           {9, "1.5", true, 0, 1.5f},
                                           {16, "-7x", false, -7, 0},
                                           {21, "abc", true, 0, 0.0f},
                                           {68, "12.5", false, 12, 0}}) {
        // A new fixture for each case keeps the write list down to the one write of that case.
        PartyFixture f;
        f.party.SelectAttributeCell(c.row);  // shows the grid first: the markers are set
        f.party.EditAttribute(c.text);
        const Address at = f.Attribute(0, c.row);
        ASSERT_EQ(f.memory.writes, (std::vector<Address>{at})) << c.row;
        if (c.isFloat) {
            EXPECT_EQ(f.Float(at), c.floatValue) << c.row;
        } else {
            EXPECT_EQ(f.Int(at), c.intValue) << c.row;
        }
    }
    PartyFixture f;  // no remembered row: nothing
    f.party.EditAttribute("5");
    EXPECT_TRUE(f.memory.writes.empty());
}

// Item 1 covers rows 21 to 68 and item 0 rows 2 to 20. Running them one after the other shows that
// neither reaches into the rows of the other, and that row 1, the level, is left alone.
TEST(PartyTest, BulkSetsWriteTheirRowsByType) {
    PartyFixture f;
    f.party.SelectCharacter(1);
    f.Reset();
    f.party.BulkSet(1);  // "特殊属性＝9999"
    EXPECT_EQ(f.party.BulkItems()[1], Gbk("特殊属性＝9999"));
    // One write for each row: 68 - 21 + 1 = 48.
    EXPECT_EQ(f.memory.writes.size(), 48u);
    for (int row = 21; row <= 68; ++row) {
        // These two are the float rows within the range; writing the integer 9999 there would
        // leave a different bit pattern.
        if (row == 21 || row == 49) {
            EXPECT_EQ(f.Float(f.Attribute(1, row)), 9999.0f) << row;
        } else {
            EXPECT_EQ(f.Int(f.Attribute(1, row)), 9999) << row;
        }
    }
    EXPECT_EQ(f.Int(f.Attribute(1, 20)), 30);  // outside item 1
    // The typed text becomes the value of item 0 and also shows in its caption.
    f.party.SetBulkText("12.7");
    EXPECT_EQ(f.party.BulkItems()[0], Gbk("基础属性＝12.7"));
    f.party.BulkSet(0);  // rows 2-20: integers truncated, floats as typed
    EXPECT_EQ(f.Int(f.Attribute(1, 1)), 31);
    EXPECT_EQ(f.Int(f.Attribute(1, 2)), 12);
    EXPECT_EQ(f.Float(f.Attribute(1, 9)), 12.7f);
    EXPECT_EQ(f.Int(f.Attribute(1, 20)), 12);
    // Row 21 keeps the value of the earlier bulk set, so item 0 ends at row 20.
    EXPECT_EQ(f.Float(f.Attribute(1, 21)), 9999.0f);
}

// Level 1 of character 102 as the catalog holds it (fields 3-15).
constexpr std::array<std::int32_t, 13> kLevelOne{51, 57, 57, 8, 8, 8, 6, 9, 10, 11, 9, 9, 13};

// Field 3-17 of the full catalog's row of 102 at that level: level 1 as the game has it,
// the others 1000 × field + level.
std::int32_t CatalogValue(int level, int field) {
    // Level 1 field 3 gives 51, and level 31 field 3 gives 3031. Fields 16 and 17 have no real
    // value even at level 1, so field 16 gives 16001. The made-up values differ for each field and
    // level, so a mixed-up column or row cannot pass unnoticed.
    return level == 1 && field <= 15 ? kLevelOne[static_cast<std::size_t>(field - 3)]
                                     : 1000 * field + level;
}

// A level catalog with all 60 rows of character 102.
Game2Catalog FullLevelCatalog() {
    std::vector<std::string> rows;
    for (int level = 1; level <= 60; ++level) {
        // A finished row reads "102|31|3031|4031|...|17031|", with a separator after the last
        // field too.
        std::string row = "102|" + std::to_string(level) + "|";
        for (int field = 3; field <= 17; ++field) {
            row += std::to_string(CatalogValue(level, field)) + "|";
        }
        rows.push_back(row);
    }
    return Game2Catalog(Game2CatalogKind::LevelAttribute, rows);
}

// The level picks the catalog row and is held within 1 to 60: level 0 uses row 1 and level 75 uses
// row 60. Thirteen fields are then copied into three separate runs of rows.
TEST(PartyTest, RestoringBaseAttributesTakesTheRowOfTheShownLevel) {
    struct Case {
        std::int32_t level;
        std::int32_t catalogLevel;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {0, 1}, {75, 60}, {31, 31}}) {
        PartyFixture f;
        f.catalogs.Get(Game2CatalogKind::LevelAttribute) = FullLevelCatalog();
        // Set before the character is selected, because restoring goes by the level that the page
        // shows.
        f.SetInt(f.Attribute(1, 1), c.level);
        f.party.SelectCharacter(1);  // 102
        f.Reset();
        f.party.RestoreBaseAttributes();
        // 3 + 5 + 5 rows; catalog fields 16 and 17 are not written.
        EXPECT_EQ(f.memory.writes.size(), 13u) << c.level;
        const auto value = [&](int field) { return CatalogValue(c.catalogLevel, field); };
        // Fields 3-5 go to rows 6-8, fields 6-10 to rows 16-20 and fields 11-15 to rows 26-30. For
        // level 75, row 6 receives 3060.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.Int(f.Attribute(1, 6 + k)), value(3 + k)) << c.level;
        }
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(f.Int(f.Attribute(1, 16 + k)), value(6 + k)) << c.level;
            EXPECT_EQ(f.Int(f.Attribute(1, 26 + k)), value(11 + k)) << c.level;
        }
        EXPECT_EQ(f.party.attributes[5].value, std::to_string(value(3)));  // shown again
        EXPECT_TRUE(f.feedback.notices.empty());
    }
}

// Covers both ways a catalog row can be absent: a level without a row and a character without
// rows. Either way one notice appears and nothing is written, not even a part of the values.
TEST(PartyTest, RestoringWithoutACatalogRowWritesNothing) {
    PartyFixture f;  // the built-in catalog holds level 1 of 102 only
    f.party.SelectCharacter(1);
    f.Reset();
    f.party.RestoreBaseAttributes();  // level 31: no row
    EXPECT_TRUE(f.memory.writes.empty());
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"无法恢复当前人物的属性"}));
    f.party.SelectCharacter(0);  // 101: no block at all
    f.Reset();
    f.party.RestoreBaseAttributes();
    EXPECT_TRUE(f.memory.writes.empty());
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"无法恢复当前人物的属性"}));
}

TEST(PartyTest, HotSpringTimeAndIncenseOnlyWhileIncenseIsActive) {
    PartyFixture f;
    f.party.SelectCharacter(0);
    f.Reset();
    f.party.EditHotSpringTime("1", "2", "3");
    EXPECT_EQ(f.memory.writes, (std::vector<Address>{f.Timer(0) + 0x14}));
    // 1 × 3600 + 2 × 60 + 3 = 3723 seconds, stored as a float.
    EXPECT_EQ(f.Float(f.Timer(0) + 0x14), 3723.0f);
    f.party.ChooseIncense(5);
    // What reaches the game is the value of the entry, not its index 5.
    EXPECT_EQ(f.Int(f.HotSpring(0) + 0x2C), f.party.IncenseEntries()[5].value);

    f.party.SelectCharacter(3);  // no incense active
    // -1 in the time boxes marks that no time is running.
    EXPECT_EQ(f.party.hotSpringHours, "-1");
    EXPECT_EQ(f.party.hotSpringSeconds, "-1");
    EXPECT_EQ(f.party.IncenseSelection(), 0);
    f.Reset();
    f.party.EditHotSpringTime("1", "0", "0");
    f.party.ChooseIncense(2);
    EXPECT_TRUE(f.memory.writes.empty());
    f.party.ChooseIncense(0);
    // The list starts empty after Reset, so the three calls above together give exactly one
    // notice.
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"温泉时效已过"}));
}

TEST(PartyTest, EquippedPiecesChangeEmptyOrRefuse) {
    PartyFixture f;
    f.party.SelectCharacter(0);
    f.Reset();
    // An empty slot keeps no selection and refuses a change.
    f.party.ChooseEquipment(2, 0);
    EXPECT_TRUE(f.memory.writes.empty());
    EXPECT_EQ(f.party.SlotSelection(2), -1);
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"只能修改装备中的物品"}));
    // Choosing the piece the slot holds writes its id and definition again.
    const Address piece = static_cast<Address>(f.Int(f.Slot(0, 1)));
    f.party.ChooseEquipment(1, 1);
    // The comparison includes the order: first the id at +0x38, then the pointer to the definition
    // at +0x34. The two must belong together, so a change of piece writes both.
    EXPECT_EQ(f.memory.writes, (std::vector<Address>{piece + 0x38, piece + 0x34}));
    EXPECT_EQ(f.Int(piece + 0x34),
              static_cast<std::int32_t>(f.game.records.equipmentDefinitions.at(2000)));
    // Position 0 empties the slot.
    f.party.ChooseEquipment(5, 0);
    EXPECT_EQ(f.Int(f.Slot(0, 5)), 0);
    // Shows the slots again after the change; the emptied slot has no selection (-1), although the
    // entry chosen was number 0.
    f.party.ShowEquipment();
    EXPECT_EQ(f.party.SlotSelection(5), -1);
}

TEST(PartyTest, SlotSelectorsListTheirCategoryWithOrWithoutLabels) {
    PartyFixture f;
    ASSERT_EQ(f.party.SlotEntries(1).size(), 2u);  // "空", then the weapon
    // Index 0 is the empty entry in front of the catalog's pieces, which is why choosing position
    // 0 clears a slot.
    EXPECT_EQ(f.party.SlotEntries(1)[1], (SelectorEntry{Gbk("松纹剑"), 2000}));
    EXPECT_EQ(f.party.SlotEntries(6)[1].value, 9999);  // both accessory slots
    EXPECT_EQ(f.party.SlotEntries(7).size(), 1u);      // no outer dress in the catalog
    f.core.settings.categoryLabels = true;
    // The core is told of the changed setting before the entries are looked at again.
    f.core.SettingsChanged();
    EXPECT_EQ(f.party.SlotEntries(5)[1].text, Gbk("【饰品】神秘饰品"));
}

TEST(PartyTest, APieceTheGamesTableLacksChangesNothing) {
    PartyFixture f;
    // A catalog weapon the game's equipment table does not hold (an accessory's id).
    f.catalogs.Get(Game2CatalogKind::Equipment) =
        Game2Catalog(Game2CatalogKind::Equipment, {Gbk("0|2000|松纹剑|"), Gbk("0|9999|神秘饰品|")});
    // The selector lists come from the catalog, so after replacing it the party has to be told;
    // entry 2 of the weapon slot is then 9999.
    f.party.SettingsChanged();
    // The game's table does not hold 9999 (its node's key is another id).
    const Address header = static_cast<Address>(f.Int(f.game.expected.equipmentTable));
    // Only the key of the node is changed. Its links stay, so the table can still be walked but a
    // search for 9999 finds nothing.
    for (const Address node : WalkMap(f.image, 4242, header)) {
        if (f.Int(node + 0x0C) == 9999) {
            f.SetInt(node + 0x0C, 9998);
        }
    }
    f.party.SelectCharacter(0);
    f.Reset();
    f.party.ChooseEquipment(1, 2);
    EXPECT_TRUE(f.memory.writes.empty());
    // The slot still holds the old piece with its old id: the missing definition was noticed
    // before the first write.
    EXPECT_EQ(f.Int(static_cast<Address>(f.Int(f.Slot(0, 1))) + 0x38), 2000);
}

TEST(PartyTest, SkillsOfTheFirstThreeRowsCannotBeReplaced) {
    PartyFixture f;
    f.catalogs.Get(Game2CatalogKind::Skill) = Game2Catalog(
        Game2CatalogKind::Skill, {Gbk("101|100|辈辈猴普攻|"), Gbk("0|90050|猫草普攻|")});
    f.party.SettingsChanged();
    // Of the two rows only the one owned by character 101 is left.
    ASSERT_EQ(f.party.SkillEntries().size(), 1u);  // rows of owner 0 are not offered
    f.party.SelectCharacter(0);
    f.Reset();
    f.party.ClickSkillCell(2, 1);
    EXPECT_FALSE(f.party.SkillSelector().visible);
    EXPECT_EQ(f.party.BulkText(), "2");  // a click also types its row into the bulk box
    // The choice is refused here as well, although the selector never opened: hiding it is not the
    // only guard.
    f.party.ChooseSkill(0);
    EXPECT_TRUE(f.memory.writes.empty());
    EXPECT_EQ(f.feedback.notices, (std::vector<std::string>{"不能替换此技能"}));
}

TEST(PartyTest, ASkillFromRowFourOnIsReplacedWithItsDefinition) {
    PartyFixture f;
    f.catalogs.Get(Game2CatalogKind::Skill) =
        Game2Catalog(Game2CatalogKind::Skill, {Gbk("101|90050|猫草普攻|")});
    f.party.SettingsChanged();
    // A character with many skill slots: its container points at a 60-node map, with a
    // count far beyond it (read as at most the nodes the walk finds).
    const Address container = static_cast<Address>(f.Int(f.Record(0) + 0x56C));
    f.SetInt(container + 0x44, f.Int(f.game.expected.levelUpTables[0]));
    // 1 << 30 is over a thousand million slots; trusting it would mean a list of that length
    // instead of 60 rows.
    f.SetInt(container + 0x48, 1 << 30);
    f.party.SelectCharacter(0);
    ASSERT_EQ(f.party.SkillRows().size(), 60u);
    EXPECT_EQ(f.party.SkillRows()[3].name, Gbk("未知技能"));
    // Row 4 is the first that can be replaced, and it is index 3 both in the shown rows and in the
    // walk below.
    f.party.ClickSkillCell(4, 1);
    EXPECT_TRUE(f.party.SkillSelector().visible);
    // The present skill of the row is not among the entries offered, so nothing is preselected.
    EXPECT_EQ(f.party.SkillSelector().selection, -1);
    f.Reset();
    f.party.ChooseSkill(0);
    const Address node =
        WalkMap(f.image, 4242, static_cast<Address>(f.Int(f.game.expected.levelUpTables[0])))[3];
    // The id is written before the pointer to the definition, and both are needed for the node to
    // describe one skill.
    EXPECT_EQ(f.memory.writes, (std::vector<Address>{node + 0x0C, node + 0x10}));
    EXPECT_EQ(f.Int(node + 0x0C), 90050);
    EXPECT_EQ(f.Int(node + 0x10),
              static_cast<std::int32_t>(f.game.records.skillDefinitions.at(90050)));
    EXPECT_EQ(f.party.SkillRows()[3].name, Gbk("猫草普攻"));
    EXPECT_FALSE(f.party.SkillSelector().visible);
}

// Entries of the state selector are one less than the stored state: entry 0 stores 1, and a stored
// 4 shows as selection 3. Entries 8 and 9 set states 4 and 5 on all nodes. In the element selector
// entries 1 and 2 match the stored values, and entry 7 sets element 1 everywhere.
TEST(PartyTest, StarChoicesForOneNodeOrAll) {
    PartyFixture f;
    f.party.SelectCharacter(1);
    const std::vector<Address> nodes = f.StarNodes(1);
    ASSERT_EQ(nodes.size(), 16u);
    f.party.ChooseStarState(9);  // "全部强化2级"
    for (const Address node : nodes) {
        EXPECT_EQ(f.Int(node + 4), 5);
    }
    EXPECT_EQ(f.party.StarRows()[15].state, Gbk("强化2级"));

    // A second fixture, because all nodes of the first are now at state 5, and the next check
    // needs nodes that are not lit yet.
    PartyFixture g;
    g.party.SelectCharacter(1);
    const std::vector<Address> others = g.StarNodes(1);
    g.party.ChooseStarElement(7);  // "全木": every node wood, the dark and ready ones lit
    for (const Address node : others) {
        EXPECT_EQ(g.Int(node + 8), 1);
        EXPECT_EQ(g.Int(node + 4), 3);
    }
    g.party.ChooseStarState(8);   // "全部强化1级"
    // The first grid row holds the star points, so row r belongs to node r - 1: row 3 is node 2,
    // which is index 1 in the list of nodes.
    g.party.ClickStarCell(3, 2);  // node 2's element
    EXPECT_TRUE(g.party.StarElementSelector().visible);
    EXPECT_EQ(g.party.StarElementSelector().selection, 1);
    g.party.ChooseStarElement(2);  // fire on node 2 only; its state 4 stays
    EXPECT_EQ(g.Int(others[1] + 8), 2);
    EXPECT_EQ(g.Int(others[1] + 4), 4);
    // Node 3 keeps its element, so the choice reached only the clicked node.
    EXPECT_EQ(g.Int(others[2] + 8), 1);
    EXPECT_FALSE(g.party.StarElementSelector().visible);
    g.party.ClickStarCell(17, 1);  // node 16's state
    EXPECT_EQ(g.party.StarStateSelector().selection, 3);
    g.party.ChooseStarState(0);
    EXPECT_EQ(g.Int(others[15] + 4), 1);
    EXPECT_EQ(g.party.StarRows()[15].state, Gbk("不能点亮"));
    g.party.ClickStarCell(1, 1);  // the star points row opens no selector
    EXPECT_FALSE(g.party.StarStateSelector().visible);
    g.party.EditStarPoints("30");
    EXPECT_EQ(g.Int(g.game.expected.starPointerAddress), 30);
}

// Shows that kept data is really used by changing the game underneath: while attached the page
// keeps the old state, and after detaching and attaching again it shows the new one.
TEST(PartyTest, TablesAndStarNodesAreKeptUntilDetach) {
    PartyFixture f;
    f.party.SelectCharacter(0);
    f.party.ChooseEquipment(1, 1);
    EXPECT_TRUE(f.party.HasCachedTables());
    // The star nodes of position 0 are kept: a changed map is not read again ...
    const Address container = static_cast<Address>(f.Int(f.Record(0) + 0x574));
    // Remembered so that the map of the character can be put back at the end.
    const std::int32_t header = f.Int(container + 0x0C);
    f.SetInt(container + 0x0C, f.Int(f.game.expected.levelUpTables[0]));
    f.party.ShowStarNodes();
    EXPECT_EQ(f.party.StarRows()[0].state, Gbk("已经点亮"));
    // ... and the table is not walked again.
    f.Reset();
    f.party.ChooseEquipment(1, 1);
    EXPECT_EQ(f.memory.writes.size(), 2u);
    // Walking the equipment table again would need reads for its nodes; the low limit tells a kept
    // table from a fresh walk without fixing the exact number.
    EXPECT_LT(f.memory.reads.size(), 10u);

    f.Detach();
    EXPECT_FALSE(f.party.HasCachedTables());
    f.core.AttachToProcess(4242);
    f.party.SelectCharacter(0);  // read afresh: the level records' map, whose values are no
                                 // star states
    EXPECT_EQ(f.party.StarRows().size(), 16u);
    EXPECT_EQ(f.party.StarRows()[0].state, "");
    f.SetInt(container + 0x0C, header);
}

}  // namespace
}  // namespace tw
