#pragma once
// What one attach to the running game resolves: the process, the static pointer addresses in
// the game module, the named data tables, two code constants and the ScratchArea. Pointer
// addresses are the places whose values features read afresh; no value behind them is kept.
//
// Addresses are 32-bit values held in 64 bits: 0 when not attached, -1 when the attach could
// not resolve them (module missing, signature not found, a read that failed).

#include <array>
#include <cstdint>
#include <string>

#include "memory_editor/core/attach/scratch_area.hpp"
#include "platform/process_memory.hpp"

namespace tw {

inline constexpr std::int64_t kUnresolved = -1;

struct GameAttachment {
    std::int32_t windowHandle = 0;
    ProcessId processId = 0;   // attached while > 0
    std::string attachMarker;  // executable name (GBK); empty: not attached
    std::int64_t gameModuleBase = 0;
    std::int64_t versionTextAddress = 0;
    std::string versionText;  // as read at the version check (bytes of the game)

    std::int64_t collectionsBlockAddress = 0;  // also the chivalry list pointer address
    std::int64_t entryListPointerAddress = 0;
    std::int64_t letterListPointerAddress = 0;
    std::int64_t mazeRatingMapPointerAddress = 0;
    std::int64_t achievementPointerAddress = 0;
    std::int64_t mirrorFlowerListPointerAddress = 0;
    std::int64_t cookingPointerAddress = 0;
    std::int64_t compendiumPointerAddress = 0;

    std::int64_t scenePointerAddress = 0;
    std::int64_t battlePointerAddress = 0;
    std::int64_t clockPointerAddress = 0;
    std::int64_t homePointerAddress = 0;
    std::int64_t flightCounterAddress = 0;
    std::int64_t partyPointerAddress = 0;
    std::int64_t starPointerAddress = 0;

    // Data table objects, found by name; 0 when no table carried the name.
    std::int64_t equipmentTable = 0;
    std::int64_t skillTable = 0;
    std::int64_t growthTable = 0;
    std::int64_t cookingLevelTable = 0;
    std::array<std::int64_t, 5> levelUpTables{};

    std::int64_t growthTimeConstantAddress = 0;
    std::int64_t scan4Result = 0;  // kept, used by no feature
    std::int64_t walkFrequencyAddress = 0;

    ScratchArea scratch;  // start 0 when fmodex.dll was not found

    std::string status;  // the status line's latest text (GBK)

    bool IsAttached() const { return processId > 0; }
};

}  // namespace tw
