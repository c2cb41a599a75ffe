/*
 * Parses the text of /proc/PID/maps into entries and derives protections, mappings and modules
 * from them. ParseProcMaps hands each line to ParseLine, and its result is the input of
 * FindMapping and ModulesOfMaps; nothing is kept between calls. FindMapping searches by halving,
 * so it needs entries in ascending order without overlaps, which is how the kernel writes them and
 * the parser keeps them. ModulesOfMaps takes them in any order.
 */
#include "platform/linux/process_memory_maps.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

namespace tw {

namespace {

constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;
constexpr std::string_view kDeletedMark = " (deleted)";

// The whole text must be hex digits: from_chars stops at the first other character, so comparing
// the end rejects "12g" and also "0x12", as no prefix is accepted.
bool ParseHex(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The next blank-separated field of the line, moving `pos` past it.
std::string_view NextField(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && line[pos] == ' ') {
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') {
        ++pos;
    }
    return line.substr(start, pos - start);
}

// On false the entry may be partly filled, so the caller must drop it. "00400000-00452000 r-xp
// 00000000 08:02 173 /a/My Game.exe" gives 0x400000, 0x452000, "r-xp" and the path with its blank.
bool ParseLine(std::string_view line, MapsEntry& entry) {
    // start-end perms offset dev inode [path]; the path may hold blanks.
    std::size_t pos = 0;
    const std::string_view range = NextField(line, pos);
    const std::string_view permissions = NextField(line, pos);
    const std::string_view offset = NextField(line, pos);
    const std::string_view device = NextField(line, pos);
    const std::string_view inode = NextField(line, pos);
    const std::size_t dash = range.find('-');
    // The dash is tested first because npos + 1 would wrap to 0. An empty path passes, since the
    // line of an anonymous mapping ends after the inode.
    if (dash == std::string_view::npos || !ParseHex(range.substr(0, dash), entry.start) ||
        !ParseHex(range.substr(dash + 1), entry.end) || entry.end <= entry.start ||
        permissions.size() != 4 || offset.empty() || device.empty() || inode.empty()) {
        return false;
    }
    entry.permissions.assign(permissions);
    while (pos < line.size() && line[pos] == ' ') {
        ++pos;
    }
    entry.path.assign(line.substr(pos));
    return true;
}

std::string BaseName(std::string_view path) {
    if (path.ends_with(kDeletedMark)) {
        path.remove_suffix(kDeletedMark.size());
    }
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::vector<MapsEntry> ParseProcMaps(std::string_view text) {
    std::vector<MapsEntry> entries;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line without a newline takes all that is left; npos + 1 would remove nothing and
        // the loop would never end.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        MapsEntry entry;
        if (ParseLine(line, entry)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::uint32_t ProtectionOfPermissions(std::string_view permissions) {
    const bool read = permissions.size() > 0 && permissions[0] == 'r';
    const bool write = permissions.size() > 1 && permissions[1] == 'w';
    const bool execute = permissions.size() > 2 && permissions[2] == 'x';
    // Write access decides before read access, so "-wxp" gives 0x40 and "-w-p" gives 0x04, the
    // same as with read.
    if (execute) {
        return write ? 0x40 : read ? 0x20 : 0x10;
    }
    if (write) {
        return 0x04;
    }
    return read ? 0x02 : 0x01;
}

bool IsCommitted(const MapsEntry& entry) {
    return entry.permissions.substr(0, 3) != "---";
}

bool IsReadable(const MapsEntry& entry) {
    return !entry.permissions.empty() && entry.permissions[0] == 'r';
}

const MapsEntry* FindMapping(const std::vector<MapsEntry>& entries, std::uint64_t address) {
    const auto after = std::ranges::upper_bound(entries, address, {}, &MapsEntry::start);
    if (after == entries.begin()) {
        return nullptr;
    }
    // Only the last mapping starting at or below the address can hold it. The end is exclusive:
    // with 0x1000-0x2000 and 0x5000-0x6000, address 0x2000 picks the first and gives nullptr. The
    // pointer is into the caller's vector and lasts only as long as its elements stay put.
    const MapsEntry& entry = *(after - 1);
    return address < entry.end && IsCommitted(entry) ? &entry : nullptr;
}

std::vector<ModuleInfo> ModulesOfMaps(const std::vector<MapsEntry>& entries) {
    struct Span {
        std::uint64_t start;
        std::uint64_t end;
    };
    std::map<std::string, Span> files;
    for (const MapsEntry& entry : entries) {
        if (!entry.path.starts_with('/')) {
            continue;
        }
        // Keyed by the full path, so files of the same name in different folders stay separate
        // modules. Later mappings widen the span, gaps included.
        const auto [found, added] = files.try_emplace(entry.path, Span{entry.start, entry.end});
        if (!added) {
            found->second.start = std::min(found->second.start, entry.start);
            found->second.end = std::max(found->second.end, entry.end);
        }
    }
    std::vector<ModuleInfo> modules;
    for (const auto& [path, span] : files) {
        if (span.start >= kAddressSpaceEnd) {
            continue;
        }
        // A file reaching past 4 GiB is cut there. A span from 0 to 4 GiB would still be one too
        // large for 32 bits, hence the cap.
        const std::uint64_t end = std::min(span.end, kAddressSpaceEnd);
        modules.push_back({static_cast<Address>(span.start),
                           static_cast<std::uint32_t>(std::min<std::uint64_t>(
                               end - span.start, std::numeric_limits<std::uint32_t>::max())),
                           BaseName(path)});
    }
    std::ranges::sort(modules, {}, &ModuleInfo::base);
    return modules;
}

}  // namespace tw
