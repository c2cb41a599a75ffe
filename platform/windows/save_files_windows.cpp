// The Windows save-folder shell: the game's usual save folder, and Explorer started with the
// folder as its argument.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/save_files.hpp"

namespace tw {

namespace {

// Longest user name kept, in characters.
constexpr DWORD kUserNameCharacters = 50;

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring CurrentUserName() {
    wchar_t buffer[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(buffer, &size)) {
        return {};
    }
    return std::wstring(buffer).substr(0, kUserNameCharacters);
}

// True when c:\ holds a folder of exactly this name (the listing compares names exactly).
bool RootHasFolder(const std::wstring& name) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"c:\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool found = false;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name == entry.cFileName) {
            found = true;
        }
    } while (!found && FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT size = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    return size > 0 && size <= MAX_PATH ? std::wstring(buffer, size) : std::wstring();
}

class WindowsSaveFolderShell final : public SaveFolderShell {
  public:
    std::filesystem::path DefaultSaveFolder() override {
        const std::string folder = ComposeWindowsSaveFolder(
            ToUtf8(CurrentUserName()), RootHasFolder(L"Documents and Settings"),
            RootHasFolder(L"Users"), ToUtf8(WindowsDirectory()));
        return std::filesystem::path(std::u8string(folder.begin(), folder.end()));
    }

    std::string OpenFolder(const std::filesystem::path& folder) override {
        std::error_code error;
        const std::wstring target = std::filesystem::absolute(folder, error).wstring();
        if (error) {
            return "cannot resolve the folder: " + error.message();
        }
        // Windows paths cannot hold quotes; with one, the argument could not stay one.
        if (target.find(L'"') != std::wstring::npos) {
            return "the folder name holds a quote";
        }
        const std::wstring argument = L"\"" + target + L"\"";
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", L"explorer.exe", argument.c_str(),
                                               nullptr, SW_SHOWNORMAL);
        if (reinterpret_cast<INT_PTR>(result) <= 32) {
            return "cannot start explorer.exe (error " +
                   std::to_string(reinterpret_cast<INT_PTR>(result)) + ")";
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<SaveFolderShell> MakeSystemSaveFolderShell() {
    return std::make_unique<WindowsSaveFolderShell>();
}

}  // namespace tw
