#include <string>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// A map object whose header node and entry count lie at the given offsets.
Address BuildMapObject(ImageBuilder& image, std::uint32_t size, std::uint32_t headerOffset,
                       std::uint32_t countOffset,
                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& records) {
    const GameMap map = BuildGameMap(image, records);
    const Address object = image.Allocate(size);
    image.Write32(object + headerOffset, map.header);
    image.Write32(object + countOffset, static_cast<std::uint32_t>(map.nodes.size()));
    return object;
}

Address Letters(ImageBuilder& image) {
    const Address record = image.Allocate(0x10);
    image.Write32(record, 101);
    image.Write8(record + 0x08, 1);  // opened
    image.Write8(record + 0x0A, 1);  // read
    return BuildMapObject(image, 0x10, 4, 8, {{101, record}});
}

Address Chivalry(ImageBuilder& image) {
    const Address record = image.Allocate(0x10);
    image.Write32(record, 1);
    image.Write16(record + 0x06, 2);
    image.Write32(record + 0x08, image.AllocateText("测试侠义一"));
    const Address list = BuildMapObject(image, 0x18, 4, 8, {{1, record}});
    image.Write32(list + 0x14, 3);  // chivalry counter
    return list;
}

Address Entries(ImageBuilder& image) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> records;
    for (const std::uint32_t id : {1001u, 1067u}) {
        const Address record = image.Allocate(0x30);
        image.Write32(record, id);
        image.Write8(record + 0x04, 1);
        image.WriteText(record + 0x10, "测试词条" + std::to_string(id));
        records.emplace_back(id, record);
    }
    return BuildMapObject(image, 0x10, 4, 8, records);
}

Address MirrorFlowers(ImageBuilder& image) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> records;
    for (std::uint32_t id = 101; id <= 117; ++id) {
        const Address record = image.Allocate(0x08);
        image.Write32(record, id);
        image.Write8(record + 0x04, id <= 105 ? 1 : 0);
        records.emplace_back(id, record);
    }
    return BuildMapObject(image, 0x10, 4, 8, records);
}

Address Achievements(ImageBuilder& image) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> records;
    for (const std::uint32_t code : {101u, 689u}) {
        const bool achieved = code == 101;
        const Address record = image.Allocate(0x30);
        image.Write32(record + 0x00, code);
        image.Write32(record + 0x04, image.AllocateText("测试成就" + std::to_string(code)));
        image.Write32(record + 0x10, 1);   // maximum count
        image.Write32(record + 0x14, 1);   // shown as a count
        image.Write32(record + 0x18, 0);   // category 【故事】
        image.Write32(record + 0x20, 10);  // score
        image.Write32(record + 0x24, achieved ? 1 : 0);
        image.Write32(record + 0x28, achieved ? 1 : 0);
        records.emplace_back(code, record);
    }
    const Address object = BuildMapObject(image, 0x18, 8, 0xC, records);
    image.Write32(object + 0x14, 10);  // total score
    return object;
}

Address Cooking(ImageBuilder& image) {
    const Address record = image.Allocate(0x20);
    image.Write32(record + 0x04, 350);  // experience
    image.Write32(record + 0x0C, 2);    // cooking level
    const Address dishes = image.Allocate(4 * 4);
    image.Write32(dishes, 1400);
    image.Write32(record + 0x10, dishes);
    image.Write32(record + 0x14, dishes + 4);
    return record;
}

Address Compendium(ImageBuilder& image) {
    struct Entry {
        std::uint32_t category, id, state, captured, defeated;
    };
    constexpr Entry kEntries[] = {{3, 500, 1, 2, 5}, {6, 44444, 10, 0, 1}};
    const Address records = image.Allocate(24 * 4);
    Address record = records;
    for (const Entry& entry : kEntries) {
        image.Write32(record + 0x04, entry.category);
        image.Write32(record + 0x08, entry.id);
        image.Write32(record + 0x0C, entry.state);
        image.Write32(record + 0x10, entry.captured);
        image.Write32(record + 0x14, entry.defeated);
        record += 24;
    }
    const Address array = image.Allocate(0x08);
    image.Write32(array, records);
    image.Write32(array + 4, record);
    return array;
}

}  // namespace

void BuildCollections(ImageBuilder& image, SimulatedGame& game) {
    const SimulatedAttachAddresses& e = game.expected;
    image.Write32(e.collectionsBlockAddress, Chivalry(image));
    image.Write32(e.entryListPointerAddress, Entries(image));
    image.Write32(e.letterListPointerAddress, Letters(image));
    image.Write32(e.achievementPointerAddress, Achievements(image));
    image.Write32(e.mirrorFlowerListPointerAddress, MirrorFlowers(image));
    image.Write32(e.cookingPointerAddress, Cooking(image));
    image.Write32(e.compendiumPointerAddress, Compendium(image));
}

}  // namespace tw::simulation
