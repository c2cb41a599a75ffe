/*
 * Lists the visible top-level windows and finds a window's owning process through Win32.
 * EnumWindows calls CollectVisibleWindow for each window and hands it the address of the result
 * vector, so the entries keep the system's order. The ANSI text calls deliver titles and class
 * names in the system code page.
 */
#include "platform/windows/win32_windows.hpp"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

namespace tw {

namespace {

std::string TextOfBuffer(const char* buffer, int length) {
    // A failed call reports length 0 and so gives an empty text.
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

BOOL CALLBACK CollectVisibleWindow(HWND hwnd, LPARAM collected) {
    if (!IsWindowVisible(hwnd)) {
        // TRUE continues the enumeration; FALSE would end it and lose the remaining windows.
        return TRUE;
    }
    // 255-character buffers: at most kWindowTextLimit characters and the terminator.
    char title[kWindowTextLimit + 1] = {};
    char className[kWindowTextLimit + 1] = {};
    const int titleLength = GetWindowTextA(hwnd, title, sizeof title);
    const int classLength = GetClassNameA(hwnd, className, sizeof className);
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(hwnd, &processId);

    WindowInfo window;
    // Window handles carry 32 significant bits, also in 64-bit processes.
    window.handle = static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd));
    window.processId = processId;
    window.threadId = threadId;
    window.className = TextOfBuffer(className, classLength);
    window.title = TextOfBuffer(title, titleLength);
    reinterpret_cast<std::vector<WindowInfo>*>(collected)->push_back(std::move(window));
    return TRUE;
}

}  // namespace

std::vector<WindowInfo> ListWin32VisibleWindows() {
    std::vector<WindowInfo> windows;
    // EnumWindows returns only after its last callback, so passing the address of a local vector
    // is valid.
    EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::uint32_t Win32WindowProcessId(WindowHandle window) {
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
    DWORD processId = 0;
    // A thread id of 0 means the handle names no window.
    if (GetWindowThreadProcessId(hwnd, &processId) == 0) {
        return 0;
    }
    return processId;
}

}  // namespace tw
