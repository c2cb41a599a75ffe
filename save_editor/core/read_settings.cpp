/*
 * Turns the settings file into a ReadSettings value and applies the dependencies between section
 * settings. LoadReadSettings reads the file, ParseReadSettings splits it into lines and picks
 * flags by line position, and a file that is unreadable or too short yields the caller's fallback.
 */
#include "save_editor/core/read_settings.hpp"

#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/text/number.hpp"

namespace tw {

namespace {

constexpr std::string_view kSettingsFileName = "古剑奇谭.ini";
constexpr std::size_t kFirstSectionLine = 6;  // 1-based line of "读取进度地图等"
constexpr std::size_t kRefreshLine = 18;
constexpr std::size_t kLayoutLines = 30;  // more lines than this: the save editor's layout

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            // The rest after the last line break counts as a line even when empty: "a\r\n" gives
            // "a" and "", so 30 terminated lines already pass the layout check.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// The first 100 GBK characters of a line.
std::string_view FirstCharacters(std::string_view line, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < line.size(); ++n) {
        i += static_cast<unsigned char>(line[i]) >= 0x80 ? 2 : 1;
    }
    // A byte of 0x80 or more at the very end still counts as two, so i can be one past the size
    // and has to be clamped.
    return line.substr(0, i < line.size() ? i : line.size());
}

bool FlagLine(std::string_view line) {
    return LeadingInt(FirstCharacters(line, 100)) == 1;
}

}  // namespace

void SetSectionSetting(ReadSettings& settings, SectionSetting setting, bool on) {
    settings.sections[static_cast<int>(setting) - 1] = on;
    if (!on) {
        return;
    }
    // Progress reaches Inventory through the Party call. Turning a setting off returned earlier,
    // so it never changes another one.
    if (setting == SectionSetting::Progress) {
        SetSectionSetting(settings, SectionSetting::Party, true);
    } else if (setting == SectionSetting::Party) {
        settings.sections[static_cast<int>(SectionSetting::Inventory) - 1] = true;
    }
}

void SetAllSectionSettings(ReadSettings& settings, bool turnOn) {
    settings.sections.fill(turnOn);
}

std::string_view ReadAllCaption(bool nextPressTurnsOn) {
    return nextPressTurnsOn ? "全部读取" : "全部不读";
}

std::optional<ReadSettings> ParseReadSettings(std::string_view settingsFile) {
    const std::vector<std::string_view> lines = SplitLines(settingsFile);
    // This check also keeps the fixed indexes below in range: the flags sit at indexes 5 to 16,
    // the refresh flag at 17.
    if (lines.size() <= kLayoutLines) {
        return std::nullopt;
    }
    ReadSettings settings;
    for (int k = 0; k < kSectionSettingCount; ++k) {
        settings.sections[static_cast<std::size_t>(k)] =
            FlagLine(lines[kFirstSectionLine - 1 + static_cast<std::size_t>(k)]);
    }
    settings.refreshAfterResize = FlagLine(lines[kRefreshLine - 1]);
    return settings;
}

ReadSettings LoadReadSettings(const std::filesystem::path& settingsFolder,
                              const ReadSettings& fallback) {
    // The char8_t copy makes the path constructor take the name as UTF-8 instead of the platform's
    // narrow encoding.
    const std::u8string name(kSettingsFileName.begin(), kSettingsFileName.end());
    const Result<std::string> bytes = ReadWholeFile(settingsFolder / name, kSettingsFileLimit);
    if (!bytes) {
        return fallback;
    }
    return ParseReadSettings(*bytes).value_or(fallback);
}

}  // namespace tw
