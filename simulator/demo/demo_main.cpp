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

#include "common/file_io.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/data_table_builder.hpp"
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
    tw::SimulatorOptions options;
    std::string windowClass = "VVideoClass";
    std::string imageFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--window-class" && i + 1 < argc) {
            windowClass = argv[++i];
        } else if (argument == "--version-text" && i + 1 < argc) {
            options.versionText = argv[++i];
        } else if (argument == "--write-image" && i + 1 < argc) {
            imageFile = argv[++i];
        } else if (argument == "--write-data-table" && i + 1 < argc) {
            const std::string error =
                tw::WriteFileAtomically(argv[++i], tw::simulation::SyntheticDataTable()).error();
            if (!error.empty()) {
                std::cerr << "gujian2-demo: " << error << "\n";
                return 1;
            }
            return 0;
        } else {
            std::cerr << kUsage;
            return argument == "--help" ? 0 : 2;
        }
    }
    if (!imageFile.empty()) {
        const tw::Result<void> saved =
            tw::SaveMemoryImage(imageFile, tw::BuildSimulatedGame(options).image);
        if (!saved) {
            std::cerr << "gujian2-demo: " << saved.error() << "\n";
            return 1;
        }
        return 0;
    }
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
