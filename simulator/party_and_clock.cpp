#include <array>
#include <string>

#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

struct SimulatedCharacter {
    std::uint32_t id;
    std::string_view name;  // neutral test name, UTF-8
    std::uint32_t level;
};

constexpr std::array<SimulatedCharacter, 4> kParty{{
    {101, "测试角色甲", 32},
    {102, "测试角色乙", 31},
    {103, "测试角色丙", 30},
    {104, "测试角色丁", 28},
}};

// Character attribute rows 9-15, 21 and 49 are floats; the others integers.
bool IsFloatRow(std::uint32_t row) {
    return (row >= 9 && row <= 15) || row == 21 || row == 49;
}

Address AttributeAddress(Address data, std::uint32_t row) {
    return row <= 5 ? data + 0x8EC + (row - 1) * 4 : data + 0xB0 + (row - 6) * 4;
}

Address BuildEquipmentPiece(ImageBuilder& image, const SimulatedGame& game, std::uint32_t id,
                            std::uint32_t itemKey) {
    const Address piece = image.Allocate(0x40);
    image.Write32(piece + 0x00, 1);
    image.Write32(piece + 0x04, itemKey);
    image.Write32(piece + 0x08, 1);
    image.Write32(piece + 0x0C, 1);
    for (std::uint32_t k = 0; k < 5; ++k) {
        image.Write32(piece + 0x20 + 4 * k, 5 + k);
    }
    // The definition is the equipment table's row of this id.
    image.Write32(piece + 0x34, game.records.equipmentDefinitions.at(id));
    image.Write32(piece + 0x38, id);
    return piece;
}

Address BuildCharacter(ImageBuilder& image, SimulatedGame& game, const SimulatedCharacter& who,
                       std::uint32_t index) {
    const Address record = image.Allocate(0x580);
    const Address data = image.Allocate(0x900);
    image.Write32(data + 0x08, image.AllocateText(who.name));
    image.WriteText(data + 0x24, std::to_string(who.id));
    for (std::uint32_t row = 1; row <= 68; ++row) {
        const Address at = AttributeAddress(data, row);
        if (IsFloatRow(row)) {
            image.WriteFloat(at, 0.05f * static_cast<float>(row - 8));
        } else {
            image.Write32(at, 10 + row);
        }
    }
    const std::uint32_t maxJing = 51 + 23 * (who.level - 1);
    const std::uint32_t maxShen = 57 + 11 * (who.level - 1);
    const std::uint32_t maxQi = 100;
    image.Write32(AttributeAddress(data, 1), who.level);
    image.Write32(AttributeAddress(data, 2), maxJing - 40);
    image.Write32(AttributeAddress(data, 3), maxShen);
    image.Write32(AttributeAddress(data, 4), 35);
    image.Write32(AttributeAddress(data, 5), 120 * who.level * who.level);
    image.Write32(AttributeAddress(data, 6), maxJing);
    image.Write32(AttributeAddress(data, 7), maxShen);
    image.Write32(AttributeAddress(data, 8), maxQi);
    image.Write32(record + 0x560, data);

    // Equipped slots 1-7 at E + 4s + 4: a weapon in slot 1 and an accessory in slot 5.
    const Address slots = image.Allocate(0x24);
    image.Write32(slots + 8, BuildEquipmentPiece(image, game, 2000, 100 + 2 * index));
    image.Write32(slots + 24, BuildEquipmentPiece(image, game, 9999, 101 + 2 * index));
    image.Write32(record + 0x564, slots);

    // Hot spring: incense 3, 1 h 2 min 3 s left; the last member's incense has run out.
    const Address hotSpring = image.Allocate(0x30);
    const Address timerHolder = image.Allocate(0x8);
    const Address timer = image.Allocate(0x20);
    image.WriteFloat(timer + 0x14, 3723.0f);
    image.Write32(timerHolder, index + 1 < kParty.size() ? timer : 0);
    image.Write32(hotSpring + 0x1C, timerHolder);
    image.Write32(hotSpring + 0x2C, 3);
    image.Write32(record + 0x568, hotSpring);

    // Skills: slot nodes keyed by skill id, valued by the skill table's definitions.
    const Address skills = image.Allocate(0x50);
    const auto& skillTable = game.records.skillDefinitions;
    const GameMap skillMap =
        BuildGameMap(image, {{0, 0}, {100, skillTable.at(100)}, {90050, skillTable.at(90050)}});
    image.Write32(skills + 0x44, skillMap.header);
    image.Write32(skills + 0x48, static_cast<std::uint32_t>(skillMap.nodes.size()));
    image.Write32(record + 0x56C, skills);

    // Star nodes 1-16: the first four lit, the next two ready, the rest dark.
    const Address stars = image.Allocate(0x20);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starNodes;
    for (std::uint32_t n = 1; n <= 16; ++n) {
        const Address node = image.Allocate(0x10);
        image.Write32(node, n);
        image.Write32(node + 4, n <= 4 ? 3 : (n <= 6 ? 2 : 1));
        image.Write32(node + 8, n <= 4 ? 1 + (n % 5) : 0);
        starNodes.emplace_back(n, node);
    }
    image.Write32(stars + 0x0C, BuildGameMap(image, starNodes).header);
    image.Write32(record + 0x574, stars);

    game.records.characterData.push_back(data);
    return record;
}

}  // namespace

void BuildPartyAndClock(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    const SimulatedAttachAddresses& e = game.expected;

    // Party object: inventory at +0x20 (money at +4, the item and bag maps further on),
    // characters at +0x28/+0x2C, sprint at +0x40.
    r.partyObject = image.Allocate(0x60);
    const Address wallet = image.Allocate(0x60);
    r.moneyValue = wallet + 4;
    image.Write32(r.moneyValue, 1234567);
    image.Write32(r.partyObject + 0x20, wallet);
    r.sprintValue = r.partyObject + 0x40;
    image.Write32(r.sprintValue, 45);
    const Address array = image.Allocate(4 * kParty.size());
    for (std::uint32_t i = 0; i < kParty.size(); ++i) {
        const Address character = BuildCharacter(image, game, kParty[i], i);
        image.Write32(array + 4 * i, character);
        r.characters.push_back(character);
    }
    image.Write32(r.partyObject + 0x28, array);
    image.Write32(r.partyObject + 0x2C, array + 4 * static_cast<std::uint32_t>(kParty.size()));
    image.Write32(e.partyPointerAddress, r.partyObject);

    // Clock: slot -> A; A + 4 -> B; clock at B + 0x18. Maze time: A + 8 -> C; C + 8 -> D;
    // D + 0 -> F; F + 0x10 -> Q; maze time at Q + 0x1C.
    const Address a = image.Allocate(0x20);
    const Address b = image.Allocate(0x40);
    const Address c = image.Allocate(0x20);
    const Address d = image.Allocate(0x20);
    const Address f = image.Allocate(0x20);
    const Address q = image.Allocate(0x40);
    image.Write32(a + 4, b);
    image.Write32(a + 8, c);
    image.Write32(c + 8, d);
    image.Write32(d, f);
    image.Write32(f + 0x10, q);
    r.clockValue = b + 0x18;
    r.mazeTimeValue = q + 0x1C;
    image.WriteFloat(r.clockValue, 3725.9f);
    image.WriteFloat(r.mazeTimeValue, 1800.0f);
    image.Write32(e.clockPointerAddress, a);

    // Scene and home records come with their features; their slots point at empty records
    // (the scene's is filled with the position).
    image.Write32(e.scenePointerAddress, image.Allocate(0x200));
    image.Write32(e.homePointerAddress, image.Allocate(0x200));
}

}  // namespace tw::simulation
