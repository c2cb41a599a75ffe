/*
 * Chooses the settings folder by trying to create a file in the program's folder and falling back
 * to the user's.
 */
#include "common/settings_location.hpp"

#include <fstream>
#include <system_error>

namespace tw {

bool FolderIsWritable(const std::filesystem::path& folder) {
    std::error_code error;
    // The error code overload makes a missing or unreadable path count as not writable instead of
    // throwing.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    // Permission bits do not tell the whole story (read-only mounts, ACLs): try it.
    const std::filesystem::path probe = folder / ".tallowin-write-probe";
    bool writable = false;
    {
        // The inner scope closes the stream first, since some systems cannot delete an open file.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        writable = static_cast<bool>(out);
    }
    std::filesystem::remove(probe, error);
    return writable;
}

std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& userConfigFolder) {
    if (FolderIsWritable(programFolder)) {
        return programFolder;
    }
    std::error_code error;
    std::filesystem::create_directories(userConfigFolder, error);
    return userConfigFolder;
}

}  // namespace tw
