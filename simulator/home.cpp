#include "simulator/game_map.hpp"
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

void BuildHome(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    // The home object the party step left at the home slot: its activity map holds the
    // kitchen ("厨房升级", activity type 4), at kitchen level 2.
    r.homeObject = image.Read32(game.expected.homePointerAddress);
    r.kitchenRecord = image.Allocate(0x20);
    image.Write32(r.kitchenRecord + 0x4, 2);
    const GameMap activities = BuildGameMap(image, {{4, r.kitchenRecord}});
    image.Write32(r.homeObject + 0x70, activities.header);
    image.Write32(r.homeObject + 0x74, static_cast<std::uint32_t>(activities.nodes.size()));
}

}  // namespace tw::simulation
