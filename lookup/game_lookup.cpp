#include "lookup/game_lookup.hpp"

#include <algorithm>
#include <vector>

namespace tw {

namespace {

char LowerAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte by byte with only A-Z folded, so a GBK name compares exactly apart from its ASCII
// letters (a trail byte in the letter range folds too, as it always has).
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](char x, char y) { return LowerAsciiLetter(x) == LowerAsciiLetter(y); });
}

bool BelongsToExecutable(const std::vector<ProcessInfo>& processes, std::string_view executableName,
                         std::uint32_t processId) {
    return std::ranges::any_of(processes, [&](const ProcessInfo& process) {
        return SameNameIgnoringAsciiCase(process.executableName, executableName) &&
               process.processId == processId;
    });
}

// The apostrophes let a caller anchor the part at the start or end of the title:
// "'GuJian'" matches only the title GuJian itself.
bool TitleContains(const std::string& title, std::string_view titlePart) {
    const std::string quoted = "'" + title + "'";
    return quoted.find(titlePart) != std::string::npos;
}

}  // namespace

std::int32_t FindGameWindow(ProcessWindowProvider& system, std::string_view executableName,
                            std::string_view className, std::string_view titlePart) {
    if (executableName.empty() && className.empty() && titlePart.empty()) {
        return 0;
    }
    const std::vector<ProcessInfo> processes = system.ListProcesses();
    const std::vector<WindowInfo> windows = system.ListVisibleWindows();
    for (const WindowInfo& window : windows) {
        if (!executableName.empty() &&
            !BelongsToExecutable(processes, executableName, window.processId)) {
            continue;
        }
        if (!className.empty() && window.className != className) {
            continue;
        }
        if (!titlePart.empty() && !TitleContains(window.title, titlePart)) {
            continue;
        }
        return static_cast<std::int32_t>(window.handle);
    }
    return -1;
}

std::int64_t WindowProcessId(ProcessWindowProvider& system, WindowHandle window) {
    const std::uint32_t owner = system.WindowOwner(window);
    return owner == 0 ? -1 : static_cast<std::int64_t>(owner);
}

std::string ProcessImagePath(ProcessWindowProvider& system, std::uint32_t processId) {
    return system.ExecutablePath(processId);
}

}  // namespace tw
