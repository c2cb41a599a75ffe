/*
 * Holds the whole text of the launcher's notes page as one constant string.
 */
#include "launcher/ui/release_notes.hpp"

namespace tw {

// The compiler joins the adjacent literals, so a line ends only where \n is written; a sentence
// split over two literals stays one line.
QString ReleaseNotes() {
    return QString::fromUtf8(
        "Tallowin 0.1.0\n"
        "\n"
        "适用版本\n"
        "  存档修改（Ashgrove）：古剑奇谭：琴心剑魄今何在 1.71 版\n"
        "  内存修改（Emberlock）：古剑奇谭贰：永夜初晗凝碧天 1.5.0.0 版"
        "（GuJian2 v1.5.0.0 (build:26534)，简体中文版）\n"
        "\n"
        "更新记录\n"
        "0.1.0\n"
        "  · 启动器：两个修改器的入口、提示音乐、提示窗口与四项设置。\n"
        "  · 勾选“自动运行对应修改器”后，每秒查找一次正在运行的游戏，"
        "并自动打开对应的修改器。\n"
        "  · 设置保存在程序所在文件夹的“古剑奇谭.ini”中；"
        "该文件夹不可写时改存于用户的配置文件夹。\n"
        "  · 支持 Windows，以及 Linux 下经 Wine 或 Proton 运行的游戏。\n"
        "\n"
        "使用说明\n"
        "  每次选择存档时，都会在存档旁边留下一份带日期和时间的备份。\n"
        "  内存修改器在游戏运行时自动连接游戏。\n");
}

}  // namespace tw
