// gujian2-demo.exe: a stand-in for 古剑奇谭贰 on Windows. It hosts the simulated game's memory at
// its real 32-bit addresses (the program itself at the game executable's base, TRGame.vPlugin
// and fmodex.dll as real modules loaded from the program's folder), shows a VVideoClass window
// titled GuJian2_RPG and plays as the Linux demo does, until its window is closed, Ctrl+C or
// Ctrl+Break, or the process is ended.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "simulator/demo/demo_play.hpp"
#include "simulator/demo/windows/demo_window.hpp"
#include "simulator/demo/windows/hosted_image.hpp"
#include "simulator/simulated_game.hpp"

namespace {

std::atomic<bool> g_stopRequested{false};

BOOL WINAPI RequestStop(DWORD) {
    g_stopRequested = true;
    return TRUE;
}

constexpr std::string_view kUsage =
    "usage: gujian2-demo [--window-class NAME] [--version-text TEXT] [--write-image FILE]\n"
    "                    [--write-data-table FILE]\n"
    "Hosts a simulated 古剑奇谭贰 (v1.5.0.0) at its real addresses until stopped.\n"
    "  --window-class NAME  the window's class (default VVideoClass)\n"
    "  --version-text TEXT  the version text the game reports\n"
    "  --write-image FILE   writes the simulated game as a memory image (.gj2img) and exits\n"
    "  --write-data-table FILE  writes a synthetic data.table (test names, no game data) and\n"
    "                       exits\n";

std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    tw::DemoArguments arguments;
    if (const std::optional<int> done = tw::ReadDemoArguments(argc, argv, kUsage, arguments)) {
        return *done;
    }
    tw::SimulatorOptions& options = arguments.options;
    const std::string& windowClass = arguments.windowClass;
    // The game's addresses are taken before the image is built: its own allocations could
    // land there otherwise.
    const std::vector<tw::ImageModule> libraries{
        {tw::kSimulatedModuleBase, tw::kSimulatedModuleSize, "TRGame.vPlugin"},
        {tw::kSimulatedFmodexBase, tw::kSimulatedFmodexSize, "fmodex.dll"}};
    tw::HostedImage hosted(libraries, tw::kSimulatedHeapBase, tw::kSimulatedHeapSize,
                           ProgramFolder());
    options.processId = GetCurrentProcessId();
    const tw::SimulatedGame game = tw::BuildSimulatedGame(options);
    if (!hosted.Fill(game.image)) {
        std::cerr << "gujian2-demo: cannot host the game's memory at its real addresses ("
                  << hosted.Error() << ").\n";
        return 1;
    }
    SetConsoleCtrlHandler(RequestStop, TRUE);

    tw::DemoWindow window(windowClass);
    std::cout << "gujian2-demo: process " << GetCurrentProcessId() << " is running GuJian2 "
              << (window.Shown() ? "with" : "without") << " a window" << std::endl;
    // Whoever waits for this line reads it now, also through a file (the C runtime buffers it).
    std::fflush(stdout);

    auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::uint64_t second = 0;
    while (!g_stopRequested && window.Pump()) {
        if (std::chrono::steady_clock::now() >= next) {
            tw::PlayOneSecond(game, ++second);
            next += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}
