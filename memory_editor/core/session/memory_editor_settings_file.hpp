#pragma once
// The memory editor's settings file "古剑奇谭贰.ini" (GBK, lines ending CR LF):
// line 1 the ten check boxes and the traditional-script radio button ("1|" or "0|" each),
// line 2 the thirteen kept edit boxes (each text followed by "|"), lines 3 and on the saved
// coordinate records (lines of more than six fields), then the lock hotkeys (lines of three),
// then the lock period "锁定周期|<ms>|" (a line of two fields).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "memory_editor/core/session/hotkey_table.hpp"

namespace tw {

inline constexpr std::string_view kMemoryEditorSettingsFileName = "古剑奇谭贰.ini";

// The lock periods "锁定周期" offers and the file keeps (1000 ms, kDefaultLockPeriodMs, when
// the file has none).
inline constexpr int kShortestLockPeriodMs = 100;
inline constexpr int kLongestLockPeriodMs = 1000;

// Line 1's check boxes, in file order.
enum class KeptCheck : std::size_t {
    PlaySounds,         // "播放提示音乐"
    WatchHotkeys,       // "监视游戏热键"
    Popups,             // "弹出提示窗口"
    OutputItemCodes,    // "输出物品代码"
    BuiltInNames,       // "显示内置名称"
    FreeDelete,         // "自由删除装备"
    CategoryLabels,     // "显示分类名称"
    DumpAllText,        // "输出全部文本"
    AutoRefreshCoords,  // "自动刷新坐标"
    MatchScene,         // "匹配场景"
};
inline constexpr std::size_t kKeptCheckCount = 10;

// Line 2's edit boxes, in file order.
enum class KeptBox : std::size_t {
    TextReadLength,  // "古剑贰全局设置编辑框1"
    TableBox1,       // "古剑贰table编辑框1"
    TableBox3,       // "古剑贰table编辑框3" … "古剑贰table编辑框10"
    TableBox4,
    TableBox5,
    TableBox6,
    TableBox7,
    TableBox8,
    TableBox9,
    TableBox10,
    CoordinateBox1,  // "古剑贰坐标编辑框1" … "古剑贰坐标编辑框3"
    CoordinateBox2,
    CoordinateBox3,
};
inline constexpr std::size_t kKeptBoxCount = 13;

struct KeptChecks {
    std::array<bool, kKeptCheckCount> ticked{};
    bool traditional = false;  // "古剑贰内码单选框2"

    bool operator[](KeptCheck check) const { return ticked[static_cast<std::size_t>(check)]; }
    bool& operator[](KeptCheck check) { return ticked[static_cast<std::size_t>(check)]; }
};

struct KeptBoxes {
    std::array<std::string, kKeptBoxCount> texts;

    const std::string& operator[](KeptBox box) const {
        return texts[static_cast<std::size_t>(box)];
    }
    std::string& operator[](KeptBox box) { return texts[static_cast<std::size_t>(box)]; }
};

// What a settings file holds. A line that is missing or has too few fields leaves its part
// empty, and the window keeps its controls as they are.
struct MemoryEditorSettingsFile {
    std::optional<KeptChecks> checks;
    std::optional<KeptBoxes> boxes;
    std::vector<std::string> savedRecords;
    // The hotkey lines after the records; nothing when the file has none.
    std::optional<std::vector<HotkeyBinding>> hotkeys;
    // "锁定周期" from its line (from line 3 on), within kShortestLockPeriodMs to
    // kLongestLockPeriodMs: a number outside is taken as the nearer limit. Nothing when the
    // file has no such line or its value is not a whole number (the window keeps its period,
    // 1000 ms when it opens); of several lines the last one with a number counts.
    std::optional<int> lockPeriodMs;
};

MemoryEditorSettingsFile ParseMemoryEditorSettings(std::string_view text);

// The whole file: lines 1 and 2 from the controls, then every saved record, then the hotkey
// lines, then the lock period's line (when given), each line ending CR LF.
std::string FormatMemoryEditorSettings(const KeptChecks& checks, const KeptBoxes& boxes,
                                       const std::vector<std::string>& savedRecords,
                                       const std::vector<HotkeyBinding>& hotkeys = {},
                                       std::optional<int> lockPeriodMs = std::nullopt);

}  // namespace tw
