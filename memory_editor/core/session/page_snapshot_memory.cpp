/*
 * Answers reads from stored pages while the snapshot is on, and passes them straight to the inner
 * memory while it is off. Read walks the range page by page and asks Page for each, which fetches
 * a page once and remembers failures as well. Write and MakeWritable drop the affected pages
 * before they call the inner memory. The shortcut pointer m_last points into the map, so it must
 * be reset whenever pages are removed.
 */
#include "memory_editor/core/session/page_snapshot_memory.hpp"

#include <algorithm>

namespace tw {

void PageSnapshotMemory::SetSnapshot(bool on) {
    m_on = on;
    if (!on) {
        Drop();
    }
}

const std::vector<unsigned char>* PageSnapshotMemory::Page(ProcessId process, Address page) {
    // The map is keyed by address only, so pages of the previous process would otherwise answer
    // for this one.
    if (process != m_process) {
        Drop();
        m_process = process;
    }
    if (m_last != nullptr && m_lastPage == page) {
        return m_last;
    }
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        std::vector<unsigned char> bytes(kPageSize);
        // An entry without bytes records that the whole page could not be read, and later calls
        // return nullptr without trying again.
        std::optional<std::vector<unsigned char>> entry;
        if (m_inner.Read(process, page, bytes)) {
            entry = std::move(bytes);
        }
        found = m_pages.emplace(page, std::move(entry)).first;
    }
    if (!found->second) {
        return nullptr;
    }
    m_lastPage = page;
    // Adding entries to a std::map does not move existing ones, so this pointer holds until its
    // page is erased.
    m_last = &*found->second;
    return m_last;
}

bool PageSnapshotMemory::Read(ProcessId process, Address address, std::span<unsigned char> out) {
    const std::uint64_t end = std::uint64_t{address} + out.size();
    // The range may end exactly at 4 GiB but not beyond, which keeps the 32-bit page arithmetic
    // below from wrapping.
    if (!m_on || out.empty() || end > (std::uint64_t{1} << 32)) {
        return m_inner.Read(process, address, out);
    }
    std::size_t done = 0;
    while (done < out.size()) {
        const Address at = address + static_cast<Address>(done);
        const Address page = at - at % kPageSize;
        const std::vector<unsigned char>* bytes = Page(process, page);
        if (bytes == nullptr) {
            // Part of the page is not mapped (or an image region ends inside it): the bytes
            // asked for may still be readable, so they are read as asked.
            return m_inner.Read(process, address, out);
        }
        const std::size_t offset = at - page;
        // Takes what is left of the page or of the request, whichever is smaller: 16 bytes at
        // offset 4090 take 6 here and 10 from the next page.
        const std::size_t take = std::min<std::size_t>(kPageSize - offset, out.size() - done);
        std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(offset), take,
                    out.begin() + static_cast<std::ptrdiff_t>(done));
        done += take;
    }
    return true;
}

void PageSnapshotMemory::DropPages(Address address, std::size_t size) {
    m_last = nullptr;
    // A size of 0 counts as 1, so the page holding the address is still dropped.
    const std::uint64_t end = std::uint64_t{address} + std::max<std::size_t>(size, 1);
    for (std::uint64_t page = address - address % kPageSize; page < end; page += kPageSize) {
        m_pages.erase(static_cast<Address>(page));
    }
}

bool PageSnapshotMemory::Write(ProcessId process, Address address,
                               std::span<const unsigned char> bytes) {
    DropPages(address, bytes.size());
    return m_inner.Write(process, address, bytes);
}

std::uint32_t PageSnapshotMemory::MakeWritable(ProcessId process, Address address) {
    // Four bytes can straddle two pages: at 0x1FFE both 0x1000 and 0x2000 are dropped.
    DropPages(address, 4);
    return m_inner.MakeWritable(process, address);
}

}  // namespace tw
