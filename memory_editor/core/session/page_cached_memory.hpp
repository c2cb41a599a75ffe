#pragma once
// A read-through page cache over a process's memory, for one command that reads many values
// at one instant (showing a page of the editor: 135 attributes of six fighters would otherwise
// be 810 system calls). Pages are read whole once; a page that cannot be read whole is left to
// direct reads, so every answer (and every failure) is the one the memory itself gives.
// Writes go through and update the cached bytes; regions found are kept as well (a text read
// asks for its region's end). Clear() forgets everything: values are never kept beyond the
// command that read them.

#include <array>
#include <memory>
#include <unordered_map>

#include "memory_editor/core/region_cache.hpp"
#include "platform/process_memory.hpp"

namespace tw {

class PageCachedMemory final : public ProcessMemory {
  public:
    static constexpr std::uint32_t kPageSize = 4096;

    explicit PageCachedMemory(ProcessMemory& inner) : m_inner(inner) {}

    void Clear() {
        m_pages.clear();
        m_regions.Clear();
    }

    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override;
    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override;
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override {
        return m_regions.End(m_inner, process, address);
    }
    std::string ProcessExeName(ProcessId process) override {
        return m_inner.ProcessExeName(process);
    }
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override {
        return m_inner.FindModule(process, name);
    }
    std::uint32_t MakeWritable(ProcessId process, Address address) override {
        return m_inner.MakeWritable(process, address);
    }

  private:
    using Page = std::array<unsigned char, kPageSize>;
    // The cached page at that base (read on first use); nullptr when it cannot be read whole.
    const Page* PageAt(ProcessId process, Address base);

    ProcessMemory& m_inner;
    ProcessId m_process = 0;
    std::unordered_map<Address, std::unique_ptr<Page>> m_pages;
    RegionCache m_regions;
};

}  // namespace tw
