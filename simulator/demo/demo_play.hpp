#pragma once
// The demo's play, on the simulated game hosted in this very process at its real addresses:
// the clock runs, the party runs and walks (sprint drains and comes back), battles come and go
// (the enemies' 精 regenerates, our side takes damage, item cooldowns count down), the party's
// hot-spring incense runs down. Shared by the Linux and the Windows demo.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/simulated_game.hpp"

namespace tw {

// One second of play; `second` counts from 1.
void PlayOneSecond(const SimulatedGame& game, std::uint64_t second);

// What the demo's command line asks for.
struct DemoArguments {
    SimulatorOptions options;
    std::string windowClass = "VVideoClass";
};

// Reads the command line. The one-shot requests (--write-image, --write-data-table, --help and
// a wrong argument) are carried out here, with their messages, and give the exit code; the
// demo runs on nothing.
std::optional<int> ReadDemoArguments(int argc, char* argv[], std::string_view usage,
                                     DemoArguments& arguments);

}  // namespace tw
