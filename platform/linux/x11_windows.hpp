#pragma once
// Top-level windows of the X display named by DISPLAY (where Wine and Proton show a game's
// windows). Every call opens its own connection; without a display the answers are empty.

#include <cstdint>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

// The windows a user would call open: with a window manager, its managed windows
// (_NET_CLIENT_LIST) that are mapped or minimised; without one, the viewable children of the
// root window. Class = WM_CLASS's class part, title = _NET_WM_NAME or WM_NAME, owner =
// _NET_WM_PID (0 when missing), all texts GBK and cut to kWindowTextLimit bytes.
std::vector<WindowInfo> ListX11VisibleWindows();

// _NET_WM_PID of the window; 0 when it is missing, the window is gone or there is no display.
std::uint32_t X11WindowProcessId(WindowHandle window);

}  // namespace tw
