/*
 * Serves reads by copying from whole pages kept in a map, fetching each page through PageAt when
 * it is first needed. Read falls back to the inner memory for the full request as soon as one page
 * is unavailable. Write goes to the inner memory and then erases the touched pages, so a later
 * Read fetches them again.
 */
#include "memory_editor/core/session/page_cached_memory.hpp"

#include <algorithm>
#include <cstring>

namespace tw {

const PageCachedMemory::Page* PageCachedMemory::PageAt(ProcessId process, Address base) {
    // Pages are keyed by address alone, so those of another process must go before the lookup.
    if (process != m_process) {
        m_pages.clear();
        m_process = process;
    }
    const auto found = m_pages.find(base);
    if (found != m_pages.end()) {
        return found->second.get();
    }
    auto page = std::make_unique<Page>();
    if (!m_inner.Read(process, base, *page)) {
        // The null entry is stored too, which spares further attempts at this page until it is
        // erased or the map is cleared.
        page.reset();
    }
    return m_pages.emplace(base, std::move(page)).first->second.get();
}

bool PageCachedMemory::Read(ProcessId process, Address address, std::span<unsigned char> out) {
    // The sum is taken in 64 bits so that it cannot wrap; a range past 4 GiB is left to the inner
    // memory.
    const std::uint64_t end = std::uint64_t{address} + out.size();
    if (out.empty() || end > (std::uint64_t{1} << 32)) {
        return m_inner.Read(process, address, out);
    }
    std::size_t done = 0;
    while (done < out.size()) {
        const Address at = address + static_cast<Address>(done);
        const Address base = at - at % kPageSize;
        const Page* page = PageAt(process, base);
        if (page == nullptr) {
            // Part of this read lies where a whole page cannot be read: the memory answers.
            return m_inner.Read(process, address, out);
        }
        // Four bytes at 0x1FFE take two from offset 0xFFE of page 0x1000, then two from offset 0
        // of page 0x2000.
        const std::size_t offset = at - base;
        const std::size_t count = std::min<std::size_t>(kPageSize - offset, out.size() - done);
        std::memcpy(out.data() + done, page->data() + offset, count);
        done += count;
    }
    return true;
}

bool PageCachedMemory::Write(ProcessId process, Address address,
                             std::span<const unsigned char> bytes) {
    const bool ok = m_inner.Write(process, address, bytes);
    // Forget the pages written to: the next read sees what the memory holds now.
    if (process == m_process && !bytes.empty()) {
        // This is the last byte written, not the one after it, hence the check for empty input.
        // Pages are erased even after a failed write.
        const std::uint64_t last = std::uint64_t{address} + bytes.size() - 1;
        for (std::uint64_t page = address - address % kPageSize; page <= last; page += kPageSize) {
            m_pages.erase(static_cast<Address>(page));
        }
    }
    return ok;
}

}  // namespace tw
