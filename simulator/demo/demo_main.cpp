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

template <typename T>
T Load(tw::Address address) {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                sizeof value);
    return value;
}

template <typename T>
void Store(tw::Address address, T value) {
    std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), &value,
                sizeof value);
}

tw::Address Attribute(tw::Address combatant, std::uint32_t k) {
    return combatant + 0x6C4 + (k - 1) * 4;
}

// The party runs for six seconds of every ten: sprint drains while running and comes back
// while walking.
void PlaySprint(const tw::SimulatedRecords& r, std::uint64_t second) {
    const std::int32_t sprint = Load<std::int32_t>(r.sprintValue);
    const bool running = second % 10 < 6;
    Store<std::int32_t>(r.sprintValue,
                        running ? std::max(0, sprint - 8) : std::min(60, sprint + 5));
}

// A battle starts every 10 seconds and lasts 7: at its start both sides are fresh; each
// second the enemies' 精 regenerates and our side takes damage, and the battle time runs.
void PlayBattle(const tw::SimulatedRecords& r, std::uint64_t second) {
    const bool inBattle = second % 10 < 7;
    const tw::Address enemyEnd = r.enemyListFirst + (inBattle ? 4 * r.enemyCount : 0);
    const tw::Address battleTime = r.battleRecord + 0xAEC + 8;
    if (Load<std::uint32_t>(r.enemyListEndField) != enemyEnd) {
        Store<std::uint32_t>(r.enemyListEndField, enemyEnd);
        Store<float>(battleTime, 0.0f);  // a new battle's time starts at 0
        for (const tw::Address fighter : r.enemyCombatants) {
            const std::int32_t most = Load<std::int32_t>(Attribute(fighter, 11));
            Store<std::int32_t>(Attribute(fighter, 1), most - most / 5);
        }
        for (const tw::Address fighter : r.ourCombatants) {
            Store<std::int32_t>(Attribute(fighter, 1), Load<std::int32_t>(Attribute(fighter, 11)));
        }
    }
    if (!inBattle) {
        return;
    }
    Store<float>(battleTime, Load<float>(battleTime) + 1.0f);
    for (const tw::Address fighter : r.enemyCombatants) {
        const std::int32_t most = Load<std::int32_t>(Attribute(fighter, 11));
        const std::int32_t jing = Load<std::int32_t>(Attribute(fighter, 1));
        Store<std::int32_t>(Attribute(fighter, 1), std::min(most, jing + 50));
    }
    for (const tw::Address fighter : r.ourCombatants) {
        const std::int32_t jing = Load<std::int32_t>(Attribute(fighter, 1));
        Store<std::int32_t>(Attribute(fighter, 1), std::max(1, jing - 30));
    }
}

// Each party member's hot-spring incense runs down; at 0 it is no longer active (the timer
// link becomes 0).
void PlayHotSprings(const tw::SimulatedRecords& r) {
    for (const tw::Address character : r.characters) {
        const tw::Address spring = Load<std::uint32_t>(character + 0x568);
        const tw::Address holder = Load<std::uint32_t>(spring + 0x1C);
        const tw::Address timer = Load<std::uint32_t>(holder);
        if (timer == 0) {
            continue;
        }
        const float left = Load<float>(timer + 0x14) - 1.0f;
        if (left <= 0.0f) {
            Store<std::uint32_t>(holder, 0);
        } else {
            Store<float>(timer + 0x14, left);
        }
    }
}

// In a battle the item cooldowns (slots 1-10, seconds left) count down; each battle starts
// with the first slot just used.
void PlayCooldowns(const tw::SimulatedRecords& r, std::uint64_t second) {
    if (second % 10 >= 7) {
        return;
    }
    if (second % 10 == 0) {
        Store<float>(r.cooldownBlock, 12.5f);
    }
    for (std::uint32_t k = 0; k < 10; ++k) {
        const float left = Load<float>(r.cooldownBlock + 4 * k);
        Store<float>(r.cooldownBlock + 4 * k, std::max(0.0f, left - 1.0f));
    }
}

// The home's running timers (building, kitchen, crops, pond and coops, searches,
// consignment) count down to 0.
void PlayHome(const tw::SimulatedRecords& r) {
    for (const tw::Address timer : r.homeTimers) {
        Store<float>(timer, std::max(0.0f, Load<float>(timer) - 1.0f));
    }
}

// One second of play: the clock runs, the party runs and walks, battles come and go, the
// hot-spring incense runs down.
void PlayOneSecond(const tw::SimulatedGame& game, std::uint64_t second) {
    const tw::SimulatedRecords& r = game.records;
    Store<float>(r.clockValue, Load<float>(r.clockValue) + 1.0f);
    PlaySprint(r, second);
    PlayBattle(r, second);
    PlayHotSprings(r);
    PlayCooldowns(r, second);
    PlayHome(r);
}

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
            PlayOneSecond(game, ++second);
            next += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}
