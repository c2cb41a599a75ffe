/*
 * Each override first adds one to a shared counter, then forwards to the wrapped memory and
 * returns its answer unchanged, so failed calls are counted too. Three of the calls also leave
 * their address in one of two lists, in call order and without the length. Nothing here resets the
 * counter or the lists; whoever holds the object clears them between the steps it wants to
 * measure.
 */
#pragma once
// A ProcessMemory that passes every call on and records the addresses it was asked about.

#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

class CountingMemory final : public ProcessMemory {
  public:
    explicit CountingMemory(ProcessMemory& inner) : m_inner(inner) {}

    std::size_t calls = 0;
    std::vector<Address> reads;
    // MakeWritable records here as well, so making an address writable and then writing to it
    // leaves two entries.
    std::vector<Address> writes;

    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override {
        ++calls;
        reads.push_back(address);
        return m_inner.Read(process, address, out);
    }
    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override {
        ++calls;
        writes.push_back(address);
        return m_inner.Write(process, address, bytes);
    }
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override {
        ++calls;
        return m_inner.RegionEnd(process, address);
    }
    std::optional<RegionBounds> RegionAround(ProcessId process, Address address) override {
        ++calls;
        return m_inner.RegionAround(process, address);
    }
    std::string ProcessExeName(ProcessId process) override {
        ++calls;
        return m_inner.ProcessExeName(process);
    }
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override {
        ++calls;
        return m_inner.FindModule(process, name);
    }
    std::uint32_t MakeWritable(ProcessId process, Address address) override {
        ++calls;
        writes.push_back(address);
        return m_inner.MakeWritable(process, address);
    }

  private:
    // Held by reference and not owned, so the wrapped memory must outlive this object.
    ProcessMemory& m_inner;
};

}  // namespace tw
