#pragma once
// The options that choose the game a command works on and how it names what it reads:
// --pid PID | --image FILE [--write-image OUT], --catalogs DIR, --traditional, --categories,
// --builtin-names, and for `lock` --target TEXT and --interval MS.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw::emberlock {

struct GameOptions {
    std::optional<ProcessId> pid;
    std::optional<std::string> image;
    std::optional<std::string> writeImage;
    std::optional<std::string> catalogs;
    bool traditional = false;
    bool categories = false;
    bool builtinNames = false;
    std::optional<std::string> target;
    std::optional<int> intervalMs;
    std::optional<std::int64_t> ticks;
    std::vector<std::string> positional;
};

// Which options a command takes besides --pid and --image.
struct AllowedOptions {
    bool writeImage = false;
    bool naming = false;  // --catalogs, --traditional, --categories, --builtin-names
    bool lock = false;    // --target, --interval, --ticks
};

// Parses the arguments; nothing (and the reason in `error`) when one is unknown, lacks its
// value or is malformed, or when both --pid and --image are given.
std::optional<GameOptions> ParseGameOptions(std::span<const std::string_view> arguments,
                                            const AllowedOptions& allowed, std::string& error);

}  // namespace tw::emberlock
