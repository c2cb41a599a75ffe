#pragma once
// Game-1 save folders on this system: where the game keeps its saves, and opening a folder in
// the platform's file manager.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class SaveFolderShell {
  public:
    virtual ~SaveFolderShell() = default;
    // The folder the game usually keeps its saves in (a starting point for the open dialog).
    virtual std::filesystem::path DefaultSaveFolder() = 0;
    // Opens the folder in the file manager, passing it as one argument (never through a
    // shell command line). Returns an error text, empty when the file manager was started.
    virtual std::string OpenFolder(const std::filesystem::path& folder) = 0;
};

// The implementation of this build's operating system.
std::unique_ptr<SaveFolderShell> MakeSystemSaveFolderShell();

// The Windows rule for the save folder (UTF-8 texts): with a folder "Documents and Settings"
// directly under c:\, "c:\Documents and Settings\USER\Local Settings\Application Data\Aurogon
// Games\GuJian\SaveData"; else with a folder "Users", "c:\Users\USER\AppData\Local\Aurogon
// Games\GuJian\SaveData\" (trailing "\"); else the root of the Windows directory's drive.
inline std::string ComposeWindowsSaveFolder(std::string_view userName, bool hasDocumentsAndSettings,
                                            bool hasUsers, std::string_view windowsDirectory) {
    if (hasDocumentsAndSettings) {
        return "c:\\Documents and Settings\\" + std::string(userName) +
               "\\Local Settings\\Application Data\\Aurogon Games\\GuJian\\SaveData";
    }
    if (hasUsers) {
        return "c:\\Users\\" + std::string(userName) +
               "\\AppData\\Local\\Aurogon Games\\GuJian\\SaveData\\";
    }
    return windowsDirectory.empty() ? std::string("c:\\")
                                    : std::string(1, windowsDirectory[0]) + ":\\";
}

}  // namespace tw
