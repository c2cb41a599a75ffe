#pragma once
// Finding game 1's save folder on Linux, where the game runs under Wine or Proton.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The save folder inside a Windows user's profile of a Wine prefix.
inline constexpr std::string_view kPrefixSaveFolder = "AppData/Local/Aurogon Games/GuJian/SaveData";

// The library folders listed in a Steam libraryfolders.vdf text (both the "path" entries of
// current Steam and the numbered entries of older versions).
std::vector<std::filesystem::path> ParseSteamLibraryFolders(std::string_view vdfText);

// Steam installations below the home folder and every library they list, without repeats.
std::vector<std::filesystem::path> FindSteamLibraries(const std::filesystem::path& home);

// Where the save folder may be, most likely first: the default Wine prefix under the user's
// name, then every Proton prefix (steamapps/compatdata/*) of every Steam library.
std::vector<std::filesystem::path> SaveFolderCandidates(
    const std::filesystem::path& home, std::string_view userName,
    const std::vector<std::filesystem::path>& steamLibraries);

// The first candidate that exists as a folder, else the home folder.
std::filesystem::path FindLinuxSaveFolder(const std::filesystem::path& home,
                                          std::string_view userName);

}  // namespace tw
