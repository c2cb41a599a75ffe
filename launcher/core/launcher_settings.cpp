/*
 * Translates between the four launcher flags and the first lines of the shared settings text.
 * Parsing and rebuilding go through the same splitter, so both agree on where a line ends. Only
 * text is handled here; the caller reads and writes the file.
 */
#include "launcher/core/launcher_settings.hpp"

namespace tw {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
// The save editor applies its layout only to a file of more than 30 lines.
constexpr std::size_t kSaveEditorLayoutMinLines = 31;
constexpr std::size_t kLauncherLines = 4;
}  // namespace

std::vector<std::string_view> SplitSettingsLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kLineEnd, start);
        if (end == std::string_view::npos) {
            // The rest is pushed even when empty, so empty text gives one empty line.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + kLineEnd.size();
    }
}

std::optional<LauncherSettings> ParseLauncherSettings(std::string_view fileBytes) {
    const std::vector<std::string_view> lines = SplitSettingsLines(fileBytes);
    // Pieces are counted, not line ends: "1\r\n1\r\n1\r\n" splits into four, the last one empty,
    // and parses with autoRun off.
    if (lines.size() < kLauncherLines) {
        return std::nullopt;
    }
    LauncherSettings settings;
    settings.playPromptSounds = lines[0] == "1";
    settings.watchGameHotkeys = lines[1] == "1";
    settings.showPromptWindows = lines[2] == "1";
    settings.autoRun = lines[3] == "1";
    return settings;
}

std::string LauncherSettingsBytes(const LauncherSettings& settings, std::string_view currentFile) {
    std::string bytes;
    for (bool flag : {settings.playPromptSounds, settings.watchGameHotkeys,
                      settings.showPromptWindows, settings.autoRun}) {
        bytes += flag ? "1" : "0";
        bytes += kLineEnd;
    }
    const std::vector<std::string_view> lines = SplitSettingsLines(currentFile);
    if (lines.size() >= kSaveEditorLayoutMinLines) {
        std::size_t keptFrom = 0;
        for (std::size_t i = 0; i < kLauncherLines; ++i) {
            keptFrom += lines[i].size() + kLineEnd.size();
        }
        bytes += currentFile.substr(keptFrom);
    }
    return bytes;
}

}  // namespace tw
