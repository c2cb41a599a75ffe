#pragma once
// A ProcessMemory that, while switched on, answers reads from whole 4 KiB pages it read once:
// one system call per page instead of one per value. `emberlock show` prints a snapshot of the
// game this way; everything that acts on the game (the window, `do`, `lock`) reads afresh, so
// it is off unless asked for. Writes always go through and drop the pages they touch.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

class PageSnapshotMemory final : public ProcessMemory {
  public:
    static constexpr std::uint32_t kPageSize = 4096;

    explicit PageSnapshotMemory(ProcessMemory& inner) : m_inner(inner) {}

    // On: reads come from the pages read so far (and read the missing ones whole). Off: every
    // read goes to the process, and the pages are dropped.
    void SetSnapshot(bool on);
    bool SnapshotOn() const { return m_on; }
    // Drops every page, so the next reads see the game as it is now.
    void Drop() {
        m_pages.clear();
        m_last = nullptr;
    }

    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override;
    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override;
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override {
        return m_inner.RegionEnd(process, address);
    }
    std::string ProcessExeName(ProcessId process) override {
        return m_inner.ProcessExeName(process);
    }
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override {
        return m_inner.FindModule(process, name);
    }
    std::uint32_t MakeWritable(ProcessId process, Address address) override;
    std::span<const unsigned char> View(ProcessId process, Address address,
                                        std::size_t size) override {
        return m_inner.View(process, address, size);
    }

  private:
    // The page's bytes, read now if not yet; nullptr when the page cannot be read whole.
    const std::vector<unsigned char>* Page(ProcessId process, Address page);
    void DropPages(Address address, std::size_t size);

    ProcessMemory& m_inner;
    bool m_on = false;
    ProcessId m_process = 0;
    std::map<Address, std::optional<std::vector<unsigned char>>> m_pages;
    // The page read last (most reads of a record fall on the page of the read before).
    Address m_lastPage = 0;
    const std::vector<unsigned char>* m_last = nullptr;
};

}  // namespace tw
