#pragma once
// A simulated game 2 (GuJian2 v1.5.0.0): a complete, consistent memory image with the game
// module "TRGame.vPlugin" (signatures, probe operands, static pointer slots, named data
// tables, version text), "fmodex.dll" with its spare area, the game's ordered maps as
// red-black trees, and the records the memory editor reads (party, money, clock, battle).
// It also tells where it put everything, so tests can compare an attach with it.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/image/memory_image.hpp"

namespace tw {

inline constexpr std::string_view kSimulatedSupportedVersion = "GuJian2 v1.5.0.0 (build:26534)";

struct SimulatorOptions {
    std::string versionText = std::string(kSimulatedSupportedVersion);
    std::uint32_t processId = 4242;
    bool inBattle = true;
    bool withWindow = true;  // a VVideoClass window titled GuJian2_RPG
};

// Where the simulator put what an attach resolves (equal to a correct GameAttachment).
struct SimulatedAttachAddresses {
    Address gameModuleBase = 0;
    Address versionTextAddress = 0;
    Address collectionsBlockAddress = 0;
    Address entryListPointerAddress = 0;
    Address letterListPointerAddress = 0;
    Address mazeRatingMapPointerAddress = 0;
    Address achievementPointerAddress = 0;
    Address mirrorFlowerListPointerAddress = 0;
    Address cookingPointerAddress = 0;
    Address compendiumPointerAddress = 0;
    Address scenePointerAddress = 0;
    Address battlePointerAddress = 0;
    Address clockPointerAddress = 0;
    Address homePointerAddress = 0;
    Address flightCounterAddress = 0;
    Address partyPointerAddress = 0;
    Address starPointerAddress = 0;
    Address equipmentTable = 0;
    Address skillTable = 0;
    Address growthTable = 0;
    Address cookingLevelTable = 0;
    std::array<Address, 5> levelUpTables{};
    Address growthTimeConstantAddress = 0;
    Address scan4Result = 0;
    Address walkFrequencyAddress = 0;
    Address fmodexBase = 0;
    Address scratchArea = 0;
};

// Where the records lie (for tests of the features and for the demo, which changes them).
struct SimulatedRecords {
    std::array<Address, 23> signature1Matches{};
    std::array<Address, 63> signature2Matches{};
    std::array<Address, 63> tableObjects{};
    std::map<std::uint32_t, Address> equipmentDefinitions;  // equipment table rows by id
    std::map<std::uint32_t, Address> skillDefinitions;      // skill table rows by id
    Address clockValue = 0;                                 // float, seconds
    Address mazeTimeValue = 0;                              // float, seconds
    Address partyObject = 0;
    Address moneyValue = 0;           // int32, copper coins
    Address sprintValue = 0;          // int32
    std::vector<Address> characters;  // CharacterRecord addresses in party order
    std::vector<Address> characterData;
    std::vector<Address> positionValues;   // x of each character (y and z follow), float
    std::vector<Address> walkSpeedValues;  // each character's walk speed, float
    Address mapCodeText = 0;               // the current map code, zero-terminated
    Address battleRecord = 0;
    Address enemyListFirstField = 0;  // BattleRecord + 0x118
    Address enemyListEndField = 0;    // BattleRecord + 0x11C
    Address enemyListFirst = 0;       // the enemy array itself
    std::uint32_t enemyCount = 0;
    std::vector<Address> ourCombatants;
    std::vector<Address> enemyCombatants;
    Address mazeRatingMap = 0;
    std::vector<Address> mazeRatingRecords;
    // Inventory (the object at party + 0x20): item map at +0x0C/+0x10, bag map at +0x50/+0x54.
    Address inventory = 0;
    Address itemMapHeader = 0;
    std::map<std::string, Address> bags;   // bag address by name ("equip_0", "item_0", ...)
    std::vector<Address> weaponBagPieces;  // the pieces of "equip_0" in list order
    std::vector<Address> itemStacks;       // ItemRecords: two of "item_0", one of "stone"
    Address cookingRecord = 0;
    Address homeObject = 0;                  // the value at the home pointer address
    Address kitchenRecord = 0;               // activity type 4; its level (int32) at + 0x4
    std::vector<Address> cookingThresholds;  // level i's experience at element i - 1
    Address cooldownBlock = 0;               // BattleRecord + 0x50C
    // The collections, records in map order (ascending ids).
    std::vector<Address> letterRecords;        // ids 101, 102, 103
    Address chivalryList = 0;                  // the map object; its counter at + 0x14
    std::vector<Address> chivalryRecords;      // ids 1, 101
    std::vector<Address> entryRecords;         // ids 1001, 1067
    std::vector<Address> mirrorFlowerRecords;  // ids 101 to 117
    Address achievementList = 0;               // the map object; total score at + 0x14
    std::vector<Address> achievementRecords;   // codes 101, 689
    Address compendiumArray = 0;               // first record at + 0, one past the last at + 4

    // The home's activities: the object of each activity selector position (type - 2), the
    // activity map, the running entries' records and every remaining time (float) the game
    // counts down.
    std::array<Address, 8> homeActivities{};
    Address activityMapHeader = 0;
    std::vector<Address> buildingEntries;     // 20 bytes each: id, 0, remaining time
    std::vector<Address> plots;               // the plot map's nodes (keys 1-5)
    std::vector<std::vector<Address>> crops;  // per plot, 24 bytes each: id, 0, time
    std::vector<Address> aquacultureRecords;  // id at + 0x0C, remaining time at + 0x10
    Address searchTimes = 0;                  // the search object's times, two floats
    std::vector<Address> growthRecords;       // in seed id order; maximum time at + 0x1C
    Address placedMonsterHeader = 0;          // in the object of activity type 5
    std::vector<Address> placedMonsterNodes;  // keys: monster ids
    std::vector<Address> homeTimers;
};

struct SimulatedGame {
    MemoryImage image;
    SimulatedAttachAddresses expected;
    SimulatedRecords records;
};

// Fixed places of the simulated process (32-bit addresses, as Wine lays out a game).
inline constexpr Address kSimulatedExeBase = 0x00400000;
inline constexpr Address kSimulatedHeapBase = 0x02000000;
inline constexpr std::uint32_t kSimulatedHeapSize = 0x00400000;
inline constexpr Address kSimulatedModuleBase = 0x10000000;
inline constexpr std::uint32_t kSimulatedModuleSize = 0x01000000;
inline constexpr Address kSimulatedFmodexBase = 0x11000000;
inline constexpr std::uint32_t kSimulatedFmodexSize = 0x00160000;

SimulatedGame BuildSimulatedGame(const SimulatorOptions& options = {});

}  // namespace tw
