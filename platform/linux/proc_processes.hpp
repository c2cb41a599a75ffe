#pragma once
// The running processes as /proc shows them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

// Every live process under procRoot in ascending id order, names in GBK. A process that
// ends while it is being read is left out; an unreadable procRoot gives an empty list.
std::vector<ProcessInfo> ListProcProcesses(const std::filesystem::path& procRoot = "/proc");

// Target of procRoot/PID/exe; empty when it cannot be read (no such process, no permission).
std::string ProcExecutablePath(std::uint32_t processId,
                               const std::filesystem::path& procRoot = "/proc");

}  // namespace tw
