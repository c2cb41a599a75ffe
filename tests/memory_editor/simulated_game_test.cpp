/*
 * Checks that the simulated game is a faithful enough image for the other tests to rely on:
 * modules, code signatures, version probes, ordered maps and the pointer chains to the records.
 * Addresses come from what the builder reports as expected and recorded, and the values are read
 * back through the same memory functions that the editor uses. One game is built for the whole
 * suite, while the tree checker walks the maps node by node on its own and compares the result
 * with WalkMap. The last test builds its own game to try other options.
 */
#include "simulator/simulated_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"

namespace tw {
namespace {

// Building the game once serves all tests of the suite; each test opens its own process memory on
// it.
class SimulatedGameTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_game = new SimulatedGame(BuildSimulatedGame()); }
    static void TearDownTestSuite() { delete s_game; }

    SimulatedGameTest() : memory(s_game->image) {}
    std::int32_t Value(Address address) { return ReadInt32(memory, pid(), address); }
    Address Pointer(Address address) { return static_cast<Address>(Value(address)); }
    ProcessId pid() const { return static_cast<ProcessId>(s_game->image.processId); }

    std::vector<unsigned char> ModuleBytes() {
        std::vector<unsigned char> bytes(kSimulatedModuleSize);
        // If the module is not mapped as a whole the read fails, and the signature searches would
        // run over zeros.
        EXPECT_TRUE(memory.Read(pid(), kSimulatedModuleBase, bytes));
        return bytes;
    }

    static SimulatedGame* s_game;
    ImageProcessMemory memory;
};
SimulatedGame* SimulatedGameTest::s_game = nullptr;

// Returns the offset of each match, in rising order.
std::vector<std::size_t> Occurrences(const std::vector<unsigned char>& bytes,
                                     std::string_view signature) {
    const std::vector<unsigned char> pattern = PatternBytes(signature);
    std::vector<std::size_t> found;
    for (auto it = bytes.begin();;) {
        it = std::search(it, bytes.end(), pattern.begin(), pattern.end());
        if (it == bytes.end()) {
            return found;
        }
        found.push_back(static_cast<std::size_t>(it - bytes.begin()));
        // Moves on by one byte and not by the pattern's length, so overlapping matches are found
        // as well.
        ++it;
    }
}

TEST_F(SimulatedGameTest, IsASoundImageWithTheGameModules) {
    EXPECT_TRUE(CheckMemoryImage(s_game->image));
    EXPECT_EQ(ModuleBase(memory, "TRGAME.VPLUGIN", pid()), kSimulatedModuleBase);
    EXPECT_EQ(ModuleBase(memory, "FMODEX.DLL", pid()), kSimulatedFmodexBase);
    EXPECT_EQ(ProcessExeName(memory, pid()), "GuJian2.exe");
    ASSERT_EQ(s_game->image.windows.size(), 1u);
    EXPECT_EQ(s_game->image.windows[0].className, "VVideoClass");
    EXPECT_EQ(s_game->image.windows[0].title, "GuJian2_RPG");
    // The module's size as its PE header gives it (Wine maps only part of a module's pages).
    const Address pe =
        kSimulatedModuleBase + static_cast<Address>(Value(kSimulatedModuleBase + 0x3C));
    // The bytes "PE" and two zeros, read as a little-endian integer.
    EXPECT_EQ(Value(pe), 0x4550);
    // The signature takes 4 bytes and the file header 20, so the optional header begins at +24;
    // the image size is at +56 within it.
    EXPECT_EQ(static_cast<std::uint32_t>(Value(pe + 24 + 56)), kSimulatedModuleSize);
    // The ScratchArea lies in fmodex.dll's writable data.
    const Address scratch = s_game->expected.scratchArea;
    EXPECT_EQ(memory.RegionEnd(pid(), scratch), kSimulatedFmodexBase + kSimulatedFmodexSize);
    // Writes the last four bytes of the area, which shows that it is writable up to its end and
    // not only at its start.
    EXPECT_TRUE(WriteInt32(memory, pid(), scratch + 0x3DCE0 - 4, 7));
}

// The editor finds its addresses by searching for these byte patterns, so a chance extra match in
// the filler of the module would lead it astray. Exact positions are compared for the two repeated
// patterns, and the others must occur once.
TEST_F(SimulatedGameTest, SignaturesOccurExactlyWhereTheyBelong) {
    const std::vector<unsigned char> bytes = ModuleBytes();
    // Turns recorded addresses into offsets from the module base, the form in which Occurrences
    // gives its matches.
    const auto offsets = [](const auto& addresses) {
        std::vector<std::size_t> result;
        for (Address a : addresses) {
            result.push_back(a - kSimulatedModuleBase);
        }
        return result;
    };
    EXPECT_EQ(Occurrences(bytes, "50B80100000064892500000000"),
              offsets(s_game->records.signature1Matches));
    const std::vector<std::size_t> second = Occurrences(bytes, "C204008B401059C20400518D");
    EXPECT_EQ(second, offsets(s_game->records.signature2Matches));
    // The first match of the second pattern has to come after the seventh match of the first one.
    EXPECT_GT(second.front(), s_game->records.signature1Matches[6] - kSimulatedModuleBase);
    EXPECT_EQ(Occurrences(bytes, "50 64 89 25 00 00 00 00 53 56 8B F1 68").size(), 1u);
    EXPECT_EQ(Occurrences(bytes, "C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F").size(), 1u);
    EXPECT_EQ(Occurrences(bytes, "B0 01 89 74 24 0C 89 7E 04 89 5E 0C 88").size(), 1u);
    EXPECT_EQ(Occurrences(bytes, "89 54 24 28 89 44 24 2C 0F").size(), 1u);
}

TEST_F(SimulatedGameTest, ProbesHitOnTheSupportedVersion) {
    const Address b = kSimulatedModuleBase;
    // The stored pointers are absolute, so the expected value is the module base plus an offset.
    // This first one leads to the version text that is read at the end.
    EXPECT_EQ(Pointer(b + 0xECEDA), b + 0x465300);
    EXPECT_EQ(Pointer(b + 0x1140E5), b + 0x462190);
    EXPECT_EQ(Pointer(b + 0x17D2A2), b + 0x2F2ED4);
    EXPECT_EQ(Pointer(b + 0x23AD38), b + 0x2EDBA8);
    EXPECT_EQ(ReadTerminatedText(memory, pid(), b + 0x465300), "GuJian2 v1.5.0.0 (build:26534)");
}

// Checks the red-black tree under a header node: links, key order, colours, black heights.
struct TreeCheck {
    // Node layout used here: left child at +0, parent at +4, right child at +8, key at +0xC and
    // colour at +0x14, where 0 is red and 1 is black.
    ImageProcessMemory& memory;
    ProcessId pid;
    Address header;
    // Filled in the order of the walk, left before right, so a correct tree leaves the keys
    // sorted.
    std::vector<std::uint32_t> keys;

    std::uint32_t U(Address a) { return static_cast<std::uint32_t>(ReadInt32(memory, pid, a)); }
    int Colour(Address node) { return ReadByte(memory, pid, node + 0x14, -1); }
    // Black height of the subtree, or -1 when a rule is broken.
    int Check(Address node, Address parent) {
        // The header node stands in for the missing children, so reaching it ends the recursion
        // with height 1.
        if (node == header) {
            return 1;
        }
        if (U(node + 4) != parent) {
            return -1;
        }
        const Address left = U(node), right = U(node + 8);
        // A red node may not have a red child; the header is left out of the test because it is
        // not a real child.
        if (Colour(node) == 0 &&
            ((left != header && Colour(left) == 0) || (right != header && Colour(right) == 0))) {
            return -1;
        }
        const int leftHeight = Check(left, node);
        keys.push_back(U(node + 0xC));
        const int rightHeight = Check(right, node);
        // A broken right side needs no check of its own: its -1 differs from any valid height on
        // the left.
        if (leftHeight < 0 || leftHeight != rightHeight) {
            return -1;
        }
        // Only black nodes add to the height: a black node without children gives 1 + 1 = 2, a red
        // one 1.
        return leftHeight + (Colour(node) == 1 ? 1 : 0);
    }
};

TEST_F(SimulatedGameTest, OrderedMapsAreRedBlackTreesWithHeaderNodes) {
    std::vector<Address> headers;
    for (Address table : s_game->records.tableObjects) {
        headers.push_back(Pointer(table));
    }
    headers.push_back(Pointer(s_game->records.mazeRatingMap + 4));
    const SimulatedAttachAddresses& e = s_game->expected;
    for (const Address list : {e.collectionsBlockAddress, e.entryListPointerAddress,
                               e.letterListPointerAddress, e.mirrorFlowerListPointerAddress}) {
        headers.push_back(Pointer(Pointer(list) + 4));
    }
    headers.push_back(Pointer(Pointer(e.achievementPointerAddress) + 8));
    for (Address character : s_game->records.characters) {
        // The same two maps that the party page shows: the skills at +0x44 of one container and
        // the star nodes at +0x0C of the other.
        headers.push_back(Pointer(Pointer(character + 0x56C) + 0x44));
        headers.push_back(Pointer(Pointer(character + 0x574) + 0x0C));
    }
    for (const Address header : headers) {
        TreeCheck check{memory, pid(), header, {}};
        const Address root = check.U(header + 4);
        // In an empty map the header's root, first and last links all point back to the header
        // itself. Without the early continue, front() and back() below would be called on an empty
        // list.
        if (root == header) {
            EXPECT_EQ(check.U(header), header);
            EXPECT_EQ(check.U(header + 8), header);
            EXPECT_TRUE(WalkMap(memory, pid(), header).empty());
            continue;
        }
        EXPECT_EQ(check.Colour(root), 1) << header;
        EXPECT_GT(check.Check(root, header), 0) << header;
        EXPECT_TRUE(std::ranges::is_sorted(check.keys)) << header;
        const std::vector<Address> nodes = WalkMap(memory, pid(), header);
        ASSERT_EQ(nodes.size(), check.keys.size());
        // Besides the root the header keeps the first and the last node, so they must match the
        // ends of the walk.
        EXPECT_EQ(check.U(header), nodes.front());
        EXPECT_EQ(check.U(header + 8), nodes.back());
    }
    // Level-up tables hold 60 levels.
    for (Address table : s_game->expected.levelUpTables) {
        // The count stored beside the header pointer has to agree with the nodes that the walk
        // really finds.
        EXPECT_EQ(Value(table + 4), 60);
        EXPECT_EQ(WalkMap(memory, pid(), Pointer(table)).size(), 60u);
    }
}

TEST_F(SimulatedGameTest, RecordsAreReachedThroughTheWrittenChains) {
    const SimulatedAttachAddresses& e = s_game->expected;
    // Clock and maze time.
    EXPECT_FLOAT_EQ(ReadFloat(memory, pid(), Pointer(Pointer(e.clockPointerAddress) + 4) + 0x18),
                    3725.9f);
    Address q = Pointer(e.clockPointerAddress);
    // Five pointer steps from the clock object, at offsets 8, 8, 0, 0 and 0x10, lead to the block
    // with the maze time.
    q = Pointer(Pointer(Pointer(Pointer(q + 8) + 8)) + 0x10);
    EXPECT_FLOAT_EQ(ReadFloat(memory, pid(), q + 0x1C), 1800.0f);
    // Money, sprint, flight counter, star points.
    const Address party = Pointer(e.partyPointerAddress);
    EXPECT_EQ(Value(Pointer(party + 0x20) + 4), 1234567);
    EXPECT_EQ(Value(party + 0x40), 45);
    EXPECT_EQ(Value(e.flightCounterAddress), 37);
    EXPECT_EQ(Value(e.starPointerAddress), 12);
    // Party: four characters with id texts and names.
    const PointerList members = ReadPointerList(memory, pid(), party + 0x28);
    ASSERT_EQ(members.count, 4);
    // List elements count from 1, so element 2 is the second character, 102.
    const Address data =
        Pointer(static_cast<Address>(PointerListElement(memory, pid(), members, 2)) + 0x560);
    // Only the id is compared; text may follow it.
    EXPECT_EQ(ReadTerminatedText(memory, pid(), data + 0x24).substr(0, 3), "102");
    EXPECT_FALSE(ReadGameText(memory, pid(), Pointer(data + 0x08)).empty());
    // Battle: our side, enemies with monster ids, rating row 3 as a float, loot with counts.
    const Address battle = Pointer(e.battlePointerAddress);
    EXPECT_EQ(ReadPointerList(memory, pid(), battle + 0xF8).count, 4);
    const PointerList enemies = ReadPointerList(memory, pid(), battle + 0x118);
    ASSERT_EQ(enemies.count, 2);
    EXPECT_EQ(Value(static_cast<Address>(PointerListElement(memory, pid(), enemies, 2)) + 0x560),
              44444);
    EXPECT_FLOAT_EQ(ReadFloat(memory, pid(), battle + 0xAEC + 8), 42.5f);
    // The items and their counts are two separate lists that belong together by position, so they
    // must be equally long.
    EXPECT_EQ(ReadPointerList(memory, pid(), battle + 0xB34).count,
              ReadPointerList(memory, pid(), battle + 0xB54).count);
    // The level-up record of character 102, level 1, as the game holds it.
    const Address level1 = Pointer(WalkMap(memory, pid(), Pointer(e.levelUpTables[1]))[0] + 0x10);
    // Field n of the catalog row lies at 4 × (n - 2): field 3 at +4 holds 51 and field 15 at +52
    // holds 13.
    EXPECT_EQ(Value(level1 + 4), 51);
    EXPECT_EQ(Value(level1 + 4 * 13), 13);
}

TEST_F(SimulatedGameTest, CollectionsHoldRecordsOfKnownIds) {
    const SimulatedAttachAddresses& e = s_game->expected;
    // The first node of the walk has the smallest key; its record is reached through the pointer
    // at +0x10. The position of the header pointer is a parameter because it is +4 in most maps
    // but +8 for the achievements.
    const auto firstRecord = [&](Address map, Address headerAt) {
        return Pointer(WalkMap(memory, pid(), Pointer(map + headerAt))[0] + 0x10);
    };
    const Address letters = Pointer(e.letterListPointerAddress);
    EXPECT_EQ(Value(letters + 8), 3);
    EXPECT_EQ(Value(firstRecord(letters, 4)), 101);
    const Address chivalry = Pointer(e.collectionsBlockAddress);
    EXPECT_EQ(ReadInt16(memory, pid(), firstRecord(chivalry, 4) + 6), 2);
    EXPECT_EQ(Value(Pointer(e.mirrorFlowerListPointerAddress) + 8), 17);
    const Address entries = Pointer(e.entryListPointerAddress);
    EXPECT_FALSE(ReadGameText(memory, pid(), firstRecord(entries, 4) + 0x10).empty());
    const Address achievements = Pointer(e.achievementPointerAddress);
    EXPECT_EQ(Value(achievements + 0xC), 2);
    EXPECT_EQ(Value(achievements + 0x14), 10);
    EXPECT_EQ(Value(firstRecord(achievements, 8)), 101);
    const Address cooking = Pointer(e.cookingPointerAddress);
    EXPECT_EQ(ReadPointerList(memory, pid(), cooking + 0x10).count, 1);
    const PointerList compendium =
        ReadPointerList(memory, pid(), Pointer(e.compendiumPointerAddress));
    // The list counts 4-byte elements, so two records of 24 bytes give 48 / 4 = 12.
    EXPECT_EQ(compendium.count, 12);  // two 24-byte records
    // Skips the first record and reads the field at +8 of the second.
    EXPECT_EQ(Value(static_cast<Address>(compendium.first) + 24 + 8), 44444);
}

TEST(SimulatorOptionsTest, VersionTextAndBattleStateAreChosen) {
    SimulatorOptions options;
    options.versionText = "GuJian2 v1.4.0.0 (build:1)";
    options.inBattle = false;
    options.withWindow = false;
    const SimulatedGame game = BuildSimulatedGame(options);
    ImageProcessMemory memory(game.image);
    const auto pid = static_cast<ProcessId>(game.image.processId);
    EXPECT_EQ(ReadTerminatedText(memory, pid, game.expected.versionTextAddress),
              "GuJian2 v1.4.0.0 (build:1)");
    // The battle record still exists outside a battle, but its list of enemies is empty.
    EXPECT_EQ(ReadPointerList(memory, pid, game.records.battleRecord + 0x118).count, 0);
    EXPECT_TRUE(game.image.windows.empty());
}

}  // namespace
}  // namespace tw
