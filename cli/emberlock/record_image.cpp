/*
 * Turns a process's region list into a bounded memory image in two stages. RecordProcessImage
 * first plans without reading any region: it filters and trims the list, ranks it and spends the
 * byte budget on region sizes. CopyRegion then reads each chosen region and adds its bytes and
 * failure counts to the same RecordedImage. The budget is charged before reading, so pages that
 * fail to read still use it up.
 */
#include "cli/emberlock/record_image.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"

namespace tw::emberlock {

namespace {

constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;

struct Candidate {
    std::uint64_t base;
    std::uint64_t size;
    std::uint32_t protection;
    bool nearModule;
};

// Both ranges are half-open, so a region ending at 0x2000 does not overlap a module starting
// there. The module's end is summed in 64 bits so that one near 4 GiB does not wrap to a small
// number.
bool OverlapsModule(const Candidate& region, const std::vector<ModuleInfo>& modules) {
    return std::ranges::any_of(modules, [&](const ModuleInfo& module) {
        return region.base < std::uint64_t{module.base} + module.size &&
               module.base < region.base + region.size;
    });
}

// Reads one region into image regions, leaving out the pages that fail.
void CopyRegion(ProcessMemory& memory, ProcessId process, const Candidate& region,
                RecordedImage& recorded) {
    // The image region being extended; null after a failed piece, so the next good one starts a
    // new region at its own address. The pointer is set again at the only place here that adds a
    // region, so growth of the list does not leave it dangling.
    ImageRegion* current = nullptr;
    std::uint64_t position = region.base;
    const std::uint64_t end = region.base + region.size;
    const auto append = [&](std::uint64_t at, std::uint64_t count, bool readable,
                            const std::vector<unsigned char>& bytes) {
        if (!readable) {
            current = nullptr;
            recorded.unreadableBytes += count;
            return;
        }
        if (!current) {
            current = &recorded.image.regions.emplace_back(
                ImageRegion{static_cast<Address>(at), region.protection, {}});
            current->bytes.reserve(static_cast<std::size_t>(end - at));
        }
        current->bytes.insert(current->bytes.end(), bytes.begin(), bytes.begin() + count);
        recorded.bytes += count;
    };
    std::vector<unsigned char> buffer;
    while (position < end) {
        const std::uint64_t count = std::min(kChunk, end - position);
        buffer.resize(count);
        if (memory.Read(process, static_cast<Address>(position), buffer)) {
            append(position, count, true, buffer);
        } else {
            // A failed chunk is retried page by page to save what can be read. With one bad page
            // in the middle of a 1 MiB chunk, 255 pages are kept in two image regions and 4096
            // bytes count as unreadable.
            for (std::uint64_t page = position; page < position + count; page += kPage) {
                const std::uint64_t pageCount = std::min(kPage, position + count - page);
                buffer.resize(pageCount);
                const bool read = memory.Read(process, static_cast<Address>(page), buffer);
                append(page, pageCount, read, buffer);
            }
        }
        position += count;
    }
}

}  // namespace

RecordedImage RecordProcessImage(ProcessMemory& memory, ProcessWindowProvider& windows,
                                 ProcessId process, const std::vector<MemoryRegionInfo>& regions,
                                 const std::vector<ModuleInfo>& modules, std::uint64_t limit) {
    RecordedImage recorded;
    MemoryImage& image = recorded.image;
    image.processId = static_cast<std::uint32_t>(process);
    image.exeName = GbkToUtf8(memory.ProcessExeName(process));
    for (const ModuleInfo& module : modules) {
        image.modules.push_back({module.base, module.size, module.name});
    }
    for (const WindowInfo& window : windows.ListVisibleWindows()) {
        if (window.processId == image.processId) {
            image.windows.push_back({window.handle, window.processId, window.threadId, true,
                                     GbkToUtf8(window.className), GbkToUtf8(window.title)});
        }
    }

    std::vector<Candidate> candidates;
    for (const MemoryRegionInfo& region : regions) {
        if (!region.readable || region.size == 0) {
            continue;
        }
        if (region.base >= kAddressSpaceEnd) {
            ++recorded.regionsAbove4GiB;
            continue;
        }
        // The check above keeps this subtraction from wrapping. Base 0xFFFF0000 with size 0x20000
        // is cut to 0x10000.
        Candidate candidate{region.base, std::min(region.size, kAddressSpaceEnd - region.base),
                            region.protection, false};
        candidate.nearModule = OverlapsModule(candidate, modules);
        candidates.push_back(candidate);
    }
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        return a.nearModule != b.nearModule ? a.nearModule : a.base < b.base;
    });
    std::uint64_t budget = limit;
    std::vector<Candidate> chosen;
    for (const Candidate& candidate : candidates) {
        // With a limit of 10 MiB and sizes of 6, 5 and 3 MiB in this order, 6 and 3 are taken and
        // 5 is counted as over the limit.
        if (candidate.size > budget) {
            ++recorded.regionsOverLimit;
            continue;
        }
        budget -= candidate.size;
        chosen.push_back(candidate);
    }
    // The ranking matters only for spending the budget; the image gets its regions by ascending
    // address.
    std::ranges::sort(chosen, {}, &Candidate::base);
    for (const Candidate& candidate : chosen) {
        CopyRegion(memory, process, candidate, recorded);
    }
    return recorded;
}

}  // namespace tw::emberlock
