#pragma once
// Processes through the ANSI Toolhelp32 calls, so names arrive in the system code page (GBK on
// the Chinese Windows the games run on).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

// Toolhelp32 process snapshot, without process 0; empty when no snapshot can be taken.
std::vector<ProcessInfo> ListToolhelpProcesses();
// First module of the process's Toolhelp32 module snapshot (its executable); empty on failure.
std::string ToolhelpExecutablePath(std::uint32_t processId);

}  // namespace tw
