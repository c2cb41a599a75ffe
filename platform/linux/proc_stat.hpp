#pragma once
// Reading one process's record from the texts of /proc/PID/stat and /proc/PID/cmdline.
// Pure functions, so the awkward cases (names with ")" or spaces, names cut by the kernel)
// can be checked on plain strings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct ProcStat {
    std::uint32_t processId = 0;
    std::string command;  // the kernel's "comm" name, at most kCommandLimit bytes
    char state = '?';
    std::uint32_t parentProcessId = 0;
};

// The kernel keeps at most 15 bytes of a process name.
inline constexpr std::size_t kCommandLimit = 15;

// "pid (comm) state ppid ..." -> its first four fields; nullopt when malformed.
std::optional<ProcStat> ParseProcStat(std::string_view statText);

// A zombie or a dead process has no program any more; it is not listed.
bool IsFinishedProcess(char state);

// File name of argv[0] (the text up to the first NUL), split on "/" and on "\" so a Wine
// program's Windows path works too.
std::string_view ProgramFileName(std::string_view cmdline);

// The process's executable name: the kernel name, or, when the kernel cut it at
// kCommandLimit bytes, argv[0]'s file name provided it begins with the cut name (a program
// may rewrite its argv[0] to anything).
std::string ExecutableName(std::string_view command, std::string_view cmdline);

}  // namespace tw
