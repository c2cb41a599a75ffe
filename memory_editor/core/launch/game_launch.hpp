#pragma once
// "F3=运行古剑奇谭贰": where the game's executable is and how to start it. On Windows the
// executable is opened as the shell opens a file. Elsewhere the game runs under Wine or, when
// its folder lies in a Steam library, through Steam (Proton), with the app id taken from that
// library's own manifest. Every path is one argument of its own: nothing goes through a shell.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// The executable below a folder the tool was copied to: "Bin\GuJian2.exe", the names compared
// without case (a Windows install copied to a case-sensitive file system keeps its case).
std::optional<std::filesystem::path> FindGameExecutable(const std::filesystem::path& folder);

// The Steam app id of a game folder "…/steamapps/common/<folder>": the id of the library's
// "appmanifest_<id>.acf" whose "installdir" names that folder; nothing otherwise.
std::optional<std::string> SteamAppId(const std::filesystem::path& gameFolder);

// A program and its arguments, started in a folder.
struct GameLaunch {
    std::string program;
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
};

// How to start the executable away from Windows: Steam when the game is a Steam install and
// Steam is there, else Wine when it is there; nothing when neither can start it.
std::optional<GameLaunch> PlanGameLaunch(const std::filesystem::path& executable,
                                         bool steamAvailable, bool wineAvailable);

}  // namespace tw
