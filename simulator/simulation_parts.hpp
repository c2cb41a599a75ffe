#pragma once
// The steps BuildSimulatedGame runs, one file each.

#include <cstdint>
#include <string_view>

#include "simulator/game_map.hpp"
#include "simulator/image_builder.hpp"
#include "simulator/simulated_game.hpp"

namespace tw::simulation {

// A minimal PE header (MZ, PE, optional header with SizeOfImage, section table), as the
// loader leaves it at a module's base.
struct PeSection {
    std::string_view name;
    std::uint32_t offset;
    std::uint32_t size;
    std::uint32_t characteristics;
};
void WritePeHeader(ImageBuilder& image, Address base, std::uint32_t size, bool isDll,
                   std::initializer_list<PeSection> sections);

// TRGame.vPlugin: code with the signatures and probe operands, constants, version text and
// the static pointer slots (whose values the record steps fill in).
void BuildGameModule(ImageBuilder& image, const SimulatorOptions& options, SimulatedGame& game);
// The 63 data table objects found through signature 2, with their ordered maps.
void BuildDataTables(ImageBuilder& image, SimulatedGame& game);
// fmodex.dll and the game executable's module.
void BuildOtherModules(ImageBuilder& image, SimulatedGame& game);
// Party (characters, money, sprint, star points), clock and maze time.
void BuildPartyAndClock(ImageBuilder& image, SimulatedGame& game);
// The party characters' position and walk speed chains, and the scene with its map code.
void BuildPosition(ImageBuilder& image, SimulatedGame& game);
// The collections behind the collections block: chivalry list, entries, letters,
// achievements, mirror flowers, cooking and the compendium (the maze ratings come with the
// battle).
void BuildCollections(ImageBuilder& image, SimulatedGame& game);
// The battle record with both sides, ratings, challenges and loot; the maze rating map.
void BuildBattle(ImageBuilder& image, const SimulatorOptions& options, SimulatedGame& game);
// The inventory's item map and bags (equipment pieces, item stacks) and the battle record's
// item cooldown block.
void BuildBagsAndItems(ImageBuilder& image, SimulatedGame& game);
// The home object's activity map with the kitchen record.
void BuildHome(ImageBuilder& image, SimulatedGame& game);
// The growth table's map: each seed's growth record, its maximum time (float) at + 0x1C.
GameMap BuildGrowthTable(ImageBuilder& image, SimulatedGame& game);

}  // namespace tw::simulation
