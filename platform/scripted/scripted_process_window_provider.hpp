#pragma once
// A process and window list set up by a test, with a count of how often each was taken.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/process_window_provider.hpp"

namespace tw {

enum class WindowVisibility { Visible, Hidden };

class ScriptedProcessWindowProvider final : public ProcessWindowProvider {
  public:
    void AddProcess(const ProcessInfo& process);
    void RemoveProcess(std::uint32_t processId);
    // Windows are listed in the order added; hidden ones are left out of the visible list
    // but still have an owner.
    void AddWindow(const WindowInfo& window,
                   WindowVisibility visibility = WindowVisibility::Visible);
    void RemoveWindow(WindowHandle window);
    void SetExecutablePath(std::uint32_t processId, std::string path);

    std::size_t ProcessListings() const { return m_processListings; }
    std::size_t WindowListings() const { return m_windowListings; }

    std::vector<ProcessInfo> ListProcesses() override;
    std::vector<WindowInfo> ListVisibleWindows() override;
    std::uint32_t WindowOwner(WindowHandle window) override;
    std::string ExecutablePath(std::uint32_t processId) override;

  private:
    struct ScriptedWindow {
        WindowInfo info;
        WindowVisibility visibility;
    };

    std::vector<ProcessInfo> m_processes;
    std::vector<ScriptedWindow> m_windows;
    std::map<std::uint32_t, std::string> m_executablePaths;
    std::size_t m_processListings = 0;
    std::size_t m_windowListings = 0;
};

}  // namespace tw
