#pragma once
// The system's process and window lists, behind one replaceable interface: Linux (/proc and
// X11), Windows (Toolhelp32 and EnumWindows) and a scripted provider for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// A top-level window handle; 32 bits on every system served (HWND values, X11 window ids).
using WindowHandle = std::uint32_t;

struct ProcessInfo {
    std::uint32_t parentProcessId = 0;
    std::uint32_t processId = 0;
    std::string executableName;  // file name without folder, GBK
    friend bool operator==(const ProcessInfo&, const ProcessInfo&) = default;
};

struct WindowInfo {
    WindowHandle handle = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    std::string className;  // GBK, at most 254 bytes
    std::string title;      // GBK, at most 254 bytes
    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

// Longest class name or title kept (a 255-character buffer with its terminator).
inline constexpr std::size_t kWindowTextLimit = 254;

class ProcessWindowProvider {
  public:
    virtual ~ProcessWindowProvider() = default;
    // Every process with a non-zero id, in the order the system reports them.
    virtual std::vector<ProcessInfo> ListProcesses() = 0;
    // Every visible top-level window, in the system's enumeration order.
    virtual std::vector<WindowInfo> ListVisibleWindows() = 0;
    // Id of the process owning the window; 0 when the system cannot tell.
    virtual std::uint32_t WindowOwner(WindowHandle window) = 0;
    // Full path of the process's executable; empty when it cannot be read.
    virtual std::string ExecutablePath(std::uint32_t processId) = 0;
};

}  // namespace tw
