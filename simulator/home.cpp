#include <algorithm>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// The seed catalog's ids, ascending.
constexpr std::array<std::uint32_t, 17> kSeedIds{11200, 11201, 11202, 11203, 11204, 11205,
                                                 11206, 11207, 11209, 11210, 11211, 11212,
                                                 11217, 11220, 11221, 11222, 11223};

struct Entry {
    std::uint32_t id;
    float time;
};

// A list of `size`-byte entries (id at + 0, remaining time at + 8) whose first and end words
// lie at `pair`.
std::vector<Address> BuildEntryList(ImageBuilder& image, SimulatedRecords& r, Address pair,
                                    std::uint32_t size, const std::vector<Entry>& entries) {
    std::vector<Address> records;
    const Address first = image.Allocate(size * std::max<std::uint32_t>(1, entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Address record = first + static_cast<Address>(i) * size;
        image.Write32(record, entries[i].id);
        image.WriteFloat(record + 8, entries[i].time);
        records.push_back(record);
        r.homeTimers.push_back(record + 8);
    }
    image.Write32(pair, first);
    image.Write32(pair + 4, first + static_cast<Address>(entries.size()) * size);
    return records;
}

void BuildBuilding(ImageBuilder& image, SimulatedRecords& r, Address object) {
    r.buildingEntries =
        BuildEntryList(image, r, object + 0x0C, 20, {{10001, 3723.5f}, {10016, 600.0f}});
}

void BuildKitchen(ImageBuilder& image, SimulatedRecords& r, Address kitchen) {
    // Upgrading to "露天厨房二级" while at kitchen level 2.
    image.Write32(kitchen, 99993);
    image.Write32(kitchen + 0x4, 2);
    image.WriteFloat(kitchen + 0x0C, 2400.0f);
    r.homeTimers.push_back(kitchen + 0x0C);
}

// Five plots; a plot node holds its crop list's first and end words at + 0x10 and + 0x14
// (where the value of a smaller node would lie; its colour byte lies further on).
void BuildPlanting(ImageBuilder& image, SimulatedRecords& r, Address object) {
    const std::vector<std::vector<Entry>> crops{{{11200, 5400.0f}, {11201, 0.5f}},
                                                {{11202, 7200.0f}},
                                                {},
                                                {{11203, 300.0f}},
                                                {{11212, 86400.0f}}};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    for (std::uint32_t k = 1; k <= crops.size(); ++k) {
        keys.emplace_back(k, 0);
    }
    const GameMap plots = BuildGameMap(image, keys, 0x30);
    for (std::size_t k = 0; k < crops.size(); ++k) {
        r.crops.push_back(BuildEntryList(image, r, plots.nodes[k] + 0x10, 24, crops[k]));
    }
    r.plots = plots.nodes;
    image.Write32(object + 0x48, plots.header);
    image.Write32(object + 0x4C, static_cast<std::uint32_t>(plots.nodes.size()));
}

// The pond and the two chicken coops: a list of record addresses at + 0x10, its count at
// + 0x14.
void BuildAquaculture(ImageBuilder& image, SimulatedRecords& r, Address object) {
    const std::array<Entry, 3> records{{{2000, 3000.0f}, {2001, 1500.0f}, {2002, 45.0f}}};
    const Address list = image.Allocate(4 * records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Address record = image.Allocate(0x20);
        image.Write32(record + 0x0C, records[i].id);
        image.WriteFloat(record + 0x10, records[i].time);
        image.Write32(list + 4 * static_cast<Address>(i), record);
        r.aquacultureRecords.push_back(record);
        r.homeTimers.push_back(record + 0x10);
    }
    image.Write32(object + 0x10, list);
    image.Write32(object + 0x14, static_cast<std::uint32_t>(records.size()));
}

// Two searches running: their times lie one after the other at the address at + 0x10.
void BuildSearch(ImageBuilder& image, SimulatedRecords& r, Address object) {
    r.searchTimes = image.Allocate(8);
    image.WriteFloat(r.searchTimes, 1800.0f);
    image.WriteFloat(r.searchTimes + 4, 5400.0f);
    r.homeTimers.push_back(r.searchTimes);
    r.homeTimers.push_back(r.searchTimes + 4);
    image.Write32(object + 0x10, r.searchTimes);
    image.Write32(object + 0x14, 2);
}

// Consigning "飞镖": the item id at + 0, the remaining time at + 4.
void BuildConsignment(ImageBuilder& image, SimulatedRecords& r, Address object) {
    image.Write32(object, 1000);
    image.WriteFloat(object + 4, 900.0f);
    r.homeTimers.push_back(object + 4);
}

// The monsters placed in the home: a map keyed by monster id at + 0x1C, its count at + 0x20.
void BuildPlacedMonsters(ImageBuilder& image, SimulatedRecords& r, Address object) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;
    for (const std::uint32_t id : {500u, 44444u}) {
        placed.emplace_back(id, image.Allocate(0x10));
    }
    const GameMap monsters = BuildGameMap(image, placed);
    r.placedMonsterHeader = monsters.header;
    r.placedMonsterNodes = monsters.nodes;
    image.Write32(object + 0x1C, monsters.header);
    image.Write32(object + 0x20, static_cast<std::uint32_t>(monsters.nodes.size()));
}

}  // namespace

GameMap BuildGrowthTable(ImageBuilder& image, SimulatedGame& game) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    for (std::size_t i = 0; i < kSeedIds.size(); ++i) {
        const Address record = image.Allocate(0x20);
        image.Write32(record, kSeedIds[i]);
        image.WriteFloat(record + 0x1C, 3600.0f + 600.0f * static_cast<float>(i));
        rows.emplace_back(kSeedIds[i], record);
        game.records.growthRecords.push_back(record);
    }
    return BuildGameMap(image, rows);
}

void BuildHome(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    // The home object the party step left at the home slot: its activity map holds the eight
    // activity types 2-9 (the kitchen "厨房升级" is type 4).
    r.homeObject = image.Read32(game.expected.homePointerAddress);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> activities;
    for (std::uint32_t position = 0; position < r.homeActivities.size(); ++position) {
        r.homeActivities[position] = image.Allocate(0x60);
        activities.emplace_back(position + 2, r.homeActivities[position]);
    }
    r.kitchenRecord = r.homeActivities[2];
    BuildBuilding(image, r, r.homeActivities[1]);
    BuildKitchen(image, r, r.kitchenRecord);
    BuildPlacedMonsters(image, r, r.homeActivities[3]);
    BuildPlanting(image, r, r.homeActivities[4]);
    BuildAquaculture(image, r, r.homeActivities[5]);
    BuildSearch(image, r, r.homeActivities[6]);
    BuildConsignment(image, r, r.homeActivities[7]);
    const GameMap map = BuildGameMap(image, activities);
    r.activityMapHeader = map.header;
    image.Write32(r.homeObject + 0x70, map.header);
    image.Write32(r.homeObject + 0x74, static_cast<std::uint32_t>(map.nodes.size()));
}

}  // namespace tw::simulation
