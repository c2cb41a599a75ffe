// gujian2-demo: a stand-in for 古剑奇谭贰 running under Wine. It names itself GuJian2.exe, hosts
// the simulated game's memory at its real 32-bit addresses (TRGame.vPlugin and fmodex.dll as
// file mappings), shows a VVideoClass window titled GuJian2_RPG when a display exists, and
// plays: the game clock runs, sprint drains while the party runs, battles start and end with
// the enemies' 精 regenerating, our side taking damage and the item cooldowns counting down,
// the party's hot-spring incense runs down, the home's building, planting and other timers
// count down, until SIGTERM or SIGINT.

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>

#include "simulator/demo/demo_play.hpp"
#include "simulator/demo/demo_window.hpp"
#include "simulator/demo/hosted_image.hpp"
#include "simulator/simulated_game.hpp"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void RequestStop(int) {
    g_stopRequested = 1;
}

constexpr std::string_view kUsage =
    "usage: gujian2-demo [--window-class NAME] [--version-text TEXT] [--write-image FILE]\n"
    "                    [--write-data-table FILE]\n"
    "Hosts a simulated 古剑奇谭贰 (v1.5.0.0) at its real addresses until stopped.\n"
    "  --window-class NAME  the window's class (default VVideoClass; Wine uses the exe name)\n"
    "  --version-text TEXT  the version text the game reports\n"
    "  --write-image FILE   writes the simulated game as a memory image (.gj2img) and exits\n"
    "  --write-data-table FILE  writes a synthetic data.table (test names, no game data) and\n"
    "                       exits\n";

}  // namespace

int main(int argc, char* argv[]) {
    tw::DemoArguments arguments;
    if (const std::optional<int> done = tw::ReadDemoArguments(argc, argv, kUsage, arguments)) {
        return *done;
    }
    tw::SimulatorOptions& options = arguments.options;
    const std::string& windowClass = arguments.windowClass;
    prctl(PR_SET_NAME, "GuJian2.exe", 0, 0, 0);
    options.processId = static_cast<std::uint32_t>(getpid());
    const tw::SimulatedGame game = tw::BuildSimulatedGame(options);

    char folderTemplate[] = "/tmp/gujian2-demo-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::cerr << "gujian2-demo: cannot create a folder in /tmp: " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    tw::HostedImage hosted(game.image, folderTemplate);
    if (!hosted.Error().empty()) {
        std::cerr << "gujian2-demo: cannot host the game's memory at its real addresses ("
                  << hosted.Error()
                  << "). Another mapping occupies them, or the system forbids fixed low "
                     "mappings (vm.mmap_min_addr).\n";
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    tw::DemoWindow window(windowClass);
    std::cout << "gujian2-demo: process " << getpid() << " is running GuJian2 "
              << (window.Shown() ? "with" : "without") << " a window" << std::endl;

    auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::uint64_t second = 0;
    while (g_stopRequested == 0) {
        window.Pump();
        if (std::chrono::steady_clock::now() >= next) {
            tw::PlayOneSecond(game, ++second);
            next += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}
