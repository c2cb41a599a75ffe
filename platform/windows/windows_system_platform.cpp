// The Windows implementations: Toolhelp32 and EnumWindows, PlaySound.

#include <windows.h>

#include "platform/system_platform.hpp"
#include "platform/windows/toolhelp_processes.hpp"
#include "platform/windows/wave_sound_output.hpp"
#include "platform/windows/win32_windows.hpp"

namespace tw {

namespace {

// Keeps no state of its own. Ids and handles from one call are handed back in a later one, and by
// then the process or window may have ended, so a listed window can still have owner 0.
class WindowsProcessWindowProvider final : public ProcessWindowProvider {
  public:
    std::vector<ProcessInfo> ListProcesses() override { return ListToolhelpProcesses(); }
    std::vector<WindowInfo> ListVisibleWindows() override { return ListWin32VisibleWindows(); }
    std::uint32_t WindowOwner(WindowHandle window) override { return Win32WindowProcessId(window); }
    std::string ExecutablePath(std::uint32_t processId) override {
        return ToolhelpExecutablePath(processId);
    }
};

}  // namespace

std::unique_ptr<ProcessWindowProvider> MakeSystemProcessWindowProvider() {
    return std::make_unique<WindowsProcessWindowProvider>();
}

std::unique_ptr<SoundOutput> MakeSystemSoundOutput() {
    return std::make_unique<WaveSoundOutput>();
}

// A Win32 process id is 32 bits wide, so nothing is lost here, and the result can be compared
// directly with what WindowOwner returns.
std::uint32_t CurrentProcessId() {
    return GetCurrentProcessId();
}

}  // namespace tw
