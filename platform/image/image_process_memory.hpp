#pragma once
// Process memory and the process and window lists of a memory image (recorded by `emberlock
// record` or built by the simulator). The image answers only for its own process id.
//
// - A read succeeds only when every byte lies in a region; a read across two regions that
//   touch each other succeeds, a read across a gap fails.
// - Writes follow the same rule and change the image, whatever the region's protection
//   (as WriteProcessMemory does for read-only pages).
// - RegionEnd is the end of the region holding the address (regions are never merged).
// - MakeWritable sets the whole region holding the address to PAGE_READWRITE and returns its
//   previous protection.
// - ProcessExeName gives the image's (UTF-8) executable name in GBK, as the systems do.
// - Process id -1 (the caller's own process) has no meaning for an image: every operation
//   with it fails.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/memory_image.hpp"
#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"

namespace tw {

class ImageProcessMemory final : public ProcessMemory {
  public:
    // The regions must be sorted by base and not overlap (as DecodeMemoryImage and the
    // simulator guarantee); CheckMemoryImage tells.
    explicit ImageProcessMemory(MemoryImage image);

    const MemoryImage& Image() const { return m_image; }
    MemoryImage& Image() { return m_image; }

    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override;
    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override;
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override;
    std::optional<RegionBounds> RegionAround(ProcessId process, Address address) override;
    std::string ProcessExeName(ProcessId process) override;
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override;
    std::uint32_t MakeWritable(ProcessId process, Address address) override;
    // The bytes when they lie in one region.
    std::span<const unsigned char> View(ProcessId process, Address address,
                                        std::size_t size) override;

  private:
    bool IsOwnProcess(ProcessId process) const;
    // Index of the region holding the address, or nothing.
    std::optional<std::size_t> RegionIndex(Address address) const;
    // Calls visit(region, offset in region, offset in the span, count) for the consecutive
    // pieces covering [address, address + size); false when some byte is unmapped (then
    // nothing is visited).
    template <typename Visit>
    bool ForEachPiece(Address address, std::size_t size, Visit visit);

    MemoryImage m_image;
};

// The image's one process and its visible windows, for finding the game in an image. The
// image's UTF-8 texts are given in GBK, as the system providers give them. ExecutablePath
// gives the executable name (an image keeps no folder).
class ImageProcessWindowProvider final : public ProcessWindowProvider {
  public:
    explicit ImageProcessWindowProvider(const MemoryImage& image);

    std::vector<ProcessInfo> ListProcesses() override;
    std::vector<WindowInfo> ListVisibleWindows() override;
    std::uint32_t WindowOwner(WindowHandle window) override;
    std::string ExecutablePath(std::uint32_t processId) override;

  private:
    std::uint32_t m_processId = 0;
    std::string m_exeName;
    std::vector<WindowInfo> m_windows;  // every window, hidden ones too (they have owners)
    std::vector<bool> m_visible;
};

}  // namespace tw
