/*
 * Registers a window class under the given name, opens one window of it and drains its messages
 * without blocking. Closing the window destroys it, the window procedure then posts the quit
 * message, and Pump turns that into false. Windows ties a window and its queue to the creating
 * thread, so construction, Pump and destruction belong on one thread.
 */
#include "simulator/demo/windows/demo_window.hpp"

#include <windows.h>

namespace tw {

namespace {

LRESULT CALLBACK DemoWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

DemoWindow::DemoWindow(const std::string& className) : m_className(className) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DemoWindowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = m_className.c_str();
    // After a failed registration m_window stays null: Shown() is false, yet Pump still returns
    // true, so the demo runs on without a window.
    if (RegisterClassA(&windowClass) == 0) {
        return;
    }
    m_window = CreateWindowExA(0, m_className.c_str(), "GuJian2_RPG",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 320,
                               240, nullptr, nullptr, windowClass.hInstance, nullptr);
}

DemoWindow::~DemoWindow() {
    if (m_window != nullptr) {
        DestroyWindow(static_cast<HWND>(m_window));
    }
    // A class can be unregistered only once its windows are gone, hence after DestroyWindow.
    UnregisterClassA(m_className.c_str(), GetModuleHandleA(nullptr));
}

bool DemoWindow::Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The window is already destroyed by now; a null handle keeps the destructor from
            // destroying it again.
            m_window = nullptr;
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

}  // namespace tw
