#pragma once
// The game module read once, in one piece, for the attach: its six scans and probes read the
// copy instead of asking the process for every window again. Everything outside the module
// (and everything when the module cannot be read whole or is implausibly large) goes to the
// process as before. The regions found are kept for the attach's length: naming the data
// tables reads some hundred texts, each of which asks for its region's end.

#include <memory>

#include "memory_editor/core/region_cache.hpp"
#include "platform/process_memory.hpp"

namespace tw {

// The largest module copied; a larger size is no game module (and never allocated).
inline constexpr std::uint32_t kMaxModuleCopy = 64u << 20;

class ModuleCopyMemory final : public ProcessMemory {
  public:
    ModuleCopyMemory(ProcessMemory& inner, ProcessId process, const ModuleInfo& module);

    bool HasCopy() const { return m_size != 0; }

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
    std::span<const unsigned char> View(ProcessId process, Address address,
                                        std::size_t size) override;

  private:
    // The copy's bytes for [address, address + size), or empty when they are not all in it.
    std::span<const unsigned char> InCopy(ProcessId process, Address address,
                                          std::size_t size) const;

    ProcessMemory& m_inner;
    ProcessId m_process;
    Address m_base;
    // Not zero-filled first: the read writes every byte (24 MB of memset on each attach).
    std::unique_ptr<unsigned char[]> m_copy;
    std::size_t m_size = 0;
    RegionCache m_regions;
};

}  // namespace tw
