/*
 * Checks an attachment field by field against the addresses the simulator reports, so that tests
 * which attach can share one comparison. The function is inline because several test sources may
 * include the header. It uses EXPECT, so the comparison runs on after a mismatch and a single run
 * reports every wrong address.
 */
#pragma once
// Compares an attachment with the addresses the simulator laid out.

#include <gtest/gtest.h>

#include "memory_editor/core/attach/game_attachment.hpp"
#include "simulator/simulated_game.hpp"

namespace tw {

// Every field of an attachment next to what the simulator laid out.
inline void ExpectSimulatedAddresses(const GameAttachment& a, const SimulatedAttachAddresses& e) {
    EXPECT_EQ(a.gameModuleBase, e.gameModuleBase);
    EXPECT_EQ(a.versionTextAddress, e.versionTextAddress);
    EXPECT_EQ(a.collectionsBlockAddress, e.collectionsBlockAddress);
    EXPECT_EQ(a.entryListPointerAddress, e.entryListPointerAddress);
    EXPECT_EQ(a.letterListPointerAddress, e.letterListPointerAddress);
    EXPECT_EQ(a.mazeRatingMapPointerAddress, e.mazeRatingMapPointerAddress);
    EXPECT_EQ(a.achievementPointerAddress, e.achievementPointerAddress);
    EXPECT_EQ(a.mirrorFlowerListPointerAddress, e.mirrorFlowerListPointerAddress);
    EXPECT_EQ(a.cookingPointerAddress, e.cookingPointerAddress);
    EXPECT_EQ(a.compendiumPointerAddress, e.compendiumPointerAddress);
    EXPECT_EQ(a.scenePointerAddress, e.scenePointerAddress);
    EXPECT_EQ(a.battlePointerAddress, e.battlePointerAddress);
    EXPECT_EQ(a.clockPointerAddress, e.clockPointerAddress);
    EXPECT_EQ(a.homePointerAddress, e.homePointerAddress);
    EXPECT_EQ(a.flightCounterAddress, e.flightCounterAddress);
    EXPECT_EQ(a.partyPointerAddress, e.partyPointerAddress);
    EXPECT_EQ(a.starPointerAddress, e.starPointerAddress);
    EXPECT_EQ(a.equipmentTable, e.equipmentTable);
    EXPECT_EQ(a.skillTable, e.skillTable);
    EXPECT_EQ(a.growthTable, e.growthTable);
    EXPECT_EQ(a.cookingLevelTable, e.cookingLevelTable);
    // Both sides must have at least five level-up tables. The message counts from 1, so a mismatch
    // at index 0 is reported as level-up table 1.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(a.levelUpTables[k], e.levelUpTables[k]) << "level-up table " << k + 1;
    }
    EXPECT_EQ(a.growthTimeConstantAddress, e.growthTimeConstantAddress);
    EXPECT_EQ(a.scan4Result, e.scan4Result);
    EXPECT_EQ(a.walkFrequencyAddress, e.walkFrequencyAddress);
    // The scratch area is compared by its start alone; the regions inside it are not checked here.
    EXPECT_EQ(a.scratch.start, e.scratchArea);
}

}  // namespace tw
