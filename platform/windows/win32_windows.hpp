#pragma once
// Top-level windows through the ANSI Win32 calls, so texts arrive in the system code page
// (GBK on the Chinese Windows the games run on).

#include <cstdint>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

// EnumWindows order, visible windows only.
std::vector<WindowInfo> ListWin32VisibleWindows();
// GetWindowThreadProcessId's process id; 0 for a window that does not exist.
std::uint32_t Win32WindowProcessId(WindowHandle window);

}  // namespace tw
