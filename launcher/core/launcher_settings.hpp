#pragma once
// The launcher's four flags and their lines in the shared settings file "古剑奇谭.ini".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// File name of the settings shared by the launcher and the save editor (UTF-8 on disk names,
// GBK content).
inline constexpr std::string_view kSharedSettingsFileName = "古剑奇谭.ini";

struct LauncherSettings {
    bool playPromptSounds = true;
    bool watchGameHotkeys = true;
    bool showPromptWindows = true;
    bool autoRun = false;
    friend bool operator==(const LauncherSettings&, const LauncherSettings&) = default;
};

// Pieces of the text between CR LF pairs (a final CR LF leaves an empty last piece).
std::vector<std::string_view> SplitSettingsLines(std::string_view text);

// The flags in the file, or nothing when the file has fewer than 4 lines (then every control
// keeps its design-time state). A flag is set exactly when its line is "1".
std::optional<LauncherSettings> ParseLauncherSettings(std::string_view fileBytes);

// The launcher layout: four lines "1\r\n" or "0\r\n" (12 bytes). When the current file holds
// the save editor's layout (more than 30 lines), its lines 5 onward are kept after the four
// lines, so the launcher never wipes that editor's settings and recorded coordinates.
std::string LauncherSettingsBytes(const LauncherSettings& settings, std::string_view currentFile);

}  // namespace tw
