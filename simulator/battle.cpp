/*
 * Builds the simulated battle: four party fighters and two enemies, their lists, the rating rows,
 * the challenges and loot, and the maze ratings. Each fighter becomes a record whose address goes
 * into one of two lists in the battle record, and the addresses are also kept in the game's
 * records. The battle and maze rating objects are finally reached through the pointer addresses in
 * game.expected, which must be set beforehand.
 */
#include <array>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// Float rows of a fighter's 135 attributes; all others are integers.
bool IsFloatAttribute(std::uint32_t k) {
    // Takes the attribute number counted from 1, with both ends of each range included. Numbers 1
    // to 16 are integers, which lets BuildCombatant overwrite some of them with Write32.
    return (k >= 17 && k <= 24) || (k >= 37 && k <= 40) || (k >= 55 && k <= 74) ||
           (k >= 77 && k <= 78) || (k >= 81 && k <= 82) || (k >= 87 && k <= 90) ||
           (k >= 131 && k <= 133);
}

struct Fighter {
    std::uint32_t id;
    std::uint32_t level;
    std::uint32_t jing;  // maximum 精; current 精 starts a little below
};

// Attribute k is at 0x6C4 + (k - 1) * 4, so attribute 135 is at 0x8DC and fills the last word of
// the 0x8E0 bytes.
Address BuildCombatant(ImageBuilder& image, const Fighter& fighter, std::uint32_t combo) {
    const Address record = image.Allocate(0x8E0);
    image.Write32(record + 0x560, fighter.id);
    for (std::uint32_t k = 1; k <= 135; ++k) {
        const Address at = record + 0x6C4 + (k - 1) * 4;
        // Filler that differs between neighbouring rows: attribute 17 becomes about 0.7, attribute
        // 25 becomes 5 + 8 = 13.
        if (IsFloatAttribute(k)) {
            image.WriteFloat(at, 0.1f * static_cast<float>(k % 10));
        } else {
            image.Write32(at, 5 + k % 17);
        }
    }
    const auto attribute = [&](std::uint32_t k) { return record + 0x6C4 + (k - 1) * 4; };
    // These writes replace filler and so must follow the loop. For a maximum of 764, the integer
    // division takes off 152 and leaves 612.
    image.Write32(attribute(1), fighter.jing - fighter.jing / 5);
    image.Write32(attribute(5), 60 + fighter.level * 3);
    image.Write32(attribute(6), 40);
    image.Write32(attribute(7), fighter.level);
    image.Write32(attribute(11), fighter.jing);
    image.Write32(attribute(12), fighter.jing);
    image.Write32(attribute(13), 60 + fighter.level * 4);
    image.Write32(attribute(14), 60 + fighter.level * 4);
    image.Write32(attribute(15), 100);
    image.Write32(attribute(16), 100);
    // Combo counter: C + 0x2C -> X; X + 0x28 -> Y; counter at Y + 0x68.
    const Address x = image.Allocate(0x30);
    const Address y = image.Allocate(0x70);
    image.Write32(record + 0x2C, x);
    image.Write32(x + 0x28, y);
    image.Write32(y + 0x68, combo);
    return record;
}

// A game list: `capacity` elements of room, the first `values.size()` in use.
void BuildList(ImageBuilder& image, Address fields, const std::vector<std::uint32_t>& values,
               std::uint32_t capacity) {
    // Writes the first and end fields only, not a storage end. The capacity must cover the values;
    // with no values, end equals first.
    const Address first = image.Allocate(4 * capacity);
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        image.Write32(first + 4 * i, values[i]);
    }
    image.Write32(fields, first);
    image.Write32(fields + 4, first + 4 * static_cast<std::uint32_t>(values.size()));
}

// A record is 0x10 bytes followed by eight rows of three words, ending exactly at 0x70. Adding the
// maze index m tells the two mazes apart: row index 2 of the second maze holds 9, 3 and 7.
void BuildMazeRatings(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mazes;
    const std::array<std::string_view, 2> names{"测试迷宫一", "测试迷宫二"};
    for (std::uint32_t m = 0; m < names.size(); ++m) {
        const Address record = image.Allocate(0x70);
        image.Write32(record + 0x04, image.AllocateText(names[m]));
        for (std::uint32_t row = 0; row < 8; ++row) {
            image.Write32(record + 0x10 + row * 12 + 0, 9);
            image.Write32(record + 0x10 + row * 12 + 4, row + m);
            image.Write32(record + 0x10 + row * 12 + 8, 3 * row + m);
        }
        mazes.emplace_back(201 + m, record);
        r.mazeRatingRecords.push_back(record);
    }
    const GameMap map = BuildGameMap(image, mazes);
    r.mazeRatingMap = image.Allocate(0x10);
    image.Write32(r.mazeRatingMap + 4, map.header);
    image.Write32(r.mazeRatingMap + 8, static_cast<std::uint32_t>(map.nodes.size()));
    image.Write32(game.expected.mazeRatingMapPointerAddress, r.mazeRatingMap);
}

}  // namespace

// Sets battleRecord, from which BuildBagsAndItems later derives the cooldown block, so this has to
// run first.
void BuildBattle(ImageBuilder& image, const SimulatorOptions& options, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    r.battleRecord = image.Allocate(0xC00);
    const Address battle = r.battleRecord;

    const std::array<Fighter, 4> ours{
        {{101, 32, 764}, {102, 31, 741}, {103, 30, 718}, {104, 28, 672}}};
    const std::array<Fighter, 2> enemies{{{500, 45, 2400}, {44444, 70, 9800}}};
    std::vector<std::uint32_t> ourIds;
    for (std::uint32_t i = 0; i < ours.size(); ++i) {
        // The combo counters come out as 0, 3, 6 and 9, so a mix-up between fighters shows.
        r.ourCombatants.push_back(BuildCombatant(image, ours[i], 3 * i));
        ourIds.push_back(r.ourCombatants.back());
    }
    std::vector<std::uint32_t> enemyIds;
    for (const Fighter& enemy : enemies) {
        r.enemyCombatants.push_back(BuildCombatant(image, enemy, 0));
        enemyIds.push_back(r.enemyCombatants.back());
    }
    BuildList(image, battle + 0xF8, ourIds, 8);
    BuildList(image, battle + 0x118, enemyIds, 8);
    r.enemyListFirstField = battle + 0x118;
    r.enemyListEndField = battle + 0x11C;
    r.enemyListFirst = image.Read32(r.enemyListFirstField);
    r.enemyCount = static_cast<std::uint32_t>(enemies.size());
    // Outside a battle the list is emptied by moving its end back to its start, after BuildList
    // has set it. The enemy records, their addresses in the array and enemyCount stay as they are.
    if (!options.inBattle) {
        image.Write32(r.enemyListEndField, r.enemyListFirst);
    }

    // Rating rows 1-14 (row 3, the battle time, is a float).
    const std::array<std::uint32_t, 14> ratings{350, 1280, 0, 0, 0, 0, 214, 0, 7, 0, 2, 0, 0, 0};
    for (std::uint32_t k = 0; k < ratings.size(); ++k) {
        image.Write32(battle + 0xAEC + 4 * k, ratings[k]);
    }
    // Replaces the placeholder 0 at index 2 with a float; the other rows remain integers.
    image.WriteFloat(battle + 0xAEC + 8, 42.5f);

    BuildList(image, battle + 0xB24, {101}, 4);         // challenges achieved
    // Matches the counts in the next list by position: three of item 1000 and one of item 8408.
    BuildList(image, battle + 0xB34, {1000, 8408}, 4);  // loot item ids
    BuildList(image, battle + 0xB54, {3, 1}, 4);        // loot counts
    image.Write32(game.expected.battlePointerAddress, battle);

    BuildMazeRatings(image, game);
}

}  // namespace tw::simulation
