#pragma once
// The ScratchArea: memory inside the game process (the spare tail of fmodex.dll's data) where
// the editor lays out relocated game lists. Its layout uses the game's catalog row counts as
// fixed constants, whatever rows the program's catalogs happen to hold.

#include <array>
#include <cstdint>

#include "platform/process_memory.hpp"

namespace tw {

inline constexpr std::uint32_t kScratchCookingRows = 47;
inline constexpr std::uint32_t kScratchMonsterRows = 375;
inline constexpr std::uint32_t kScratchAchievementRows = 295;
inline constexpr std::uint32_t kScratchItemRows = 638;
inline constexpr std::uint32_t kScratchEquipmentRows = 235;

// Capacities (entries) and sizes (bytes) of the regions.
inline constexpr std::uint32_t kCookingRegionCapacity = kScratchCookingRows + 20;
inline constexpr std::uint32_t kCompendiumRegionCapacity = kScratchMonsterRows + 20;
inline constexpr std::uint32_t kChallengeRegionCapacity = kScratchAchievementRows + 20;
inline constexpr std::uint32_t kLootRegionCapacity = kScratchItemRows + 20;
inline constexpr std::uint32_t kCookingRegionSize = kCookingRegionCapacity * 4;
inline constexpr std::uint32_t kCompendiumRegionSize = kCompendiumRegionCapacity * 24;
inline constexpr std::uint32_t kChallengeRegionSize = kChallengeRegionCapacity * 4;
inline constexpr std::uint32_t kLootRegionSize = kLootRegionCapacity * 8;
inline constexpr std::uint32_t kEquipmentRegionSize = kScratchEquipmentRows * 0x54 * 2;
inline constexpr std::size_t kEquipmentRegionCount = 6;

// Offset of the ScratchArea in fmodex.dll.
inline constexpr std::uint32_t kScratchAreaModuleOffset = 0x101A00;

struct ScratchArea {
    std::int64_t start = 0;  // 0 when not laid out
    std::int64_t cookingRegion = 0;
    std::int64_t compendiumRegion = 0;
    std::int64_t challengeRegion = 0;
    std::int64_t lootRegion = 0;  // ids, then as many counts
    std::array<std::int64_t, kEquipmentRegionCount> equipmentRegions{};

    friend bool operator==(const ScratchArea&, const ScratchArea&) = default;
};

// The regions of a ScratchArea starting at `start` (> 0).
ScratchArea LayOutScratchArea(Address start);

// Bytes from the start to the end of the last equipment region (0x3DCE0).
inline constexpr std::uint32_t kScratchAreaSize =
    kCookingRegionSize + kCompendiumRegionSize + kChallengeRegionSize + kLootRegionSize +
    static_cast<std::uint32_t>(kEquipmentRegionCount) * kEquipmentRegionSize;
static_assert(kScratchAreaSize == 0x3DCE0);

}  // namespace tw
