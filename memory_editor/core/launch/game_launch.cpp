/*
 * Locates the game's executable and works out a command line for it; nothing is started here and
 * no state is kept. PlanGameLaunch hands the folder above the executable's own to SteamAppId,
 * which looks through the library's manifests with ReadSmallFile and ManifestValue. A missing
 * folder, an unreadable manifest or a name that does not match ends in an empty optional, so
 * callers test the result instead of an error code.
 */
#include "memory_editor/core/launch/game_launch.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace tw {

namespace {

constexpr std::uintmax_t kManifestLimit = 256 * 1024;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII names can be.
bool SameName(const std::string& a, const std::string& b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The entry of the folder whose name matches without case, of the wanted kind.
std::optional<std::filesystem::path> Entry(const std::filesystem::path& folder,
                                           const std::string& name, bool wantFolder) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop and so no entry.
    // Directory order is unspecified: of two names that differ only in case, either may win.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!SameName(entry.path().filename().string(), name)) {
            continue;
        }
        const bool isFolder = entry.is_directory(error);
        if (isFolder == wantFolder && (isFolder || entry.is_regular_file(error))) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::error_code error;
    // If file_size fails it returns the largest uintmax_t, which is over the limit, so that
    // failure is refused here too.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > kManifestLimit) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in || in.eof() ? std::optional(text.str()) : std::nullopt;
}

// The value of the first "key" "value" pair of a Steam manifest (keys without case).
std::optional<std::string> ManifestValue(std::string_view text, std::string_view key) {
    // The quotes are part of the search, so a key does not match inside a longer one.
    const std::string quoted = "\"" + std::string(key) + "\"";
    for (std::size_t at = 0; at + quoted.size() <= text.size(); ++at) {
        if (!SameName(std::string(text.substr(at, quoted.size())), quoted)) {
            continue;
        }
        std::size_t value = at + quoted.size();
        while (value < text.size() && std::isspace(static_cast<unsigned char>(text[value]))) {
            ++value;
        }
        // A match counts as a key only when white space and an opening quote follow. In "appid"
        // "1234" with one space, value stops at 8 and the result is the four characters from 9.
        if (value == at + quoted.size() || value >= text.size() || text[value] != '"') {
            continue;
        }
        const std::size_t end = text.find('"', value + 1);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(text.substr(value + 1, end - value - 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindGameExecutable(const std::filesystem::path& folder) {
    const std::optional<std::filesystem::path> bin = Entry(folder, "Bin", true);
    return bin ? Entry(*bin, "GuJian2.exe", false) : std::nullopt;
}

std::optional<std::string> SteamAppId(const std::filesystem::path& gameFolder) {
    const std::filesystem::path folder = gameFolder.lexically_normal();
    const std::filesystem::path common = folder.parent_path();
    if (!SameName(common.filename().string(), "common") ||
        !SameName(common.parent_path().filename().string(), "steamapps")) {
        return std::nullopt;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(common.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("appmanifest_") || !name.ends_with(".acf")) {
            continue;
        }
        const std::optional<std::string> text = ReadSmallFile(entry.path());
        if (!text) {
            continue;
        }
        const std::optional<std::string> installDir = ManifestValue(*text, "installdir");
        const std::optional<std::string> appId = ManifestValue(*text, "appid");
        // The id becomes a program argument, so only digits pass. all_of is true for an empty
        // string, hence the separate empty test.
        if (installDir && appId && SameName(*installDir, folder.filename().string()) &&
            !appId->empty() &&
            std::ranges::all_of(*appId, [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return appId;
        }
    }
    return std::nullopt;
}

std::optional<GameLaunch> PlanGameLaunch(const std::filesystem::path& executable,
                                         bool steamAvailable, bool wineAvailable) {
    const std::filesystem::path binFolder = executable.parent_path();
    // For X/Bin/GuJian2.exe the folder examined is X. Without a matching manifest the plan falls
    // through to Wine.
    if (steamAvailable) {
        if (const std::optional<std::string> appId = SteamAppId(binFolder.parent_path())) {
            return GameLaunch{"steam", {"-applaunch", *appId}, binFolder};
        }
    }
    if (wineAvailable) {
        return GameLaunch{"wine", {executable.string()}, binFolder};
    }
    return std::nullopt;
}

}  // namespace tw
