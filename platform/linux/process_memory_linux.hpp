#pragma once
// Process memory on Linux, where a game runs under Wine or Proton as an ordinary process
// whose 32-bit Windows addresses are its own addresses.
//
// - Reads use process_vm_readv; a read succeeds only when every byte was read.
// - Writes use process_vm_writev and, when that fails (a read-only page), /proc/PID/mem, which
//   writes whatever the page's protection, as WriteProcessMemory does.
// - Regions are the lines of /proc/PID/maps; a region's end is the end of its mapping (the
//   kernel already joins neighbouring mappings of equal attributes). "---" mappings are
//   reserved address space, not a region.
// - Modules are file mappings (base: the lowest address mapped from the file). A PE image
//   mapped by Wine shows only some of its pages, so its size is SizeOfImage from its PE
//   header in the process's memory.
// - MakeWritable changes nothing: every write can already go through /proc/PID/mem. It
//   returns the protection the mapping's permissions stand for (0 when unmapped).
// - Process id -1 is this program's own process.
// - When the kernel refuses access (ptrace rules), operations fail like any failed read;
//   ProbeMemoryAccess in platform/system_memory.hpp tells that case apart.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/process_memory.hpp"

namespace tw {

class LinuxProcessMemory final : public ProcessMemory {
  public:
    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override;
    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override;
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override;
    std::optional<RegionBounds> RegionAround(ProcessId process, Address address) override;
    std::string ProcessExeName(ProcessId process) override;
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override;
    std::uint32_t MakeWritable(ProcessId process, Address address) override;
};

// The size of the PE image at `base` from its header (SizeOfImage); nothing when the bytes
// there are not a PE header.
std::optional<std::uint32_t> PeImageSize(ProcessMemory& memory, ProcessId process, Address base);

}  // namespace tw
