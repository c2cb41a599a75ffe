#pragma once
// Lays out the memory of a simulated game process: regions with protections, little-endian
// writes, and a bump allocator standing in for the game's heap.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/image/memory_image.hpp"

namespace tw {

// Windows PAGE_* values kept by image regions.
inline constexpr std::uint32_t kPageReadOnly = 0x02;
inline constexpr std::uint32_t kPageReadWrite = 0x04;
inline constexpr std::uint32_t kPageExecuteRead = 0x20;

class ImageBuilder {
  public:
    // A zero-filled region; regions must not overlap.
    void AddRegion(Address base, std::uint32_t size, std::uint32_t protection);
    // Makes the region [base, base + size) the heap that Allocate hands out from.
    void SetHeap(Address base, std::uint32_t size);
    // Zero-filled heap memory, aligned to 8 bytes. Running out is a fault of the simulator.
    Address Allocate(std::uint32_t size);
    // A zero-terminated UTF-8 text on the heap.
    Address AllocateText(std::string_view utf8);

    void WriteBytes(Address address, std::span<const unsigned char> bytes);
    void WriteText(Address address, std::string_view text);  // without terminator
    void Write32(Address address, std::uint32_t value);
    void Write16(Address address, std::uint16_t value);
    void Write8(Address address, std::uint8_t value);
    void WriteFloat(Address address, float value);
    std::uint32_t Read32(Address address) const;
    // Direct access to a region's bytes (for fills).
    std::span<unsigned char> Span(Address address, std::uint32_t size);

    // Regions sorted by base.
    std::vector<ImageRegion> TakeRegions();

  private:
    ImageRegion& RegionOf(Address address, std::uint32_t size);
    const ImageRegion& RegionOf(Address address, std::uint32_t size) const;

    std::vector<ImageRegion> m_regions;
    Address m_heapNext = 0;
    Address m_heapEnd = 0;
};

}  // namespace tw
