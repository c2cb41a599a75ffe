#pragma once
// Access to another process's memory: the game-2 process (32-bit addresses, little-endian).
// Implementations: Windows (Win32, the process opened anew for every call), Linux
// (process_vm_readv/writev and /proc), and a recorded memory image. The value-level operations
// with their failure answers (-1, -1.0, fallbacks) are built on these primitives once, in the
// memory editor's core, so every implementation fails the same way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

// A process id as the memory editor holds it; -1 stands for the program's own process.
using ProcessId = std::int32_t;
using Address = std::uint32_t;

struct ModuleInfo {
    Address base = 0;
    std::uint32_t size = 0;
    std::string name;  // file name as the system lists it
};

// A committed memory region: [start, end).
struct RegionBounds {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

class ProcessMemory {
  public:
    virtual ~ProcessMemory() = default;

    // Reads exactly out.size() bytes; false (and out unspecified) when any byte is unreadable.
    virtual bool Read(ProcessId process, Address address, std::span<unsigned char> out) = 0;
    // Writes all bytes; false when any byte could not be written.
    virtual bool Write(ProcessId process, Address address,
                       std::span<const unsigned char> bytes) = 0;
    // End (one past the last byte) of the memory region holding the address, as
    // VirtualQueryEx reports it; nothing when the address is not in a committed region.
    virtual std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) = 0;
    // The region RegionEnd finds, with its start where the implementation knows it (else the
    // address itself): a caller that asks about many addresses at one instant answers the
    // later ones inside it without asking the system again.
    virtual std::optional<RegionBounds> RegionAround(ProcessId process, Address address) {
        const std::optional<std::uint64_t> end = RegionEnd(process, address);
        if (!end) {
            return std::nullopt;
        }
        return RegionBounds{address, *end};
    }
    // File name of the process's executable; empty when unknown.
    virtual std::string ProcessExeName(ProcessId process) = 0;
    // The first module whose name equals the given one, compared in upper case.
    virtual std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) = 0;
    // Makes 4 bytes at the address read-write; the previous protection (Windows PAGE_*
    // value), or 0 on failure.
    virtual std::uint32_t MakeWritable(ProcessId process, Address address) = 0;
    // The bytes [address, address + size) without a copy, when the implementation holds them
    // itself (a memory image) in one piece; empty otherwise (then Read is the way). Valid until
    // the next call that changes the memory. Used by scans that read many windows.
    virtual std::span<const unsigned char> View(ProcessId process, Address address,
                                                std::size_t size) {
        (void)process;
        (void)address;
        (void)size;
        return {};
    }
};

}  // namespace tw
