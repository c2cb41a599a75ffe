#pragma once
// RunGame ("F3=运行古剑奇谭贰"): with a game attached it says so and starts nothing; else it
// starts "Bin\GuJian2.exe" below the first folder that holds it, on Windows as the shell opens
// a file, elsewhere through Steam or Wine (PlanGameLaunch).

#include <filesystem>
#include <string_view>
#include <vector>

#include "memory_editor/core/launch/game_launch.hpp"
#include "memory_editor/core/session/editor_feedback.hpp"
#include "memory_editor/core/session/game_session.hpp"

namespace tw {

// What starts programs: the window's is the system's, tests record.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // Whether the program can be found (on the PATH).
    virtual bool Available(std::string_view program) = 0;
    // Opens the file as the shell's "open" does (normal window, no parameters).
    virtual bool OpenWithShell(const std::filesystem::path& file) = 0;
    // Starts the program with its arguments, each one argument, without a shell.
    virtual bool Start(const GameLaunch& launch) = 0;
};

enum class LaunchStyle { WindowsShell, SteamOrWine };

#ifdef _WIN32
inline constexpr LaunchStyle kSystemLaunchStyle = LaunchStyle::WindowsShell;
#else
inline constexpr LaunchStyle kSystemLaunchStyle = LaunchStyle::SteamOrWine;
#endif

void RunGame(const GameSession& session, EditorFeedback& feedback,
             const std::vector<std::filesystem::path>& folders, ProgramStarter& starter,
             LaunchStyle style = kSystemLaunchStyle);

}  // namespace tw
