/*
 * Reads and writes the memory of a process through process_vm_readv and process_vm_writev, with
 * /proc/PID/mem as a second way to write, and answers questions about its regions, modules and
 * name from the text files under /proc/PID. A caller's id is first turned into a kernel pid, and
 * an id that names no process leads to an empty or negative answer. The maps are read anew for
 * each question, so an answer is a snapshot that the running process may already have outdated.
 * Where a module has a PE header in memory, the size found there replaces the one derived from the
 * maps.
 */
#include "platform/linux/process_memory_linux.hpp"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/text/codecs.hpp"
#include "platform/linux/proc_stat.hpp"
#include "platform/linux/process_memory_maps.hpp"
#include "platform/system_memory.hpp"

namespace tw {

namespace {

// The kernel's process id, or nothing for an id that names no process.
std::optional<pid_t> SystemProcessId(ProcessId process) {
    // -1 stands for the calling process itself; 0 and the other negative ids are refused below
    // before they can reach a system call.
    if (process == -1) {
        return getpid();
    }
    if (process <= 0) {
        return std::nullopt;
    }
    return static_cast<pid_t>(process);
}

std::filesystem::path ProcFile(pid_t pid, const char* name) {
    return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

// Files under /proc report size 0, so they are read to the end rather than by size. Plain
// read(2) calls: a process that exits while its file is read makes read fail (ESRCH), which
// must end in "nothing read", never in an exception thrown by a stream buffer.
std::optional<std::string> ReadProcFile(const std::filesystem::path& path) {
    constexpr std::size_t kLimit = std::size_t{64} << 20;  // far beyond any maps file
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    bool failed = false;
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is not a failure, so the same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // The limit is tested before appending. A file that exceeds it yields nothing at all, so a
        // caller does not take a cut text for a complete one.
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kLimit) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed) {
        return std::nullopt;
    }
    return text;
}

// An unreadable maps file and a process without mappings both give an empty list; callers that
// must tell them apart, as ProbeMemoryAccess does, have to open the file themselves.
std::vector<MapsEntry> ReadMaps(pid_t pid) {
    const std::optional<std::string> text = ReadProcFile(ProcFile(pid, "maps"));
    return text ? ParseProcMaps(*text) : std::vector<MapsEntry>{};
}

// Folds only the letters a to z, independent of the locale. Other bytes, such as those of
// non-ASCII names, must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        return upper(x) == upper(y);
    });
}

// Reads through process_vm_readv; the errno of a failure is left for the caller.
bool ReadVm(pid_t pid, Address address, std::span<unsigned char> out) {
    // An empty span succeeds without asking the kernel, so success here does not prove that the
    // process exists.
    if (out.empty()) {
        return true;
    }
    iovec local{out.data(), out.size()};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), out.size()};
    const ssize_t done = process_vm_readv(pid, &local, 1, &remote, 1, 0);
    // The call can stop early, for example where the range runs into an unmapped page. A short
    // count is a failure, yet the start of out may already have been overwritten.
    return done == static_cast<ssize_t>(out.size());
}

bool WriteThroughProcMem(pid_t pid, Address address, std::span<const unsigned char> bytes) {
    const int file = open(ProcFile(pid, "mem").c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    std::size_t done = 0;
    // pwrite may store fewer bytes than asked, so the loop goes on from where it stopped. If a
    // later step fails, the bytes stored before it stay in the process although the result is
    // false.
    while (done < bytes.size()) {
        const ssize_t written = pwrite(file, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(address) + static_cast<off_t>(done));
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    close(file);
    return done == bytes.size();
}

}  // namespace

bool LinuxProcessMemory::Read(ProcessId process, Address address, std::span<unsigned char> out) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    // The sum is taken in 64 bits so that it cannot wrap: 4 bytes at 0xFFFFFFFC end exactly at 4
    // GiB and pass, 5 bytes there are refused. A range that does not fit is rejected whole, not
    // shortened.
    if (!pid || std::uint64_t{address} + out.size() > (std::uint64_t{1} << 32)) {
        return false;
    }
    return ReadVm(*pid, address, out);
}

bool LinuxProcessMemory::Write(ProcessId process, Address address,
                               std::span<const unsigned char> bytes) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid || std::uint64_t{address} + bytes.size() > (std::uint64_t{1} << 32)) {
        return false;
    }
    if (bytes.empty()) {
        return true;
    }
    // iovec has no const form; the cast is sound because process_vm_writev only reads from the
    // local side.
    iovec local{const_cast<unsigned char*>(bytes.data()), bytes.size()};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), bytes.size()};
    // Only the full count is a success. After a partial write the fallback starts again at the
    // first byte, which stores the same values once more.
    if (process_vm_writev(*pid, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(bytes.size())) {
        return true;
    }
    // A read-only page (or a partial write): /proc/PID/mem writes regardless of protection.
    return WriteThroughProcMem(*pid, address, bytes);
}

std::optional<std::uint64_t> LinuxProcessMemory::RegionEnd(ProcessId process, Address address) {
    const std::optional<RegionBounds> region = RegionAround(process, address);
    return region ? std::optional<std::uint64_t>(region->end) : std::nullopt;
}

std::optional<RegionBounds> LinuxProcessMemory::RegionAround(ProcessId process, Address address) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return std::nullopt;
    }
    const std::vector<MapsEntry> maps = ReadMaps(*pid);
    const MapsEntry* entry = FindMapping(maps, address);
    if (!entry) {
        return std::nullopt;
    }
    return RegionBounds{entry->start, entry->end};
}

std::string LinuxProcessMemory::ProcessExeName(ProcessId process) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return {};
    }
    const std::optional<std::string> statText = ReadProcFile(ProcFile(*pid, "stat"));
    if (!statText) {
        return {};
    }
    const std::optional<ProcStat> stat = ParseProcStat(*statText);
    // A zombie's stat file can still be read, so the state has to be checked or a finished process
    // would still be given a name.
    if (!stat || IsFinishedProcess(stat->state)) {
        return {};
    }
    std::string cmdline;
    if (stat->command.size() == kCommandLimit) {
        cmdline = ReadProcFile(ProcFile(*pid, "cmdline")).value_or("");
    }
    return Utf8ToGbk(ExecutableName(stat->command, cmdline));
}

std::optional<ModuleInfo> LinuxProcessMemory::FindModule(ProcessId process, std::string_view name) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return std::nullopt;
    }
    // The first match in the order given by ModulesOfMaps wins.
    for (ModuleInfo& module : ModulesOfMaps(ReadMaps(*pid))) {
        if (SameNameIgnoringCase(module.name, name)) {
            // If no usable PE header can be read, the module keeps the size derived from the maps.
            if (const std::optional<std::uint32_t> size =
                    PeImageSize(*this, process, module.base)) {
                module.size = *size;
            }
            return module;
        }
    }
    return std::nullopt;
}

// Changes nothing in the process: it returns the protection that the mapping has now, or 0 when
// the address is not mapped. Write copes with read-only pages on its own through /proc/PID/mem.
std::uint32_t LinuxProcessMemory::MakeWritable(ProcessId process, Address address) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return 0;
    }
    const std::vector<MapsEntry> maps = ReadMaps(*pid);
    const MapsEntry* entry = FindMapping(maps, address);
    return entry ? ProtectionOfPermissions(entry->permissions) : 0;
}

// Works through the ProcessMemory interface, so it serves any implementation of it. A failed read
// or an implausible header gives nothing, and the callers here then keep the size they had.
std::optional<std::uint32_t> PeImageSize(ProcessMemory& memory, ProcessId process, Address base) {
    const auto readU32 = [&](Address at) -> std::optional<std::uint32_t> {
        std::array<unsigned char, 4> bytes{};
        if (!memory.Read(process, at, bytes)) {
            return std::nullopt;
        }
        // Puts the bytes together in little-endian order, whatever the order of the machine this
        // runs on.
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    };
    // "MZ", e_lfanew at 0x3C, "PE\0\0" there; SizeOfImage 0x50 after it (PE32 and PE32+).
    const std::optional<std::uint32_t> mz = readU32(base);
    const std::optional<std::uint32_t> newHeader = readU32(base + 0x3C);
    // Read in that order, the letters "MZ" (0x4D, 0x5A) give 0x5A4D in the low half; the upper
    // half belongs to the next header field and is masked off. The upper bound turns away offsets
    // too large to be believable.
    if (!mz || (*mz & 0xFFFF) != 0x5A4D || !newHeader || *newHeader > 0x10000000) {
        return std::nullopt;
    }
    const Address peHeader = base + *newHeader;
    const std::optional<std::uint32_t> signature = readU32(peHeader);
    // 0x50 is 4 bytes of signature, 20 of file header and 56 into the optional header. With base
    // 0x400000 and a header offset of 0x80, the signature is read at 0x400080 and the size at
    // 0x4000D0.
    const std::optional<std::uint32_t> sizeOfImage = readU32(peHeader + 0x50);
    if (!signature || *signature != 0x00004550 || !sizeOfImage || *sizeOfImage == 0) {
        return std::nullopt;
    }
    return sizeOfImage;
}

std::unique_ptr<ProcessMemory> MakeSystemProcessMemory() {
    return std::make_unique<LinuxProcessMemory>();
}

// Goes from indirect signs to a real test: stat shows whether the process is alive, opening maps
// whether the kernel permits a look, and a one-byte read whether memory can really be fetched.
MemoryAccess ProbeMemoryAccess(ProcessId process) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return MemoryAccess::NoProcess;
    }
    // A zombie still has its /proc entry until its parent reaps it, but no memory any more.
    const std::optional<std::string> statText = ReadProcFile(ProcFile(*pid, "stat"));
    const std::optional<ProcStat> stat = statText ? ParseProcStat(*statText) : std::nullopt;
    if (!stat || IsFinishedProcess(stat->state)) {
        return MemoryAccess::NoProcess;
    }
    // The kernel checks the ptrace rules when the maps are opened.
    const int file = open(ProcFile(*pid, "maps").c_str(), O_RDONLY | O_CLOEXEC);
    // The file is opened here and not through ReadProcFile because the answer depends on errno,
    // which must be looked at before another call can change it.
    if (file < 0) {
        // The process may have ended since its stat was read; that is told apart from a refusal.
        return errno == ENOENT || errno == ESRCH ? MemoryAccess::NoProcess : MemoryAccess::Refused;
    }
    std::string text;
    std::array<char, 4096> buffer{};
    // Ends at the end of the file and also on an error. If nothing was read by then, the empty
    // text leads to NoProcess below.
    for (ssize_t got = 0; (got = read(file, buffer.data(), buffer.size())) > 0;) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(file);
    const std::vector<MapsEntry> entries = ParseProcMaps(text);
    if (entries.empty()) {
        // A process on its way out has given up its memory before it shows as a zombie (a
        // kernel thread has none either, and neither is a game).
        return MemoryAccess::NoProcess;
    }
    // The first byte of each readable entry is tried until one attempt settles the matter. A
    // failure for some other reason, such as EFAULT, says nothing about permission, so the next
    // entry gets its turn.
    for (const MapsEntry& entry : entries) {
        if (!IsReadable(entry)) {
            continue;
        }
        std::array<unsigned char, 1> byte{};
        iovec local{byte.data(), 1};
        iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(entry.start)), 1};
        if (process_vm_readv(*pid, &local, 1, &remote, 1, 0) == 1) {
            return MemoryAccess::Granted;
        }
        if (errno == EPERM || errno == EACCES) {
            return MemoryAccess::Refused;
        }
        if (errno == ESRCH) {
            return MemoryAccess::NoProcess;
        }
    }
    // Nothing readable to try (or unreadable for another reason): not a refusal.
    return MemoryAccess::Granted;
}

std::string MemoryAccessAdvice() {
    std::string advice =
        "Linux refused to let this program read the game's memory (ptrace rules).\n";
    // On a kernel without Yama this file does not exist, and the sentence about its value is left
    // out.
    if (const std::optional<std::string> scope =
            ReadProcFile("/proc/sys/kernel/yama/ptrace_scope")) {
        std::string value = *scope;
        // The file's text ends in a newline, which would break the sentence in two.
        value.erase(std::remove(value.begin(), value.end(), '\n'), value.end());
        advice += "kernel.yama.ptrace_scope is " + value +
                  " (1 lets a program read only its own children).\n";
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the word PROGRAM marks the place in the command where the user
    // has to put the path.
    const std::string program = error ? std::string("PROGRAM") : self.string();
    advice +=
        "Grant access in one of these ways:\n"
        "  - until the next restart: sudo sysctl kernel.yama.ptrace_scope=0\n"
        "  - for this program only: sudo setcap cap_sys_ptrace=eip " +
        program +
        "\n"
        "  - or run this program as the same user as the game and start the game from it.\n";
    return advice;
}

std::vector<MemoryRegionInfo> ListMemoryRegions(ProcessId process) {
    std::vector<MemoryRegionInfo> regions;
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return regions;
    }
    for (const MapsEntry& entry : ReadMaps(*pid)) {
        if (IsCommitted(entry)) {
            // Committed regions that cannot be read are listed too, with the last field false, so
            // callers must check it before reading.
            regions.push_back({entry.start, entry.end - entry.start,
                               ProtectionOfPermissions(entry.permissions), IsReadable(entry)});
        }
    }
    return regions;
}

std::vector<ModuleInfo> ListModules(ProcessId process) {
    const std::optional<pid_t> pid = SystemProcessId(process);
    if (!pid) {
        return {};
    }
    LinuxProcessMemory memory;
    std::vector<ModuleInfo> modules = ModulesOfMaps(ReadMaps(*pid));
    for (ModuleInfo& module : modules) {
        // Passes on the caller's id and not the pid, because memory.Read does its own conversion;
        // this keeps -1 working.
        if (const std::optional<std::uint32_t> size = PeImageSize(memory, process, module.base)) {
            module.size = *size;
        }
    }
    return modules;
}

}  // namespace tw
