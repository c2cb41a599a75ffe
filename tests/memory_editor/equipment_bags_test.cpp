/*
 * Runs the equipment bag editor against a simulated game and reads the game's memory back, so most
 * checks rest on raw fields rather than on what the editor reports. A bag is selected by slot,
 * pieces are added by candidate position or deleted by list position, and three things must then
 * agree: the bag's pointer list, the item map and the item count. The addresses logged in
 * memory.writes show what was touched, which is how a refusal is proved to write nothing. One test
 * drives GameTree directly on a map of its own.
 */
#include "memory_editor/core/equipment_bags/equipment_bags.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "memory_editor/core/equipment_bags/game_tree.hpp"
#include "tests/memory_editor/game_tree_check.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

constexpr char kTooMany[] = "已经有太多的装备了，不需要添加";

// Member order matters: editor comes first because the reference and the four addresses are
// initialised from it. A copied fixture would have bags still referring to the first one's editor.
struct BagFixture {
    SimulatedEditor editor;
    EquipmentBags& bags = editor.core.equipmentBags;
    Address weaponBag = editor.game.records.bags.at("equip_0");
    Address region = static_cast<Address>(editor.core.attachment.scratch.equipmentRegions[0]);
    Address countField = editor.game.records.inventory + 0x10;
    Address header = editor.game.records.itemMapHeader;

    std::int32_t Count() { return editor.Int(countField); }
    // Walks the weapon bag's 4-byte pointers from the first field (+0x1C) up to, but not
    // including, the end field (+0x20); equal fields give an empty list. Going through uint32_t
    // keeps an address with its top bit set from being sign-extended.
    std::vector<Address> List() {
        std::vector<Address> list;
        const Address first = static_cast<std::uint32_t>(editor.Int(weaponBag + 0x1C));
        const Address end = static_cast<std::uint32_t>(editor.Int(weaponBag + 0x20));
        for (Address at = first; at < end; at += 4) {
            list.push_back(static_cast<std::uint32_t>(editor.Int(at)));
        }
        return list;
    }
    // The map is sound and holds as many nodes as its count says.
    void ExpectSoundMap() {
        // Comparing the number of keys with the inventory's count field catches a node that was
        // linked without the count being raised, or the reverse.
        const GameTreeReport report = CheckGameTree(editor, header);
        EXPECT_EQ(report.fault, "");
        EXPECT_EQ(static_cast<std::int32_t>(report.keys.size()), Count());
    }
};

TEST(EquipmentBagsTest, FindsEveryBagByNameAndListsTheWeaponBag) {
    BagFixture f;
    f.bags.SelectSlot(0);
    const SimulatedRecords& r = f.editor.game.records;
    EXPECT_EQ(f.bags.bags.equipment[5], static_cast<std::int64_t>(r.bags.at("equip_5")));
    EXPECT_EQ(f.bags.bags.items[6], static_cast<std::int64_t>(r.bags.at("item_-1")));
    EXPECT_EQ(f.bags.bags.items[8], static_cast<std::int64_t>(r.bags.at("stone")));
    ASSERT_EQ(f.bags.Pieces().size(), 6u);
    EXPECT_EQ(f.bags.Pieces()[0].id, 2000);
    EXPECT_EQ(GbkToUtf8(f.bags.Pieces()[0].text), "测试装备2000");
    // Position 0 is selected and shown: elements 10..14 of the first piece, no stone.
    EXPECT_EQ(f.bags.SelectedPiece(), 0u);
    EXPECT_EQ(f.bags.boxes.elements[2], "12");
    EXPECT_EQ(f.bags.boxes.spiritStone, 0u);
    EXPECT_EQ(f.bags.boxes.replace, 0u);
    // Selecting and listing must not write. Later tests lean on this when they compare
    // memory.writes without clearing it first.
    EXPECT_TRUE(f.editor.memory.writes.empty());

    f.editor.core.settings.builtInNames = true;
    f.editor.core.settings.categoryLabels = true;
    f.editor.core.SettingsChanged();
    f.bags.ListPieces();
    // The same piece, id 2000, now shows its category label and the catalog name in place of the
    // earlier text.
    EXPECT_EQ(GbkToUtf8(f.bags.Pieces()[0].text), "【武器】松纹剑");
}

TEST(EquipmentBagsTest, AddsPiecesWithKeysFromTheCountIntoTheRegion) {
    BagFixture f;
    f.bags.SelectSlot(0);
    const std::int32_t c = f.Count();
    const std::vector<Address> before = f.List();
    // Candidate 0 is taken three times; the +0x38 check below shows that it is id 2000. With the
    // old count c, the new keys are c + 1000, c + 1001 and c + 1002.
    f.bags.AddCandidates({0, 0, 0});
    const std::vector<Address> after = f.List();
    // An ASSERT, since std::equal and after[6 + i] below would run past a shorter list.
    ASSERT_EQ(after.size(), 9u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(f.Count(), c + 3);
    // The list now starts at the region, while its first six entries are the old pointers: the
    // list moves, the original pieces stay where they were.
    EXPECT_EQ(f.editor.Int(f.weaponBag + 0x1C), static_cast<std::int32_t>(f.region));
    for (int i = 0; i < 3; ++i) {
        const Address piece = after[6 + i];
        EXPECT_GE(piece, f.region + kRegionPiecesOffset);
        EXPECT_LT(piece, f.region + kEquipmentRegionSize);
        EXPECT_EQ(f.editor.Int(piece + 0x00), 0x017E3D3C);
        EXPECT_EQ(f.editor.Int(piece + 0x04), c + 1000 + i);
        EXPECT_EQ(f.editor.Int(piece + 0x08), 1);
        EXPECT_EQ(f.editor.Int(piece + 0x0C), 1);
        EXPECT_EQ(f.editor.Int(piece + 0x34),
                  static_cast<std::int32_t>(f.editor.game.records.equipmentDefinitions.at(2000)));
        EXPECT_EQ(f.editor.Int(piece + 0x38), 2000);
    }
    f.ExpectSoundMap();
    EXPECT_EQ(f.bags.Pieces().size(), 9u);
}

TEST(EquipmentBagsTest, StorageEndNeverFallsBelowTheEnd) {
    BagFixture f;
    f.bags.SelectSlot(0);
    f.bags.AddCandidates({0});
    f.bags.AddCandidates({0});
    f.bags.AddCandidates({0, 0});
    // 6 + 1 + 1 + 2 = 10 entries. A storage end (+0x24) below the end (+0x20) would describe a
    // list longer than its own storage.
    EXPECT_EQ(f.List().size(), 10u);
    EXPECT_GE(f.editor.Int(f.weaponBag + 0x24), f.editor.Int(f.weaponBag + 0x20));
}

TEST(EquipmentBagsTest, AListAlreadyInItsRegionIsNotCopiedAgain) {
    BagFixture f;
    f.bags.SelectSlot(0);
    f.bags.AddCandidates({0});
    // Drops the log of the first add, which did move the list, so that the second one is judged
    // alone.
    f.editor.memory.writes.clear();
    f.bags.AddCandidates({0});
    for (const Address write : f.editor.memory.writes) {
        // After the first add the list has 7 entries, in bytes 0 to 27 of the region. The eighth
        // pointer belongs at region + 28, just outside the checked range.
        EXPECT_FALSE(write >= f.region && write < f.region + 4 * 7) << std::hex << write;
        EXPECT_NE(write, f.weaponBag + 0x1C);
    }
}

TEST(EquipmentBagsTest, TooManyChosenWritesNothingNotEvenTheMove) {
    BagFixture f;
    f.bags.SelectSlot(0);
    f.editor.memory.writes.clear();
    f.bags.AddCandidates(std::vector<std::size_t>(465, 0));  // 6 + 465 > 470
    // The limit has to be tested before the list moves into its region, or the move would show up
    // here.
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.editor.feedback.notices, (std::vector<std::string>{kTooMany}));
}

TEST(EquipmentBagsTest, RefusesWhenTheRegionIsFullAndReusesFreedRecords) {
    BagFixture f;
    f.editor.core.settings.freeDelete = true;
    f.bags.SelectSlot(0);
    // The region holds 235 nodes; the list's 470 entries would allow more.
    f.bags.AddCandidates(std::vector<std::size_t>(236, 0));
    // 6 + 236 = 242 entries is well under 470, so this refusal comes from the nodes. The list
    // keeps its 6 entries: a request that does not fit is not filled in part.
    EXPECT_EQ(f.editor.feedback.notices, (std::vector<std::string>{kTooMany}));
    EXPECT_EQ(f.List().size(), 6u);
    f.bags.AddCandidates(std::vector<std::size_t>(235, 0));
    EXPECT_EQ(f.List().size(), 241u);
    f.ExpectSoundMap();
    f.editor.memory.writes.clear();
    f.bags.AddCandidates({0});
    EXPECT_EQ(f.editor.feedback.notices.size(), 2u);
    EXPECT_TRUE(f.editor.memory.writes.empty());
    // Deleting an added piece frees its records: the next add fits.
    f.bags.ActivatePieces({100});
    // Position 100 lies past the six original pieces, so the deleted piece was one made in the
    // region. The size goes 241 - 1 + 1 = 241.
    f.bags.AddCandidates({0});
    EXPECT_EQ(f.editor.feedback.notices.size(), 2u);
    EXPECT_EQ(f.List().size(), 241u);
    f.ExpectSoundMap();
    // The log was cleared before the refused add, so it covers the deletion and the add that
    // followed.
    for (const Address write : f.editor.memory.writes) {
        EXPECT_LT(write, f.region + kEquipmentRegionSize);
    }
}

TEST(EquipmentBagsTest, DeletingUnlinksTheNodesWithTheCount) {
    BagFixture f;
    f.editor.core.settings.freeDelete = true;
    f.bags.SelectSlot(0);
    const std::vector<Address> before = f.List();
    const std::int32_t c = f.Count();
    // Both positions refer to the list as it was before the call: before[2] and before[5] go,
    // although removing the first shifts the later entries down.
    f.bags.ActivatePieces({2, 5});
    EXPECT_EQ(f.List(), (std::vector<Address>{before[0], before[1], before[3], before[4]}));
    EXPECT_EQ(f.Count(), c - 2);
    f.ExpectSoundMap();
    const GameTreeReport report = CheckGameTree(f.editor, f.header);
    // The count could be right with the wrong nodes unlinked, so the value pointer (+0x10) of
    // every remaining node is compared with the deleted pieces.
    for (const Address node : report.nodes) {
        const Address value = static_cast<std::uint32_t>(f.editor.Int(node + 0x10));
        EXPECT_NE(value, before[2]);
        EXPECT_NE(value, before[5]);
    }
    // The freed last slot is 0.
    EXPECT_EQ(f.editor.Int(static_cast<std::uint32_t>(f.editor.Int(f.weaponBag + 0x20))), 0);
}

TEST(EquipmentBagsTest, ActivatingWithoutFreeDeleteOnlyShowsThePiece) {
    BagFixture f;
    f.bags.SelectSlot(0);
    f.bags.ActivatePieces({3});
    // freeDelete is not set in this test, so the call that deletes elsewhere selects the piece
    // here.
    EXPECT_TRUE(f.editor.memory.writes.empty());
    EXPECT_EQ(f.bags.SelectedPiece(), 3u);
    EXPECT_EQ(f.bags.boxes.elements[0], "40");
}

TEST(EquipmentBagsTest, ManyAddsAndDeletesKeepTheItemMapSound) {
    BagFixture f;
    f.editor.core.settings.freeDelete = true;
    std::mt19937 random(7);
    for (std::size_t slot : {0u, 5u, 2u}) {
        f.bags.SelectSlot(slot);
        for (int round = 0; round < 30; ++round) {
            f.bags.AddCandidates(std::vector<std::size_t>(1 + random() % 4, 0));
            // The empty check keeps the modulo from dividing by zero. A deletion lowers the count,
            // so count + 1000 may be a key already in the map: from count 10, three adds give keys
            // 1010 to 1012, and after one deletion the count of 12 leads to 1012 again.
            if (round % 3 == 2 && !f.bags.Pieces().empty()) {
                f.bags.ActivatePieces({random() % f.bags.Pieces().size()});
            }
            const GameTreeReport report = CheckGameTree(f.editor, f.header);
            ASSERT_EQ(report.fault, "") << "slot " << slot << " round " << round;
            ASSERT_EQ(static_cast<std::int32_t>(report.keys.size()), f.Count());
        }
    }
    // At most 30 * 4 = 120 pieces are added per slot, below the 235 a region holds, so no add
    // should be refused.
    EXPECT_TRUE(f.editor.feedback.notices.empty());
}

TEST(EquipmentBagsTest, GameTreeInsertsAndErasesAtTheKeysPlace) {
    // A map of its own in an unused part of the ScratchArea, starting empty.
    SimulatedEditor editor;
    const Address base = static_cast<Address>(editor.core.attachment.scratch.equipmentRegions[5]);
    const Address header = base;
    // An empty map is a header whose three links point back at itself.
    for (Address link : {0x0u, 0x4u, 0x8u}) {
        editor.SetInt(header + link, static_cast<std::int32_t>(header));
    }
    GameTree tree(editor.core.session, header);
    std::vector<std::int32_t> keys(120);
    std::iota(keys.begin(), keys.end(), 1);
    std::mt19937 random(3);
    std::shuffle(keys.begin(), keys.end(), random);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Nodes are 0x20 apart behind the header: the first is at base + 0x20, the 120th at base +
        // 0xF00.
        const Address node = base + 0x20 * (i + 1);
        editor.SetInt(node + 0xC, keys[i]);
        ASSERT_TRUE(tree.Insert(node, keys[i]));
        // The whole tree is checked after every step, so a failure names the key that broke it.
        const GameTreeReport report = CheckGameTree(editor, header);
        ASSERT_EQ(report.fault, "") << "after inserting " << keys[i];
        ASSERT_EQ(report.keys.size(), i + 1);
    }
    std::shuffle(keys.begin(), keys.end(), random);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<Address> node = tree.Find(keys[i]);
        ASSERT_TRUE(node);
        tree.Erase(*node);
        const GameTreeReport report = CheckGameTree(editor, header);
        ASSERT_EQ(report.fault, "") << "after erasing " << keys[i];
        ASSERT_EQ(report.keys.size(), keys.size() - i - 1);
    }
    // With the last node gone, this link must be back at the header, as it was at the start.
    EXPECT_EQ(editor.Int(header + 0x4), static_cast<std::int32_t>(header));
}

TEST(EquipmentBagsTest, BulkWaterWritesOnlyTheWaterOfEveryPiece) {
    BagFixture f;
    f.bags.SelectSlot(0);
    f.bags.BulkElementSet(3);
    std::vector<Address> expected;
    for (const Address piece : f.editor.game.records.weaponBagPieces) {
        expected.push_back(piece + 0x28);
        EXPECT_EQ(f.editor.Int(piece + 0x28), 999);
    }
    // Comparing the whole log proves one write per piece, in bag order, and nothing else.
    EXPECT_EQ(f.editor.memory.writes, expected);
}

TEST(EquipmentBagsTest, EditsElementStoneAndEquipmentOfTheSelectedPiece) {
    BagFixture f;
    f.bags.SelectSlot(0);
    const Address piece = f.editor.game.records.weaponBagPieces[1];
    f.bags.SelectPiece(1);
    // Element 5 is at +0x30 and element 3, in the test above, at +0x28: four bytes per element.
    f.bags.EditElement(5, "77");
    EXPECT_EQ(f.editor.Int(piece + 0x30), 77);
    ASSERT_EQ(f.bags.SpiritStones().size(), 2u);  // "没有灵石" and 8408
    f.bags.SetSpiritStone(1);
    EXPECT_EQ(f.editor.Int(piece + 0x14), 8408);
    // Entry 0 is the choice without a stone and is stored as 0, not as an item id.
    f.bags.SetAllSpiritStones(0);
    EXPECT_EQ(f.editor.Int(piece + 0x14), 0);
    f.bags.ReplaceEquipment(0);
    EXPECT_EQ(f.editor.Int(piece + 0x38), 2000);

    // Not attached or an empty bag: nothing is written.
    BagFixture empty;
    empty.bags.SelectSlot(1);
    empty.editor.memory.writes.clear();
    empty.bags.EditElement(1, "5");
    empty.bags.SetSpiritStone(1);
    empty.bags.BulkElementSet(0);
    EXPECT_TRUE(empty.editor.memory.writes.empty());
}

}  // namespace
}  // namespace tw
