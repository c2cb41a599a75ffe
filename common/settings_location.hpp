#pragma once
// Where the settings files live: one folder for reading and writing alike.

#include <filesystem>

namespace tw {

// The program's folder when files can be created in it (portable use), otherwise the user's
// configuration folder, which is created when missing.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& userConfigFolder);

// True when a new file can be created in the folder (tried for real, then removed).
bool FolderIsWritable(const std::filesystem::path& folder);

}  // namespace tw
