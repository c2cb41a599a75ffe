// The Linux implementations: processes from /proc, windows from X11 (where Wine and Proton
// show a game's windows), and no sound of its own.

#include <unistd.h>

#include "platform/linux/proc_processes.hpp"
#include "platform/linux/x11_windows.hpp"
#include "platform/system_platform.hpp"

namespace tw {

namespace {

class LinuxProcessWindowProvider final : public ProcessWindowProvider {
  public:
    std::vector<ProcessInfo> ListProcesses() override { return ListProcProcesses(); }
    std::vector<WindowInfo> ListVisibleWindows() override { return ListX11VisibleWindows(); }
    std::uint32_t WindowOwner(WindowHandle window) override { return X11WindowProcessId(window); }
    std::string ExecutablePath(std::uint32_t processId) override {
        return ProcExecutablePath(processId);
    }
};

}  // namespace

std::unique_ptr<ProcessWindowProvider> MakeSystemProcessWindowProvider() {
    return std::make_unique<LinuxProcessWindowProvider>();
}

std::unique_ptr<SoundOutput> MakeSystemSoundOutput() {
    return std::make_unique<SilentSoundOutput>();
}

std::uint32_t CurrentProcessId() {
    return static_cast<std::uint32_t>(getpid());
}

}  // namespace tw
