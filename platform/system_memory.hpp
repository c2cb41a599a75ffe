#pragma once
// This build's operating system's access to process memory (Linux: process_vm_readv and
// /proc; Windows: Win32), plus what `emberlock record` needs to copy a live process.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

std::unique_ptr<ProcessMemory> MakeSystemProcessMemory();

// Whether this program may read the process's memory.
enum class MemoryAccess {
    Granted,
    NoProcess,  // no such process (or it ended)
    Refused,    // the process exists but the system refuses access (Linux: ptrace rules)
};
MemoryAccess ProbeMemoryAccess(ProcessId process);

// How the user can grant access after MemoryAccess::Refused, in UTF-8, each line ending in a
// line feed (Linux: the kernel.yama.ptrace_scope setting and setcap cap_sys_ptrace).
std::string MemoryAccessAdvice();

// A committed memory region as the system reports it; protection is a Windows PAGE_* value
// (on Linux derived from the mapping's permissions). The end may lie above 4 GiB.
struct MemoryRegionInfo {
    std::uint64_t base = 0;
    std::uint64_t size = 0;
    std::uint32_t protection = 0;
    bool readable = false;
};

// Every committed region of the process in ascending address order; empty when it cannot
// be listed.
std::vector<MemoryRegionInfo> ListMemoryRegions(ProcessId process);
// Every module of the process whose base lies below 4 GiB, in the system's order.
std::vector<ModuleInfo> ListModules(ProcessId process);

}  // namespace tw
