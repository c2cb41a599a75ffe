// The narrow (A) Toolhelp32 structures and functions are meant; <tlhelp32.h> renames them to
// the wide ones when UNICODE is defined.
#undef UNICODE
#undef _UNICODE

#include "platform/windows/toolhelp_processes.hpp"

#include <windows.h>

#include <tlhelp32.h>

namespace tw {

namespace {}  // namespace

// A module snapshot of a process that is still starting may fail with ERROR_BAD_LENGTH;
// the documented answer is to try again.
HANDLE TakeModuleSnapshot(DWORD processId) {
    constexpr int kAttempts = 8;
    HANDLE snapshot = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId);
        if (snapshot != INVALID_HANDLE_VALUE || GetLastError() != ERROR_BAD_LENGTH) {
            break;
        }
    }
    return snapshot;
}

std::vector<ProcessInfo> ListToolhelpProcesses() {
    std::vector<ProcessInfo> processes;
    const SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsOpen()) {
        return processes;
    }
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != 0) {
            processes.push_back(
                {entry.th32ParentProcessID, entry.th32ProcessID, std::string(entry.szExeFile)});
        }
    }
    return processes;
}

std::string ToolhelpExecutablePath(std::uint32_t processId) {
    const SnapshotHandle snapshot(TakeModuleSnapshot(processId));
    if (!snapshot.IsOpen()) {
        return {};
    }
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    if (!Module32First(snapshot.get(), &module)) {
        return {};
    }
    return std::string(module.szExePath);
}

}  // namespace tw
