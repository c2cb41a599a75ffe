/*
 * Writes 63 table objects into the simulated image, numbered 1 to 63 in one block, and records
 * where they lie. Each table gets a map built from pairs of a row key and the address of that
 * row's record, so records are allocated and filled before the map that points at them. Tables 1
 * to 9 have rows and the rest are empty maps with a name. The addresses go to game.records and to
 * game.expected, and game.records.signature2Matches must already be filled, because each table's
 * pointer is written relative to its entry.
 */
#include <string>
#include <vector>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// The game allocates its table objects one after another, 0xE0 bytes apart (level-up table 5
// lies right before table 4, which the attach relies on as a fallback).
constexpr std::uint32_t kTableStride = 0xE0;
// Table 1 keeps its name four bytes earlier than the other tables, which use kNameOffset.
constexpr std::uint32_t kEquipmentNameOffset = 0x10;
constexpr std::uint32_t kNameOffset = 0x14;

// Per level: 精 神 气 攻 防 敏 运 术 木 火 土 金 水 星蕴 经验; level 1 of character 102 as the
// game holds it, the other rows grow from there.
constexpr std::array<std::uint32_t, 15> kLevelOneValues{51, 57, 57, 8, 8,  8, 6, 9,
                                                        10, 11, 9,  9, 13, 0, 0};
// What each level adds to the value at the same index above. The last step is also multiplied by
// the level, so that value grows quadratically.
constexpr std::array<std::uint32_t, 15> kLevelSteps{23, 11, 2, 3, 3, 2, 1,  3,
                                                    1,  1,  1, 1, 1, 1, 120};

// Level 102 rows hold the plain values; another character adds its id's last digit to every value,
// so 107 starts with 58 where 102 has 51.
GameMap BuildLevelUpMap(ImageBuilder& image, std::uint32_t characterId) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> levels;
    for (std::uint32_t level = 1; level <= 60; ++level) {
        // The level and 15 values of four bytes each fill the 0x40 bytes exactly, so a sixteenth
        // value needs a larger record.
        const Address record = image.Allocate(0x40);
        image.Write32(record, level);
        for (std::uint32_t j = 1; j <= 15; ++j) {
            const std::uint32_t shift = characterId == 102 ? 0 : (characterId % 10);
            // For character 102 at level 3, value 1 is 51 + 23 * 2 = 97 and value 15 is 0 + 120 *
            // 2 * 3 = 720. At level 1 the step term is 0.
            image.Write32(record + 4 * j,
                          kLevelOneValues[j - 1] + shift +
                              kLevelSteps[j - 1] * (level - 1) * (j == 15 ? level : 1));
        }
        levels.emplace_back(level, record);
    }
    return BuildGameMap(image, levels);
}

// A table whose rows are definitions starting with their UTF-8 name.
GameMap BuildDefinitionMap(ImageBuilder& image, const std::vector<std::uint32_t>& ids,
                           std::string_view namePrefix,
                           std::map<std::uint32_t, Address>& definitions) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    for (std::uint32_t id : ids) {
        const Address definition = image.Allocate(0x80);
        image.WriteText(definition, std::string(namePrefix) + std::to_string(id));
        rows.emplace_back(id, definition);
        // The caller's map keeps each definition's address by id, the same address the row holds.
        definitions[id] = definition;
    }
    return BuildGameMap(image, rows);
}

// Cooking levels 1-40: a record per level whose +4 holds the experience it needs.
GameMap BuildCookingLevels(ImageBuilder& image, SimulatedGame& game) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> levels;
    for (std::uint32_t level = 1; level <= 40; ++level) {
        const Address record = image.Allocate(0x10);
        // Level 3 needs 100 * 3 * 3 = 900. What is kept in cookingThresholds is the address of
        // this field, not the number.
        image.Write32(record + 4, 100 * level * level);
        game.records.cookingThresholds.push_back(record + 4);
        levels.emplace_back(level, record);
    }
    return BuildGameMap(image, levels);
}

}  // namespace

void BuildDataTables(ImageBuilder& image, SimulatedGame& game) {
    // One allocation for all tables keeps them exactly kTableStride apart, which separate
    // allocations would not ensure.
    const Address first = image.Allocate(63 * kTableStride);
    SimulatedAttachAddresses& e = game.expected;
    for (std::uint32_t j = 0; j < 63; ++j) {
        const Address table = first + j * kTableStride;
        game.records.tableObjects[j] = table;
        // The pointer to table j + 1 goes 0x24 bytes past match j, so the order of the matches
        // decides the table numbers.
        image.Write32(game.records.signature2Matches[j] + 0x24, table);
        GameMap map;
        std::string name;
        switch (j + 1) {
            case 1:
                map = BuildDefinitionMap(image, {2000, 9999}, "测试装备",
                                         game.records.equipmentDefinitions);
                e.equipmentTable = table;
                // The name is written here at its own offset; the local name stays empty, so the
                // common write after the switch is skipped.
                image.WriteText(table + kEquipmentNameOffset, "equipment");
                break;
            case 2:
                map = BuildDefinitionMap(image, {100, 90050}, "测试技能",
                                         game.records.skillDefinitions);
                e.skillTable = table;
                name = "skill";
                break;
            case 3:
                map = BuildLevelUpMap(image, 107);
                // Character 107 takes the last slot, index 4, although its table comes first;
                // characters 101 to 104 follow in slots 0 to 3.
                e.levelUpTables[4] = table;
                name = "lvUp107";
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                // Table 4 has j = 3, which gives character 101, slot 0 and the name lvUp101; table
                // 7 has j = 6 and gives 104, slot 3 and lvUp104.
                map = BuildLevelUpMap(image, 101 + (j - 3));
                e.levelUpTables[j - 3] = table;
                name = "lvUp10" + std::to_string(j - 2);
                break;
            case 8:
                map = BuildGrowthTable(image, game);
                e.growthTable = table;
                name = "grow";
                break;
            case 9:
                map = BuildCookingLevels(image, game);
                e.cookingLevelTable = table;
                name = "cookLv";
                break;
            case 10:
                map = BuildGameMap(image, {});
                name = "hotspring";
                break;
            case 11:
                map = BuildGameMap(image, {});
                name = "parts_e";
                break;
            default:
                map = BuildGameMap(image, {});
                name = "testTable" + std::to_string(j + 1);
                break;
        }
        // Every table, empty or not, starts with its map's header address and then the node count.
        image.Write32(table, map.header);
        image.Write32(table + 4, static_cast<std::uint32_t>(map.nodes.size()));
        if (!name.empty()) {
            image.WriteText(table + kNameOffset, name);
        }
    }
}

}  // namespace tw::simulation
