// Attach and every family's read on the simulated game with hostile changes: the input is a
// list of changes at the places the game's records and pointers lie (7 bytes each: place,
// offset, kind, value). A change makes a pointer point at another record (cycles in maps and
// lists), at unmapped memory, a count of 2^31 or more, or a text without its terminator.
// An input that is not a whole number of changes names one group of `emberlock show` by its
// last byte, and only that group is read (a run then costs a fraction of reading them all);
// otherwise every group is read. The changes are undone after each run, so one image serves
// every run.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/read_every_family.hpp"
#include "platform/image/image_process_memory.hpp"
#include "simulator/simulated_game.hpp"

namespace {

using tw::Address;

struct Fixture {
    tw::SimulatedGame game = tw::BuildSimulatedGame();
    tw::ImageProcessMemory memory{game.image};
    tw::Game2Catalogs catalogs = tw::LoadGame2Catalogs({});
    std::vector<Address> places;
};

void AddPlaces(std::vector<Address>& places, std::initializer_list<Address> more) {
    for (const Address address : more) {
        if (address != 0) {
            places.push_back(address);
        }
    }
}

Fixture& TheFixture() {
    static Fixture fixture = [] {
        Fixture made;
        const tw::SimulatedAttachAddresses& a = made.game.expected;
        const tw::SimulatedRecords& r = made.game.records;
        std::vector<Address>& p = made.places;
        AddPlaces(p, {a.collectionsBlockAddress,
                      a.entryListPointerAddress,
                      a.letterListPointerAddress,
                      a.mazeRatingMapPointerAddress,
                      a.achievementPointerAddress,
                      a.mirrorFlowerListPointerAddress,
                      a.cookingPointerAddress,
                      a.compendiumPointerAddress,
                      a.scenePointerAddress,
                      a.battlePointerAddress,
                      a.clockPointerAddress,
                      a.homePointerAddress,
                      a.flightCounterAddress,
                      a.partyPointerAddress,
                      a.starPointerAddress,
                      a.equipmentTable,
                      a.skillTable,
                      a.growthTable,
                      a.cookingLevelTable,
                      a.versionTextAddress,
                      a.walkFrequencyAddress});
        AddPlaces(p, {r.clockValue, r.mazeTimeValue, r.partyObject, r.moneyValue, r.sprintValue,
                      r.mapCodeText, r.battleRecord, r.enemyListFirstField, r.enemyListEndField,
                      r.enemyListFirst, r.mazeRatingMap, r.inventory, r.itemMapHeader,
                      r.cookingRecord, r.homeObject, r.kitchenRecord, r.cooldownBlock});
        for (const auto* list : {&r.characters, &r.characterData, &r.positionValues,
                                 &r.ourCombatants, &r.enemyCombatants, &r.mazeRatingRecords,
                                 &r.weaponBagPieces, &r.itemStacks, &r.cookingThresholds}) {
            p.insert(p.end(), list->begin(), list->end());
        }
        for (const auto& [name, bag] : r.bags) {
            p.push_back(bag);
        }
        for (const Address table : a.levelUpTables) {
            AddPlaces(p, {table});
        }
        // The records the static pointers point at: the heads of the maps and lists.
        for (std::size_t i = 0, count = p.size(); i < count; ++i) {
            std::uint32_t value = 0;
            if (made.memory.Read(made.game.image.processId, p[i],
                                 {reinterpret_cast<unsigned char*>(&value), 4}) &&
                value >= tw::kSimulatedHeapBase &&
                value < tw::kSimulatedHeapBase + tw::kSimulatedHeapSize) {
                p.push_back(value);
            }
        }
        return made;
    }();
    return fixture;
}

struct Change {
    Address address;
    std::string before;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& fixture = TheFixture();
    const auto process = static_cast<tw::ProcessId>(fixture.game.image.processId);
    std::vector<Change> changes;
    for (std::size_t at = 0; at + 7 <= size && changes.size() < 16; at += 7) {
        const Address place = fixture.places[data[at] % fixture.places.size()];
        const Address address = place + ((data[at + 1] | data[at + 2] << 8) % 0x400 & ~3u);
        std::uint32_t value = 0;
        std::memcpy(&value, data + at + 3, 4);
        std::string bytes(4, '\0');
        switch (data[at + 3] % 5) {
            case 0:  // a raw word
                break;
            case 1:  // another record: cycles and shared nodes
                value = static_cast<std::uint32_t>(fixture.places[value % fixture.places.size()]);
                break;
            case 2:  // unmapped, or the last bytes of a region
                value = (value & 1) != 0 ? 0xDEAD0000u + (value >> 8 & 0xFFF)
                                         : static_cast<std::uint32_t>(tw::kSimulatedHeapBase +
                                                                      tw::kSimulatedHeapSize - 2);
                break;
            case 3:  // counts of 2^31 and beyond
                value = 0x80000000u | (value >> 8 & 3) * 0x3FFFFFFFu;
                break;
            case 4:  // a text without its terminator
                bytes.assign(64, static_cast<char>(0xB0 | (value & 0xF)));
                break;
        }
        if (bytes.size() == 4) {
            std::memcpy(bytes.data(), &value, 4);
        }
        std::string before(bytes.size(), '\0');
        auto* raw = reinterpret_cast<unsigned char*>(before.data());
        if (!fixture.memory.Read(process, address, {raw, before.size()})) {
            continue;
        }
        fixture.memory.Write(process, address,
                             {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
        changes.push_back({address, std::move(before)});
    }
    {
        tw::SilentFeedback feedback;
        tw::MemoryEditorCore core(fixture.memory, fixture.catalogs, feedback);
        core.settings.popups = false;
        core.AttachToProcess(process);
        if (core.attachment.IsAttached() && core.attachment.gameModuleBase != tw::kUnresolved) {
            std::optional<std::size_t> only;
            if (size % 7 != 0) {
                only = data[size - 1] % tw::fuzz::ShowGroups().size();
            }
            tw::fuzz::ReadEveryFamily(core, only);
        }
    }
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        fixture.memory.Write(
            process, change->address,
            {reinterpret_cast<const unsigned char*>(change->before.data()), change->before.size()});
    }
    return 0;
}
