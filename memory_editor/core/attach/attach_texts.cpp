/*
 * Builds the status lines and the version notice as GBK bytes: the literals here are UTF-8 and
 * pass through Utf8ToGbk before they are joined.
 */
#include <cstdio>
#include <string>

#include "common/text/codecs.hpp"
#include "memory_editor/core/attach/attach.hpp"

namespace tw {

std::string AttachingStatusText() {
    return Utf8ToGbk("古剑奇谭贰：永夜初晗凝碧天，已经运行，稍等");
}

std::string AttachedStatusText() {
    return Utf8ToGbk("古剑奇谭贰：永夜初晗凝碧天，已经运行");
}

std::string VersionWarningStatusText() {
    return Utf8ToGbk("古剑奇谭贰：永夜初晗凝碧天，已经运行，但版本可能不对，谨慎修改");
}

std::string NotRunningStatusText() {
    return Utf8ToGbk("古剑奇谭贰：永夜初晗凝碧天，没有运行，先运行游戏");
}

std::string VersionMismatchNoticeText(std::string_view versionText, double seconds) {
    // The seconds as a plain number ("0.25", "3").
    char number[32];
    // Six significant digits at most, without trailing zeros: 12.3456789 becomes "12.3457".
    std::snprintf(number, sizeof number, "%g", seconds);
    std::string text = Utf8ToGbk("支持游戏版本为：GuJian2 v1.5.0.0 (build:26534)简体中文版\r\n");
    text += Utf8ToGbk("当前游戏版本为：");
    // The version text is appended unconverted, because it holds the game's own bytes rather than
    // UTF-8.
    text += versionText;
    text += "\r\n";
    text += Utf8ToGbk("修改前确认读出的数据准确再修改\r\n\r\n");
    text += Utf8ToGbk("查找所用时间为");
    text += number;
    text += Utf8ToGbk("秒\r\n");
    return text;
}

}  // namespace tw
