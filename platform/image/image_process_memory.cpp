/*
 * Answers the process memory and window interfaces from a recorded image instead of a live
 * process. Memory calls first check the process id, then find the region by binary search. Read,
 * Write and MakeWritable share ForEachPiece, which checks the whole span before it touches a byte.
 * The window provider is separate and works on its own converted copies of the image's process and
 * windows.
 */
#include "platform/image/image_process_memory.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/text/codecs.hpp"

namespace tw {

namespace {

constexpr std::uint32_t kPageReadWrite = 0x04;

// Module names are compared as the system's snapshot compare does: ASCII letters in upper case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Sequences of different length are unequal, and bytes outside a-z are compared exactly.
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        return upper(x) == upper(y);
    });
}

// Computed in 64 bits because a region may end at 4 GiB: 0xFFFF0000 plus 0x10000 bytes is
// 0x100000000, which would wrap to 0 in 32 bits.
std::uint64_t RegionEndOf(const ImageRegion& region) {
    return std::uint64_t{region.base} + region.bytes.size();
}

}  // namespace

ImageProcessMemory::ImageProcessMemory(MemoryImage image) : m_image(std::move(image)) {}

// Zero and negative ids are refused before the cast, so -1 cannot match a large unsigned id and an
// image with id 0 matches no caller.
bool ImageProcessMemory::IsOwnProcess(ProcessId process) const {
    return process > 0 && static_cast<std::uint32_t>(process) == m_image.processId;
}

// With regions 0x1000-0x2000 and 0x3000-0x4000, address 0x2800 gives the second region as upper
// bound and so the first as candidate; its end, 0x2000, is not above the address, so nothing is
// returned. The end is exclusive: 0x2000 itself is outside too. The search relies on the regions
// being sorted by base.
std::optional<std::size_t> ImageProcessMemory::RegionIndex(Address address) const {
    // The last region starting at or below the address.
    const auto after = std::ranges::upper_bound(m_image.regions, address, {}, &ImageRegion::base);
    if (after == m_image.regions.begin()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(after - m_image.regions.begin()) - 1;
    if (address >= RegionEndOf(m_image.regions[index])) {
        return std::nullopt;
    }
    return index;
}

template <typename Visit>
bool ImageProcessMemory::ForEachPiece(Address address, std::size_t size, Visit visit) {
    // An empty access visits nothing and succeeds only at a mapped address.
    if (size == 0) {
        return RegionIndex(address).has_value();
    }
    // The span may end at 4 GiB exactly but not run past it.
    if (std::uint64_t{address} + size > (std::uint64_t{1} << 32)) {
        return false;
    }
    const std::optional<std::size_t> first = RegionIndex(address);
    if (!first) {
        return false;
    }
    // Check the whole span first, so a failed access changes nothing.
    std::uint64_t covered = RegionEndOf(m_image.regions[*first]);
    std::size_t last = *first;
    const std::uint64_t wantedEnd = std::uint64_t{address} + size;
    while (covered < wantedEnd) {
        // The next region must begin exactly where the covered part ends; a gap of even one byte
        // fails the access.
        if (last + 1 >= m_image.regions.size() || m_image.regions[last + 1].base != covered) {
            return false;
        }
        ++last;
        covered = RegionEndOf(m_image.regions[last]);
    }
    std::uint64_t position = address;
    std::size_t done = 0;
    for (std::size_t index = *first; index <= last; ++index) {
        ImageRegion& region = m_image.regions[index];
        // For regions 0x1000-0x2000 and 0x2000-0x3000, 4 bytes at 0x1FFE become two pieces: offset
        // 0xFFE with 2 bytes, then offset 0 with the 2 left. After the first piece the position
        // equals the next region's base, so later offsets are 0.
        const std::size_t offset = static_cast<std::size_t>(position - region.base);
        const std::size_t count = std::min(size - done, region.bytes.size() - offset);
        visit(region, offset, done, count);
        done += count;
        position += count;
    }
    return true;
}

// On failure the output buffer is left as it was, since no piece is copied before the whole span
// is known to be mapped.
bool ImageProcessMemory::Read(ProcessId process, Address address, std::span<unsigned char> out) {
    if (!IsOwnProcess(process)) {
        return false;
    }
    return ForEachPiece(
        address, out.size(),
        [&](ImageRegion& region, std::size_t offset, std::size_t done, std::size_t count) {
            std::memcpy(out.data() + done, region.bytes.data() + offset, count);
        });
}

bool ImageProcessMemory::Write(ProcessId process, Address address,
                               std::span<const unsigned char> bytes) {
    if (!IsOwnProcess(process)) {
        return false;
    }
    return ForEachPiece(
        address, bytes.size(),
        [&](ImageRegion& region, std::size_t offset, std::size_t done, std::size_t count) {
            std::memcpy(region.bytes.data() + offset, bytes.data() + done, count);
        });
}

std::optional<std::uint64_t> ImageProcessMemory::RegionEnd(ProcessId process, Address address) {
    if (!IsOwnProcess(process)) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = RegionIndex(address);
    if (!index) {
        return std::nullopt;
    }
    return RegionEndOf(m_image.regions[*index]);
}

std::optional<RegionBounds> ImageProcessMemory::RegionAround(ProcessId process, Address address) {
    if (!IsOwnProcess(process)) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = RegionIndex(address);
    if (!index) {
        return std::nullopt;
    }
    const ImageRegion& region = m_image.regions[*index];
    return RegionBounds{region.base, RegionEndOf(region)};
}

std::string ImageProcessMemory::ProcessExeName(ProcessId process) {
    return IsOwnProcess(process) ? Utf8ToGbk(m_image.exeName) : std::string();
}

std::optional<ModuleInfo> ImageProcessMemory::FindModule(ProcessId process, std::string_view name) {
    if (!IsOwnProcess(process)) {
        return std::nullopt;
    }
    for (const ImageModule& module : m_image.modules) {
        if (SameNameIgnoringCase(module.name, name)) {
            // The result carries the image's spelling of the name, not the caller's; the first
            // match wins.
            return ModuleInfo{module.base, module.size, module.name};
        }
    }
    return std::nullopt;
}

// Returns 0 for a failure, so callers can tell it from a previous protection only when that was
// not 0.
std::uint32_t ImageProcessMemory::MakeWritable(ProcessId process, Address address) {
    if (!IsOwnProcess(process)) {
        return 0;
    }
    // The 4 bytes must be mapped, as VirtualProtectEx demands of its range.
    if (!ForEachPiece(address, 4, [](ImageRegion&, std::size_t, std::size_t, std::size_t) {})) {
        return 0;
    }
    // The dereference holds because the check above succeeds only when the address lies in a
    // region.
    ImageRegion& region = m_image.regions[*RegionIndex(address)];
    const std::uint32_t previous = region.protection;
    region.protection = kPageReadWrite;
    return previous;
}

// Returns a window onto the image's own bytes, without a copy, so a later Write shows through it.
// Touching regions keep their bytes in separate vectors, which is why a span crossing them yields
// an empty view although Read would succeed.
std::span<const unsigned char> ImageProcessMemory::View(ProcessId process, Address address,
                                                        std::size_t size) {
    if (!IsOwnProcess(process) || size == 0) {
        return {};
    }
    const std::optional<std::size_t> index = RegionIndex(address);
    if (!index) {
        return {};
    }
    const ImageRegion& region = m_image.regions[*index];
    const std::size_t offset = address - region.base;
    // RegionIndex ensures the offset is below the region's size, so the subtraction cannot wrap;
    // adding offset and size instead could overflow for a huge size.
    if (region.bytes.size() - offset < size) {
        return {};
    }
    return std::span<const unsigned char>(region.bytes).subspan(offset, size);
}

ImageProcessWindowProvider::ImageProcessWindowProvider(const MemoryImage& image)
    : m_processId(image.processId), m_exeName(Utf8ToGbk(image.exeName)) {
    // m_windows and m_visible are filled together and share their index. Everything is copied
    // here, so the image need not outlive the provider, and later changes to it are not seen.
    for (const ImageWindow& window : image.windows) {
        m_windows.push_back(WindowInfo{window.handle, window.processId, window.threadId,
                                       Utf8ToGbk(window.className), Utf8ToGbk(window.title)});
        m_visible.push_back(window.visible);
    }
}

std::vector<ProcessInfo> ImageProcessWindowProvider::ListProcesses() {
    // Id 0 stands for no process, so the list is empty.
    if (m_processId == 0) {
        return {};
    }
    return {ProcessInfo{0, m_processId, m_exeName}};
}

std::vector<WindowInfo> ImageProcessWindowProvider::ListVisibleWindows() {
    std::vector<WindowInfo> windows;
    for (std::size_t index = 0; index < m_windows.size(); ++index) {
        if (m_visible[index]) {
            windows.push_back(m_windows[index]);
        }
    }
    return windows;
}

std::uint32_t ImageProcessWindowProvider::WindowOwner(WindowHandle window) {
    for (const WindowInfo& candidate : m_windows) {
        if (candidate.handle == window) {
            return candidate.processId;
        }
    }
    return 0;
}

std::string ImageProcessWindowProvider::ExecutablePath(std::uint32_t processId) {
    // The test for 0 keeps an image without a process from answering a query for id 0.
    return processId != 0 && processId == m_processId ? m_exeName : std::string();
}

}  // namespace tw
