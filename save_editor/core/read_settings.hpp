#pragma once
// Which sections of a save are read and written, and whether a write that changed the file's
// length is followed by a fresh read.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tw {

// The twelve section settings, numbered as on the settings page.
enum class SectionSetting {
    Progress = 1,  // "读取进度地图等"
    Inventory,     // "读取物品"
    Party,         // "读取人物属性"
    MapItems,      // "读取地图物品"
    Letters,       // "读取书信"
    Cooking,       // "读取烹饪"
    Chivalry,      // "读取侠义榜"
    Pets,          // "读取灵兽数据"
    Manual,        // "读取游戏手册"
    Bestiary,      // "读取聊斋图录"
    Lore,          // "读取洞冥广记"
    PlotDisplay,   // "读取剧情显示"
};
inline constexpr int kSectionSettingCount = 12;

struct ReadSettings {
    // sections[k - 1] is setting k.
    std::array<bool, kSectionSettingCount> sections{};
    // "文件大小修改后刷新".
    bool refreshAfterResize = false;

    bool On(SectionSetting setting) const { return sections[static_cast<int>(setting) - 1]; }
    friend bool operator==(const ReadSettings&, const ReadSettings&) = default;
};

// Sets one section setting. Turning "读取进度地图等" on also turns "读取人物属性" on, and turning
// "读取人物属性" on also turns "读取物品" on: the party editor needs the attribute grid and
// equipment replacement needs the item lists.
void SetSectionSetting(ReadSettings& settings, SectionSetting setting, bool on);

// The read-all command: all twelve on (turnOn) or all twelve off.
void SetAllSectionSettings(ReadSettings& settings, bool turnOn);
// Its caption (UTF-8) before a press that will turn all on (true) or off (false).
std::string_view ReadAllCaption(bool nextPressTurnsOn);

// The settings in the save editor's layout of "古剑奇谭.ini" (lines 6 to 18), or nothing when
// the text does not split into more than 30 lines. A line counts as on exactly when the
// leading number of its first 100 characters is 1.
std::optional<ReadSettings> ParseReadSettings(std::string_view settingsFile);

// The settings from "古剑奇谭.ini" in the settings folder, or `fallback` when the file is
// missing or holds another layout.
ReadSettings LoadReadSettings(const std::filesystem::path& settingsFolder,
                              const ReadSettings& fallback);

}  // namespace tw
