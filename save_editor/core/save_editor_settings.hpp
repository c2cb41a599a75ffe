#pragma once
// The save editor's layout of the shared settings file "古剑奇谭.ini": 31 lines, each ending
// with CR LF, followed by the recorded coordinate rows (one per line, each ending with CR LF).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save_editor/core/read_settings.hpp"

namespace tw {

inline constexpr std::size_t kSaveEditorSettingsLines = 31;

struct SaveEditorSettings {
    bool playPromptSounds = true;   // line 1, "播放提示音乐"
    bool watchGameHotkeys = true;   // line 2, "监视游戏热键"
    bool showPromptWindows = true;  // line 3, "弹出提示窗口"
    bool traditional = false;       // line 4, the traditional-script radio button
    std::string saveFolderGbk;      // line 5, the save folder last used (GBK)
    // Lines 6 to 17 and line 18 ("文件大小修改后刷新"). Every section is read at first.
    ReadSettings read = [] {
        ReadSettings all;
        SetAllSectionSettings(all, true);
        all.refreshAfterResize = true;
        return all;
    }();
    bool showMapItemNumbers = false;       // line 19, "显示地图物品编号"
    bool showLetterNumbers = false;        // line 20, "显示书信编号"
    bool showCookingNumbers = false;       // line 21, "显示烹饪编号"
    bool showChivalryNumbers = false;      // line 22, "显示侠义编号"
    bool showManualNumbers = false;        // line 23, "显示手册编号"
    bool showAchievementNumbers = false;   // line 24, "显示成就编号"
    bool recordPositions = false;          // line 25, "记录存档中的坐标"
    bool uniformMadeCount = false;         // line 26, "统一制作数量"
    bool uniformKillCount = false;         // line 27, "统一打怪数量"
    bool uniformAchievementCount = false;  // line 28, "统一成就"
    bool manualSceneEditing = false;       // line 29, "手动修改场景"
    bool homeAfterSceneChange = false;     // line 30, "修改场景后勾上改造家园"
    bool highlightGridColumn = false;      // line 31, "表格列突出显示"
    // Lines 32 and on, as they stand (GBK, without CR LF): the text of the recorded-positions
    // box.
    std::vector<std::string> recordedRows;

    friend bool operator==(const SaveEditorSettings&, const SaveEditorSettings&) = default;
};

// The settings in the file, or nothing when it does not split into more than 30 lines (a
// missing file, or the launcher's four lines): then every control keeps its first state. A
// flag is on exactly when the leading number of its first 100 characters is 1, as for the
// section settings.
std::optional<SaveEditorSettings> ParseSaveEditorSettings(std::string_view fileBytes);

// The file's bytes: the 31 lines, then every recorded row, each followed by CR LF.
std::string SaveEditorSettingsBytes(const SaveEditorSettings& settings);

// The recorded rows that name a position: those with at least seven "|"-separated fields.
std::vector<std::string> RecordedSceneRows(const std::vector<std::string>& recordedRows);

// The recorded-positions box text as rows: split at line ends (CR LF, or LF alone as a text
// box gives it), without the empty piece after a final line end.
std::vector<std::string> SplitRecordedText(std::string_view text);

}  // namespace tw
