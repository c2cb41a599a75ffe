/*
 * Places the regions end to end, so changing one size constant moves the regions after it.
 */
#include "memory_editor/core/attach/scratch_area.hpp"

namespace tw {

ScratchArea LayOutScratchArea(Address start) {
    ScratchArea area;
    area.start = start;
    area.cookingRegion = start;
    area.compendiumRegion = area.cookingRegion + kCookingRegionSize;
    area.challengeRegion = area.compendiumRegion + kCompendiumRegionSize;
    area.lootRegion = area.challengeRegion + kChallengeRegionSize;
    // The sizes before it add up to 16272 bytes, where the first equipment region starts; the next
    // follows 39480 bytes later.
    std::int64_t next = area.lootRegion + kLootRegionSize;
    for (std::int64_t& region : area.equipmentRegions) {
        region = next;
        next += kEquipmentRegionSize;
    }
    return area;
}

}  // namespace tw
