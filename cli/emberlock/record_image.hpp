#pragma once
// Copies a live process into a memory image: its modules, its visible windows and as many of
// its readable regions as fit in a size limit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/memory_image.hpp"
#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"
#include "platform/system_memory.hpp"

namespace tw::emberlock {

inline constexpr std::uint64_t kDefaultRecordLimit = std::uint64_t{512} << 20;

struct RecordedImage {
    MemoryImage image;
    std::uint64_t bytes = 0;            // region bytes stored
    std::size_t regionsAbove4GiB = 0;   // cannot be stored: addresses are 32-bit
    std::size_t regionsOverLimit = 0;   // left out to stay within the limit
    std::uint64_t unreadableBytes = 0;  // listed as readable but failed to read
};

// Regions are taken in this order until the limit is reached: those overlapping a module,
// then the others, each in ascending address order; a region that no longer fits is left out
// whole (smaller ones after it may still fit). A region reaching past 4 GiB is cut there.
// Pages that fail to read are left out, splitting their region.
RecordedImage RecordProcessImage(ProcessMemory& memory, ProcessWindowProvider& windows,
                                 ProcessId process, const std::vector<MemoryRegionInfo>& regions,
                                 const std::vector<ModuleInfo>& modules,
                                 std::uint64_t limit = kDefaultRecordLimit);

}  // namespace tw::emberlock
