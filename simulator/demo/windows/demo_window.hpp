#pragma once
// The game's window on Windows: class VVideoClass (or another), title GuJian2_RPG, visible, so
// EnumWindows lists it. Closing it asks the demo to stop.

#include <string>

namespace tw {

class DemoWindow {
  public:
    explicit DemoWindow(const std::string& className);
    ~DemoWindow();
    DemoWindow(const DemoWindow&) = delete;
    DemoWindow& operator=(const DemoWindow&) = delete;

    bool Shown() const { return m_window != nullptr; }
    // Handles pending messages without blocking; false once the window was closed.
    bool Pump();

  private:
    void* m_window = nullptr;  // HWND
    std::string m_className;
};

}  // namespace tw
