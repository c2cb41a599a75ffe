/*
 * Builds the collection records of the simulated game: chivalry quests, entries, letters,
 * achievements, mirror flowers, cooking and the compendium. Five of them are maps from an id to a
 * record, wrapped in an object by BuildMapObject; cooking is a single record and the compendium a
 * plain array. BuildCollections stores the address of each object in its pointer slot, and apart
 * from cooking the builders also keep record or object addresses in the game's records. The
 * samples mix finished and unfinished states so that both can be read back.
 */
#include <string>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// A map object whose header node and entry count lie at the given offsets.
Address BuildMapObject(ImageBuilder& image, std::uint32_t size, std::uint32_t headerOffset,
                       std::uint32_t countOffset,
                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& records) {
    // The offsets vary because the achievement object places its header and count 4 bytes further
    // on than the other maps. The object must be large enough for both and for fields a caller
    // adds, such as the counter at +0x14 in Chivalry.
    const GameMap map = BuildGameMap(image, records);
    const Address object = image.Allocate(size);
    image.Write32(object + headerOffset, map.header);
    image.Write32(object + countOffset, static_cast<std::uint32_t>(map.nodes.size()));
    return object;
}

// Three letters: the first opened and read; the others (ids the letter catalog does not
// name) unopened, one with its item not yet taken.
Address Letters(ImageBuilder& image, SimulatedRecords& records) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    // The ids are in ascending order and serve both as map keys and as the first word of each
    // record.
    for (const std::uint32_t id : {101u, 102u, 103u}) {
        const Address record = image.Allocate(0x10);
        image.Write32(record, id);
        image.Write8(record + 0x08, id == 101 ? 1 : 0);  // opened
        image.Write8(record + 0x0A, id == 101 ? 1 : 0);  // read
        // Set only for letter 103, the one whose item is still to be taken.
        image.Write8(record + 0x0B, id == 103 ? 1 : 0);  // item flag
        entries.emplace_back(id, record);
        records.letterRecords.push_back(record);
    }
    return BuildMapObject(image, 0x10, 4, 8, entries);
}

// Two quests: the catalog's first (won twice over) and one the catalog does not name.
Address Chivalry(ImageBuilder& image, SimulatedRecords& records) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const std::uint32_t id : {1u, 101u}) {
        const Address record = image.Allocate(0x10);
        image.Write32(record, id);
        // A 16-bit count of wins rather than a flag, hence 2 for the quest won twice.
        image.Write16(record + 0x06, id == 1 ? 2 : 0);
        image.Write32(record + 0x08, image.AllocateText(id == 1 ? "测试侠义一" : "测试侠义二"));
        entries.emplace_back(id, record);
        records.chivalryRecords.push_back(record);
    }
    const Address list = BuildMapObject(image, 0x18, 4, 8, entries);
    image.Write32(list + 0x14, 3);  // chivalry counter
    records.chivalryList = list;
    return list;
}

// Entry 1001 has its flag set and 1067 does not. The name is written into the record itself, not
// as an address, so it has to fit in the 0x20 bytes between +0x10 and the end.
Address Entries(ImageBuilder& image, SimulatedRecords& records) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const std::uint32_t id : {1001u, 1067u}) {
        const Address record = image.Allocate(0x30);
        image.Write32(record, id);
        image.Write8(record + 0x04, id == 1001 ? 1 : 0);
        image.WriteText(record + 0x10, "测试词条" + std::to_string(id));
        entries.emplace_back(id, record);
        records.entryRecords.push_back(record);
    }
    return BuildMapObject(image, 0x10, 4, 8, entries);
}

// Makes 17 records with ids 101 to 117, of which the first five, 101 to 105, have their flag set.
Address MirrorFlowers(ImageBuilder& image, SimulatedRecords& records) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (std::uint32_t id = 101; id <= 117; ++id) {
        const Address record = image.Allocate(0x08);
        image.Write32(record, id);
        image.Write8(record + 0x04, id <= 105 ? 1 : 0);
        entries.emplace_back(id, record);
        records.mirrorFlowerRecords.push_back(record);
    }
    return BuildMapObject(image, 0x10, 4, 8, entries);
}

// The catalog's first achievement (a story one, achieved) and its last (a challenge counted
// up to three, reached once).
Address Achievements(ImageBuilder& image, SimulatedRecords& records) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const std::uint32_t code : {101u, 689u}) {
        // Everything that differs between the two samples follows from this: 101 stands at 1 of 1,
        // while 689 stands at 1 of 3 and is not achieved.
        const bool achieved = code == 101;
        const Address record = image.Allocate(0x30);
        image.Write32(record + 0x00, code);
        image.Write32(record + 0x04, image.AllocateText("测试成就" + std::to_string(code)));
        image.Write32(record + 0x10, achieved ? 1 : 3);    // maximum count
        image.Write32(record + 0x14, achieved ? 0 : 1);    // shown as progress / as a count
        image.Write32(record + 0x18, achieved ? 0 : 4);    // category 【故事】 / 【挑战】
        image.Write32(record + 0x20, achieved ? 10 : 20);  // score
        image.Write32(record + 0x24, 1);                   // current count
        image.Write32(record + 0x28, achieved ? 1 : 0);
        entries.emplace_back(code, record);
        records.achievementRecords.push_back(record);
    }
    const Address object = BuildMapObject(image, 0x18, 8, 0xC, entries);
    // Equals the score of achievement 101 alone, since the 20 points of 689 are not earned yet.
    // Changing the scores or the achieved state means changing this total too.
    image.Write32(object + 0x14, 10);  // total score
    records.achievementList = object;
    return object;
}

// The dish list has room for four ids and holds one, so its end at +0x14 is 4 bytes past its
// start. BuildBagsAndItems later reads this record's address back through the cooking pointer.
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

// The game's own compendium array, outside the editor's compendium region.
Address Compendium(ImageBuilder& image, SimulatedRecords& simulated) {
    struct Entry {
        std::uint32_t category, id, state, captured, defeated;
    };
    constexpr Entry kEntries[] = {{3, 500, 1, 2, 5}, {6, 44444, 10, 0, 1}};
    // Room for four records of 24 bytes, two of them used.
    const Address records = image.Allocate(24 * 4);
    Address record = records;
    for (const Entry& entry : kEntries) {
        image.Write32(record + 0x04, entry.category);
        // Both ids are also those of the enemies in BuildBattle, so the two places should change
        // together.
        image.Write32(record + 0x08, entry.id);
        image.Write32(record + 0x0C, entry.state);
        image.Write32(record + 0x10, entry.captured);
        image.Write32(record + 0x14, entry.defeated);
        record += 24;
    }
    const Address array = image.Allocate(0x08);
    image.Write32(array, records);
    // After the loop, record points just past the last entry written, 48 bytes from the start,
    // which makes it the end of the array.
    image.Write32(array + 4, record);
    simulated.compendiumArray = array;
    return array;
}

}  // namespace

// The pointer addresses in game.expected must be known before this runs. It has to come before
// BuildBagsAndItems, which reads the cooking pointer written here.
void BuildCollections(ImageBuilder& image, SimulatedGame& game) {
    const SimulatedAttachAddresses& e = game.expected;
    SimulatedRecords& r = game.records;
    image.Write32(e.collectionsBlockAddress, Chivalry(image, r));
    image.Write32(e.entryListPointerAddress, Entries(image, r));
    image.Write32(e.letterListPointerAddress, Letters(image, r));
    image.Write32(e.achievementPointerAddress, Achievements(image, r));
    image.Write32(e.mirrorFlowerListPointerAddress, MirrorFlowers(image, r));
    image.Write32(e.cookingPointerAddress, Cooking(image));
    image.Write32(e.compendiumPointerAddress, Compendium(image, r));
}

}  // namespace tw::simulation
