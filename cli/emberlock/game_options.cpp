/*
 * Turns a command's arguments into one GameOptions in a single pass from left to right, then
 * checks the combinations. Each argument is a switch, an option that consumes the next argument as
 * its value, or a positional word. AllowedOptions decides which names are recognised, so an option
 * meant for another command is reported as unknown. The first problem ends the parse with its
 * reason in error, which success leaves untouched.
 */
#include "cli/emberlock/game_options.hpp"

#include "cli/emberlock/whole_number.hpp"

namespace tw::emberlock {

std::optional<GameOptions> ParseGameOptions(std::span<const std::string_view> arguments,
                                            const AllowedOptions& allowed, std::string& error) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        const bool naming = allowed.naming;
        if (naming && name == "--traditional") {
            options.traditional = true;
            continue;
        }
        if (naming && name == "--categories") {
            options.categories = true;
            continue;
        }
        if (naming && name == "--builtin-names") {
            options.builtinNames = true;
            continue;
        }
        // An option the command does not allow is left out of this test and so reaches the
        // unknown-option error below.
        const bool takesValue =
            name == "--pid" || name == "--image" ||
            (allowed.writeImage && name == "--write-image") || (naming && name == "--catalogs") ||
            (allowed.lock && (name == "--target" || name == "--interval" || name == "--ticks"));
        if (!takesValue) {
            // Only a leading "--" marks an option here; a word such as "-x" is kept as positional.
            if (name.starts_with("--")) {
                error = "unknown option " + std::string(name);
                return std::nullopt;
            }
            options.positional.emplace_back(name);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, and the index moves past it so it is
        // not parsed again. A repeated option overwrites the earlier value.
        const std::string_view value = arguments[++i];
        if (name == "--pid") {
            const auto pid = WholeNumber<ProcessId>(value);
            if (!pid || *pid <= 0) {
                error = "not a process id: " + std::string(value);
                return std::nullopt;
            }
            options.pid = pid;
        } else if (name == "--image") {
            options.image = std::string(value);
        } else if (name == "--write-image") {
            options.writeImage = std::string(value);
        } else if (name == "--catalogs") {
            options.catalogs = std::string(value);
        } else if (name == "--target") {
            options.target = std::string(value);
        } else if (name == "--interval") {
            const auto ms = WholeNumber<int>(value);
            // The upper bound is one hour.
            if (!ms || *ms < 1 || *ms > 3600000) {
                error = "--interval takes milliseconds from 1 to 3600000";
                return std::nullopt;
            }
            options.intervalMs = ms;
        } else if (name == "--ticks") {
            const auto ticks = WholeNumber<std::int64_t>(value);
            if (!ticks || *ticks < 1) {
                error = "--ticks takes a count of 1 or more";
                return std::nullopt;
            }
            options.ticks = ticks;
        }
    }
    // The combinations are checked after the loop so that the order of the options does not
    // matter.
    if (options.pid && options.image) {
        error = "--pid and --image cannot be given together";
        return std::nullopt;
    }
    if (options.writeImage && !options.image) {
        error = "--write-image needs --image";
        return std::nullopt;
    }
    return options;
}

}  // namespace tw::emberlock
