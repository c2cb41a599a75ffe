#pragma once
// The game's window on an X display: class VVideoClass (or another, to pose as Wine does),
// title GuJian2_RPG, owned by this process (_NET_WM_PID).

#include <memory>
#include <string>

struct _XDisplay;

namespace tw {

class DemoWindow {
  public:
    // Opens the window on the display named by DISPLAY; Shown() is false when there is none.
    explicit DemoWindow(const std::string& className);
    ~DemoWindow();
    DemoWindow(const DemoWindow&) = delete;
    DemoWindow& operator=(const DemoWindow&) = delete;

    bool Shown() const { return m_display != nullptr; }
    // Handles pending events without blocking.
    void Pump();

  private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
};

}  // namespace tw
