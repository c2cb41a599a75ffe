// The inventory of the simulated game: its item map (every piece and item stack, keyed by a
// number), the bag map with the six equipment bags and nine item bags, and the battle
// record's item cooldown block.

#include <algorithm>
#include <array>
#include <string>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// A name's position here becomes its key in the bag map, so "item_-1" has key 12 and "stone" key
// 14; reordering the names changes the keys.
constexpr std::array<std::string_view, 15> kBagNames{
    "equip_0", "equip_1", "equip_2", "equip_3", "equip_4", "equip_5", "item_0", "item_1",
    "item_2",  "item_3",  "item_4",  "item_5",  "item_-1", "item_7",  "stone"};
// Bag map nodes hold the bag's address at +0x28.
constexpr std::uint32_t kBagNodeSize = 0x30;
constexpr std::uint32_t kBagNodeValue = 0x28;

// A bag: its name at +0, its list (first, end, storage end) at +0x1C.
Address BuildBag(ImageBuilder& image, std::string_view name, const std::vector<Address>& elements,
                 std::uint32_t capacity) {
    const Address bag = image.Allocate(0x30);
    image.WriteText(bag, name);
    // With capacity 0 no storage is allocated and the three list fields are not written. Otherwise
    // the capacity must be at least the number of elements, since nothing checks it here.
    if (capacity > 0) {
        const Address first = image.Allocate(4 * capacity);
        for (std::uint32_t i = 0; i < elements.size(); ++i) {
            image.Write32(first + 4 * i, elements[i]);
        }
        image.Write32(bag + 0x1C, first);
        // The weapon bag holds 6 pieces with room for 8, so its end is first + 24 and its storage
        // end first + 32.
        image.Write32(bag + 0x20, first + 4 * static_cast<std::uint32_t>(elements.size()));
        image.Write32(bag + 0x24, first + 4 * capacity);
    }
    return bag;
}

// Stores the key inside the piece at +4 as well, the same field from which BuildBagsAndItems reads
// the keys of worn pieces. The variant makes pieces with one id distinguishable: variant 3 fills
// the five words from +0x20 with 30 to 34. The id must already have its entry in
// equipmentDefinitions.
Address BuildPiece(ImageBuilder& image, const SimulatedGame& game, std::uint32_t id,
                   std::uint32_t key, std::uint32_t variant) {
    const Address piece = image.Allocate(0x40);
    image.Write32(piece + 0x00, 1);
    image.Write32(piece + 0x04, key);
    for (std::uint32_t k = 0; k < 5; ++k) {
        image.Write32(piece + 0x20 + 4 * k, 10 * variant + k);
    }
    image.Write32(piece + 0x34, game.records.equipmentDefinitions.at(id));
    image.Write32(piece + 0x38, id);
    return piece;
}

// Unlike a piece, a stack does not carry its map key; the name is stored as the address of a
// separate text.
Address BuildItemStack(ImageBuilder& image, std::uint32_t id, std::uint32_t count) {
    const Address record = image.Allocate(0x18);
    image.Write32(record + 0x04, id);
    image.Write32(record + 0x0C, count);
    image.Write32(record + 0x14, image.AllocateText("测试物品" + std::to_string(id)));
    return record;
}

}  // namespace

// Has to run after the party, the equipment definitions, BuildBattle and BuildCollections, because
// it reads the party object, the characters, the battle record and the cooking pointer they leave
// behind.
void BuildBagsAndItems(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    r.inventory = image.Read32(r.partyObject + 0x20);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;  // the item map's entries

    // The pieces the party wears are in the item map too.
    for (const Address character : r.characters) {
        const Address slots = image.Read32(character + 0x564);
        for (std::uint32_t s = 1; s <= 7; ++s) {
            // Slot 1 is at +8 and slot 7 at +0x20; an address of 0 is an empty slot.
            const Address piece = image.Read32(slots + 4 * s + 4);
            if (piece != 0) {
                items.emplace_back(image.Read32(piece + 4), piece);
            }
        }
    }
    // New keys run on from 200: weapons take 200 to 205, accessories 206 and 207, stacks 208 to
    // 210. Worn pieces must have keys outside this range, or two entries would share one.
    std::uint32_t key = 200;
    for (std::uint32_t i = 0; i < 6; ++i) {
        r.weaponBagPieces.push_back(BuildPiece(image, game, 2000, key, i + 1));
        items.emplace_back(key++, r.weaponBagPieces.back());
    }
    std::vector<Address> accessories;
    for (std::uint32_t i = 0; i < 2; ++i) {
        accessories.push_back(BuildPiece(image, game, 9999, key, i + 7));
        items.emplace_back(key++, accessories.back());
    }
    const Address darts = BuildItemStack(image, 1000, 3);
    const Address moreDarts = BuildItemStack(image, 1000, 99);
    const Address stone = BuildItemStack(image, 8408, 1);
    r.itemStacks = {darts, moreDarts, stone};
    for (const Address stack : r.itemStacks) {
        items.emplace_back(key++, stack);
    }
    // Worn pieces were gathered in character order, so sorting the pairs puts the entries in
    // ascending key order before the map is built.
    std::sort(items.begin(), items.end());
    const GameMap itemMap = BuildGameMap(image, items);
    r.itemMapHeader = itemMap.header;
    image.Write32(r.inventory + 0x0C, itemMap.header);
    image.Write32(r.inventory + 0x10, static_cast<std::uint32_t>(itemMap.nodes.size()));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> bagEntries;
    for (std::uint32_t i = 0; i < kBagNames.size(); ++i) {
        const std::string_view name = kBagNames[i];
        Address bag = 0;
        if (name == "equip_0") {
            bag = BuildBag(image, name, r.weaponBagPieces, 8);
        } else if (name == "equip_5") {
            // This bag is exactly full, while the other bags with contents keep free room.
            bag = BuildBag(image, name, accessories, 2);
        } else if (name == "item_0") {
            bag = BuildBag(image, name, {darts, moreDarts}, 4);
        } else if (name == "stone") {
            bag = BuildBag(image, name, {stone}, 4);
        } else {
            bag = BuildBag(image, name, {}, 0);
        }
        r.bags[std::string(name)] = bag;
        bagEntries.emplace_back(i, bag);
    }
    const GameMap bagMap = BuildGameMap(image, bagEntries, kBagNodeSize);
    // Relies on the nodes coming back in the order of bagEntries, so that each node gets the
    // address of its own bag.
    for (std::size_t i = 0; i < bagMap.nodes.size(); ++i) {
        image.Write32(bagMap.nodes[i] + kBagNodeValue, bagEntries[i].second);
    }
    image.Write32(r.inventory + 0x50, bagMap.header);
    image.Write32(r.inventory + 0x54, static_cast<std::uint32_t>(bagMap.nodes.size()));

    r.cookingRecord = image.Read32(game.expected.cookingPointerAddress);

    // Item cooldowns: slots 1-10 floats (seconds left), slot 12 the fighting spirit.
    r.cooldownBlock = r.battleRecord + 0x50C;
    const std::array<float, 10> seconds{12.5f, 3.0f, 0.0f, 8.0f, 0.0f,
                                        0.0f,  5.5f, 0.0f, 0.0f, 2.0f};
    for (std::uint32_t k = 0; k < seconds.size(); ++k) {
        image.WriteFloat(r.cooldownBlock + 4 * k, seconds[k]);
    }
    // Slot 12 is the word at index 11 and holds an integer, unlike the floats before it; slot 11
    // is not written.
    image.Write32(r.cooldownBlock + 4 * 11, 120);
}

}  // namespace tw::simulation
