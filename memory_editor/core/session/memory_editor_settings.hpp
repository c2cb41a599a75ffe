#pragma once
// The memory editor's settings that change what the feature families read, show and write
// (the check boxes and the text read length of the settings page).

#include <cstdint>

#include "common/text/display_text.hpp"
#include "memory_editor/core/game_data.hpp"

namespace tw {

struct MemoryEditorSettings {
    bool playSounds = true;        // "播放提示音乐"
    bool watchHotkeys = false;     // "监视游戏热键"
    bool popups = true;            // "弹出提示窗口"
    bool outputItemCodes = false;  // "输出物品代码"
    bool builtInNames = false;     // "显示内置名称"
    bool freeDelete = false;       // "自由删除装备"
    bool categoryLabels = false;   // "显示分类名称"
    DisplayScript script = DisplayScript::Simplified;
    std::uint32_t textReadLength = kDefaultTextReadLength;  // "古剑贰全局设置编辑框1"
};

}  // namespace tw
