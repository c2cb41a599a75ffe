#pragma once
// Processes through the ANSI Toolhelp32 calls, so names arrive in the system code page (GBK on
// the Chinese Windows the games run on).

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

// A Toolhelp32 snapshot handle, closed when it goes out of scope.
class SnapshotHandle {
  public:
    explicit SnapshotHandle(HANDLE handle) : m_handle(handle) {}
    ~SnapshotHandle() {
        if (IsOpen()) {
            CloseHandle(m_handle);
        }
    }
    SnapshotHandle(const SnapshotHandle&) = delete;
    SnapshotHandle& operator=(const SnapshotHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

// A module snapshot listing both 32-bit and 64-bit modules (the game is 32-bit, this program
// may be 64-bit).
HANDLE TakeModuleSnapshot(DWORD processId);

// Toolhelp32 process snapshot, without process 0; empty when no snapshot can be taken.
std::vector<ProcessInfo> ListToolhelpProcesses();
// First module of the process's Toolhelp32 module snapshot (its executable); empty on failure.
std::string ToolhelpExecutablePath(std::uint32_t processId);

}  // namespace tw
