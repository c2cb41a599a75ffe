/*
 * Keeps a simulated 32-bit address space as separate zero-filled byte vectors and stores values in
 * it by address. The text and number writers all end in WriteBytes, which goes through Span to
 * RegionOf, so an address outside the regions throws instead of touching host memory. A region
 * must therefore be added before anything is written to it, and TakeRegions ends the work by
 * handing the bytes over.
 */
#include "simulator/image_builder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace tw {

void ImageBuilder::AddRegion(Address base, std::uint32_t size, std::uint32_t protection) {
    for (const ImageRegion& region : m_regions) {
        const std::uint64_t end = std::uint64_t(region.base) + region.bytes.size();
        // Ranges are half-open, so neighbours may touch: 0x1000 bytes at 0x400000 and a region at
        // 0x401000 both pass. The 64-bit sums keep an end at 4 GiB from wrapping to 0.
        if (base < end && region.base < std::uint64_t(base) + size) {
            throw std::logic_error("simulated regions overlap");
        }
    }
    m_regions.push_back({base, protection, std::vector<unsigned char>(size, 0)});
}

void ImageBuilder::SetHeap(Address base, std::uint32_t size) {
    AddRegion(base, size, kPageReadWrite);
    m_heapNext = base;
    m_heapEnd = base + size;
}

Address ImageBuilder::Allocate(std::uint32_t size) {
    const Address address = m_heapNext;
    // Rounds up to a multiple of 8, taking 0 as 1 so that empty requests still get distinct
    // addresses: 0 gives 8, 0x24 gives 0x28.
    const std::uint32_t rounded = (std::max<std::uint32_t>(size, 1) + 7u) & ~7u;
    if (m_heapEnd - m_heapNext < rounded) {
        throw std::logic_error("simulated heap exhausted");
    }
    m_heapNext += rounded;
    return address;
}

Address ImageBuilder::AllocateText(std::string_view utf8) {
    // The extra byte is the terminator. WriteText leaves it out, so it relies on the heap's zero
    // fill.
    const Address address = Allocate(static_cast<std::uint32_t>(utf8.size() + 1));
    WriteText(address, utf8);
    return address;
}

ImageRegion& ImageBuilder::RegionOf(Address address, std::uint32_t size) {
    return const_cast<ImageRegion&>(std::as_const(*this).RegionOf(address, size));
}

// The whole range must fit in one region: 4 bytes at 0x400FFE throw when a region ends at
// 0x401000, even if another begins there.
const ImageRegion& ImageBuilder::RegionOf(Address address, std::uint32_t size) const {
    for (const ImageRegion& region : m_regions) {
        if (address >= region.base &&
            std::uint64_t(address) + size <= std::uint64_t(region.base) + region.bytes.size()) {
            return region;
        }
    }
    throw std::logic_error("simulated write outside every region at " + std::to_string(address));
}

std::span<unsigned char> ImageBuilder::Span(Address address, std::uint32_t size) {
    ImageRegion& region = RegionOf(address, size);
    return std::span(region.bytes).subspan(address - region.base, size);
}

void ImageBuilder::WriteBytes(Address address, std::span<const unsigned char> bytes) {
    std::ranges::copy(bytes, Span(address, static_cast<std::uint32_t>(bytes.size())).begin());
}

void ImageBuilder::WriteText(Address address, std::string_view text) {
    WriteBytes(address,
               std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

void ImageBuilder::Write32(Address address, std::uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    WriteBytes(address, bytes);
}

void ImageBuilder::Write16(Address address, std::uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    WriteBytes(address, bytes);
}

void ImageBuilder::Write8(Address address, std::uint8_t value) {
    const unsigned char bytes[1] = {value};
    WriteBytes(address, bytes);
}

void ImageBuilder::WriteFloat(Address address, float value) {
    Write32(address, std::bit_cast<std::uint32_t>(value));
}

std::uint32_t ImageBuilder::Read32(Address address) const {
    const ImageRegion& region = RegionOf(address, 4);
    const unsigned char* p = region.bytes.data() + (address - region.base);
    // Widening before the shift keeps a top byte of 0x80 or more out of int's sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::vector<ImageRegion> ImageBuilder::TakeRegions() {
    std::ranges::sort(m_regions, {}, &ImageRegion::base);
    // A member is not moved implicitly on return; without std::move every region's bytes would be
    // copied.
    return std::move(m_regions);
}

}  // namespace tw
