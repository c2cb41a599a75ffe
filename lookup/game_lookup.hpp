#pragma once
// Finding a running game by its windows, with the program's own matching rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/process_window_provider.hpp"

namespace tw {

// Handle of the first visible window that passes every given test (executable name, class
// name, title part; an empty text skips its test); -1 when none passes, 0 when all three
// are empty (then nothing is listed).
std::int32_t FindGameWindow(ProcessWindowProvider& system, std::string_view executableName,
                            std::string_view className, std::string_view titlePart);
// Id of the process owning the window, or -1 when the system gives none.
std::int64_t WindowProcessId(ProcessWindowProvider& system, WindowHandle window);
// Full path of the process's executable, or an empty text.
std::string ProcessImagePath(ProcessWindowProvider& system, std::uint32_t processId);

// The known game lookups.
struct GameWindowQuery {
    std::string_view executableName;
    std::string_view className;
    std::string_view titlePart;
};
inline constexpr GameWindowQuery kGame1Window{"", "AurogonWindowClass", "GuJian"};
inline constexpr GameWindowQuery kGame2Window{"", "VVideoClass", "GuJian2_RPG"};
inline constexpr GameWindowQuery kGame2Process{"GuJian2.exe", "", ""};

inline std::int32_t FindGameWindow(ProcessWindowProvider& system, const GameWindowQuery& q) {
    return FindGameWindow(system, q.executableName, q.className, q.titlePart);
}

}  // namespace tw
