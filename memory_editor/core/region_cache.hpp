#pragma once
// The memory regions a command has already asked about, for the readers that read many
// values at one instant (the attach, a page shown): every text read asks for the end of its
// region, and on Linux each such question reads and parses the whole /proc/PID/maps. A
// region once found answers every later address inside it; an address in no region is asked
// again (it may be mapped by then), so every answer is one the memory itself gave.

#include <optional>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

class RegionCache {
  public:
    std::optional<std::uint64_t> End(ProcessMemory& memory, ProcessId process, Address address) {
        for (const Known& known : m_known) {
            if (known.process == process && address >= known.region.start &&
                address < known.region.end) {
                return known.region.end;
            }
        }
        const std::optional<RegionBounds> region = memory.RegionAround(process, address);
        if (!region) {
            return std::nullopt;
        }
        if (m_known.size() < kMostKept) {
            m_known.push_back({process, *region});
        }
        return region->end;
    }

    void Clear() { m_known.clear(); }

  private:
    // A damaged game may point texts at thousands of places: the search stays short.
    static constexpr std::size_t kMostKept = 64;
    struct Known {
        ProcessId process;
        RegionBounds region;
    };
    std::vector<Known> m_known;
};

}  // namespace tw
