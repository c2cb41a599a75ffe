/*
 * Splits a stat record into fields and works out a program's file name, using only the texts it is
 * given.
 */
#include "platform/linux/proc_stat.hpp"

#include <charconv>

namespace tw {

namespace {

// Succeeds only if the whole text is one number that fits in 32 bits; a sign, a trailing character
// or an overflow gives nothing.
std::optional<std::uint32_t> ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ProcStat> ParseProcStat(std::string_view statText) {
    // The name may hold ")" and spaces itself, so it ends at the last ")".
    const std::size_t open = statText.find(" (");
    const std::size_t close = statText.rfind(')');
    // For "7 (a) b) S 1 ..." open is 1 and close is 7, so the name is the 4 characters "a) b". An
    // empty name, as in "7 () S 1 ...", has close equal to open + 2 and is still accepted.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> processId = ParseNumber(statText.substr(0, open));

    // After the name: " S ppid ..."
    std::string_view rest = statText.substr(close + 1);
    // Four characters are the least that can hold a space, the state, a space and one digit of the
    // parent id.
    if (rest.size() < 4 || rest[0] != ' ' || rest[2] != ' ') {
        return std::nullopt;
    }
    const char state = rest[1];
    rest.remove_prefix(3);
    const std::optional<std::uint32_t> parentProcessId =
        ParseNumber(rest.substr(0, rest.find(' ')));
    if (!processId || !parentProcessId) {
        return std::nullopt;
    }
    return ProcStat{*processId, std::string(statText.substr(open + 2, close - open - 2)), state,
                    *parentProcessId};
}

bool IsFinishedProcess(char state) {
    return state == 'Z' || state == 'X' || state == 'x';
}

std::string_view ProgramFileName(std::string_view cmdline) {
    const std::string_view program = cmdline.substr(0, cmdline.find('\0'));
    const std::size_t separator = program.find_last_of("/\\");
    return separator == std::string_view::npos ? program : program.substr(separator + 1);
}

std::string ExecutableName(std::string_view command, std::string_view cmdline) {
    if (command.size() == kCommandLimit) {
        const std::string_view programName = ProgramFileName(cmdline);
        // A command of "GameLauncherMai" with an argv[0] of "C:\Games\GameLauncherMain.exe" gives
        // "GameLauncherMain.exe"; an argv[0] that does not start with the command is ignored.
        if (programName.starts_with(command)) {
            return std::string(programName);
        }
    }
    return std::string(command);
}

}  // namespace tw
