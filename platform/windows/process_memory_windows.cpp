// The narrow (A) Toolhelp32 structures and functions are meant; <tlhelp32.h> renames them to
// the wide ones when UNICODE is defined.
#undef UNICODE
#undef _UNICODE

// Process memory on Windows: the process is opened anew for every operation and closed again
// before it returns; process id -1 is this program's own process (the current-process handle).

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/system_memory.hpp"
#include "platform/windows/toolhelp_processes.hpp"

namespace tw {

namespace {

// 4 GiB, one past the highest value an Address can hold, hence the 64-bit type.
constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;

// A process handle for one operation, closed when it goes out of scope.
class ProcessHandle {
  public:
    // Id 0 and ids below -1 leave the handle null without a system call, so every user must test
    // the handle before passing it on.
    explicit ProcessHandle(ProcessId process) {
        if (process == -1) {
            m_handle = GetCurrentProcess();
        } else if (process > 0) {
            // One set of rights covers all the uses below: reading, writing, querying, changing
            // protection and waiting. If the system denies any of them, the open fails as a whole,
            // even for a plain read.
            m_handle = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(process));
        }
    }
    ~ProcessHandle() {
        // GetCurrentProcess returns a pudo handle that CloseHandle leaves alone, so id -1 needs no
        // branch of its own here.
        if (m_handle != nullptr) {
            CloseHandle(m_handle);
        }
    }
    // A copy would close the same handle a second time.
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    HANDLE get() const { return m_handle; }

  private:
    HANDLE m_handle = nullptr;
};

// Toolhelp32 lists real ids, so -1 has to be translated before comparing. Callers turn away 0 and
// the other negative ids first, as the cast would make huge numbers of the latter.
DWORD SystemProcessId(ProcessId process) {
    return process == -1 ? GetCurrentProcessId() : static_cast<DWORD>(process);
}

// Widens without sign extension: 0x80000000 stays 0x80000000 in a 64-bit build.
void* Remote(Address address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

// Changes only the bytes a to z, whatever the locale; FindModule folds both names with it, so they
// stay comparable.
std::string UpperCase(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return text;
}

std::vector<ModuleInfo> SnapshotModules(ProcessId process) {
    std::vector<ModuleInfo> modules;
    if (process != -1 && process <= 0) {
        return modules;
    }
    // Toolhelp32 takes 0 to mean the calling process. That is why -1 becomes 0 here, and why a
    // caller's own 0 must be rejected above.
    const SnapshotHandle snapshot(TakeModuleSnapshot(process == -1 ? 0 : SystemProcessId(process)));
    if (!snapshot.IsOpen()) {
        return modules;
    }
    MODULEENTRY32 entry{};
    // Module32First fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot.get(), &entry); more;
         more = Module32Next(snapshot.get(), &entry)) {
        const auto base =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry.modBaseAddr));
        // A 64-bit process can have modules above 4 GiB. They are left out because the cast to
        // Address would cut their base down to a wrong one.
        if (base < kAddressSpaceEnd) {
            modules.push_back({static_cast<Address>(base),
                               static_cast<std::uint32_t>(entry.modBaseSize), entry.szModule});
        }
    }
    return modules;
}

bool IsReadableProtection(DWORD protection) {
    // PAGE_GUARD is a flag added to a base protection, so bits are tested: PAGE_READWRITE (0x04)
    // passes, while the same with PAGE_GUARD (0x104) does not.
    return (protection & (PAGE_NOACCESS | PAGE_GUARD)) == 0 && protection != 0;
}

class WindowsProcessMemory final : public ProcessMemory {
  public:
    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override {
        const ProcessHandle handle(process);
        if (!handle) {
            return false;
        }
        SIZE_T done = 0;
        // Success also requires the full count, which keeps the all-or-nothing promise of the
        // interface.
        return ReadProcessMemory(handle.get(), Remote(address), out.data(), out.size(), &done) &&
               done == out.size();
    }

    bool Write(ProcessId process, Address address, std::span<const unsigned char> bytes) override {
        const ProcessHandle handle(process);
        if (!handle) {
            return false;
        }
        SIZE_T done = 0;
        return WriteProcessMemory(handle.get(), Remote(address), bytes.data(), bytes.size(),
                                  &done) &&
               done == bytes.size();
    }

    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override {
        // The base class builds RegionAround on RegionEnd; here it is the other way round, so both
        // overrides are needed to keep them from calling each other endlessly.
        const std::optional<RegionBounds> region = RegionAround(process, address);
        return region ? std::optional<std::uint64_t>(region->end) : std::nullopt;
    }

    std::optional<RegionBounds> RegionAround(ProcessId process, Address address) override {
        const ProcessHandle handle(process);
        if (!handle) {
            return std::nullopt;
        }
        MEMORY_BASIC_INFORMATION info{};
        // VirtualQueryEx returns the number of bytes it filled in, 0 on failure. Free and merely
        // reserved ranges count as no region.
        if (VirtualQueryEx(handle.get(), Remote(address), &info, sizeof info) != sizeof info ||
            info.State != MEM_COMMIT) {
            return std::nullopt;
        }
        const auto start =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(info.BaseAddress));
        // The system rounds the queried address down to its page and measures from there. For
        // 0x401234 inside pages 0x400000 to 0x403000 of equal attributes, the answer is start
        // 0x401000 and end 0x403000. The 64-bit sum can also hold an end of exactly 4 GiB.
        return RegionBounds{start, start + info.RegionSize};
    }

    std::string ProcessExeName(ProcessId process) override {
        if (process != -1 && process <= 0) {
            return {};
        }
        // The name comes from the process snapshot, so it is found even when the process itself
        // cannot be opened.
        const DWORD wanted = SystemProcessId(process);
        for (const ProcessInfo& info : ListToolhelpProcesses()) {
            if (info.processId == wanted) {
                return info.executableName;
            }
        }
        return {};
    }

    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override {
        const std::string wanted = UpperCase(std::string(name));
        for (ModuleInfo& module : SnapshotModules(process)) {
            if (UpperCase(module.name) == wanted) {
                // The loop keeps the temporary vector alive, so the match can be moved out of it;
                // with equal names the first in snapshot order wins.
                return std::move(module);
            }
        }
        return std::nullopt;
    }

    std::uint32_t MakeWritable(ProcessId process, Address address) override {
        const ProcessHandle handle(process);
        if (!handle) {
            return 0;
        }
        DWORD previous = 0;
        // Protection applies to whole pages: 4 bytes at 0x401FFE change the pages at 0x401000 and
        // 0x402000, and the value returned is that of the first.
        if (!VirtualProtectEx(handle.get(), Remote(address), 4, PAGE_READWRITE, &previous)) {
            return 0;
        }
        return previous;
    }
};

}  // namespace

std::unique_ptr<ProcessMemory> MakeSystemProcessMemory() {
    return std::make_unique<WindowsProcessMemory>();
}

MemoryAccess ProbeMemoryAccess(ProcessId process) {
    if (process != -1 && process <= 0) {
        return MemoryAccess::NoProcess;
    }
    const ProcessHandle handle(process);
    if (handle) {
        // A process that ended can still be opened while any handle to it is open (a launcher
        // that started the game usually holds one); it has no memory left to read.
        return WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0 ? MemoryAccess::NoProcess
                                                                     : MemoryAccess::Granted;
    }
    // Reached only after OpenProcess failed, since the first check took the ids that never get
    // that far. No other system call may come between, or it could replace the error code read
    // here.
    return GetLastError() == ERROR_ACCESS_DENIED ? MemoryAccess::Refused : MemoryAccess::NoProcess;
}

std::string MemoryAccessAdvice() {
    return "Windows refused to open the game process; run this program as an administrator.\n";
}

std::vector<MemoryRegionInfo> ListMemoryRegions(ProcessId process) {
    std::vector<MemoryRegionInfo> regions;
    const ProcessHandle handle(process);
    if (!handle) {
        return regions;
    }
    std::uint64_t address = 0;
    MEMORY_BASIC_INFORMATION info{};
    // Walks upwards from address 0, one region per step, until the query fails beyond the last
    // address it can describe.
    while (VirtualQueryEx(handle.get(),
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), &info,
                          sizeof info) == sizeof info) {
        const auto base =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(info.BaseAddress));
        // Each step must end above the current address; a zero size or a sum that wraps round
        // would otherwise repeat the loop forever.
        if (info.RegionSize == 0 || base + info.RegionSize <= address) {
            break;
        }
        if (info.State == MEM_COMMIT) {
            regions.push_back(
                {base, info.RegionSize, info.Protect, IsReadableProtection(info.Protect)});
        }
        // Moves on past free and reserved ranges too, although they are not listed.
        address = base + info.RegionSize;
    }
    return regions;
}

std::vector<ModuleInfo> ListModules(ProcessId process) {
    return SnapshotModules(process);
}

}  // namespace tw
