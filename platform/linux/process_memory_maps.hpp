#pragma once
// Reading /proc/PID/maps: the mappings of a process, the Windows protection they stand for,
// and the modules (file mappings) they show. Pure functions over the text, so the awkward
// lines (paths with blanks, deleted files, high addresses) can be checked on plain strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw {

struct MapsEntry {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string permissions;  // "rwxp" form, 4 characters
    std::string path;         // empty for anonymous mappings; "[heap]" and the like kept
};

// Every well-formed line, in the file's (ascending address) order; malformed lines are left out.
std::vector<MapsEntry> ParseProcMaps(std::string_view text);

// Windows PAGE_* value for the permissions: PAGE_NOACCESS 0x01, PAGE_READONLY 0x02,
// PAGE_READWRITE 0x04, PAGE_EXECUTE 0x10, PAGE_EXECUTE_READ 0x20, PAGE_EXECUTE_READWRITE 0x40.
std::uint32_t ProtectionOfPermissions(std::string_view permissions);

// A mapping without any access ("---") is address space reserved but not committed.
bool IsCommitted(const MapsEntry& entry);
bool IsReadable(const MapsEntry& entry);

// The committed mapping holding the address; nullptr when there is none.
const MapsEntry* FindMapping(const std::vector<MapsEntry>& entries, std::uint64_t address);

// Modules: one per mapped file, named by the file's base name (without a " (deleted)" mark),
// based at the lowest address mapped from it and sized up to the end of the highest; only
// files mapped below 4 GiB. In ascending base order.
std::vector<ModuleInfo> ModulesOfMaps(const std::vector<MapsEntry>& entries);

}  // namespace tw
