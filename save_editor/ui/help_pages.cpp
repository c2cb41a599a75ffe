/*
 * Holds two fixed UTF-8 texts and shows each in a read-only box that fills its page. The
 * constructor only builds the box; applyOwnTexts puts the text in, passing it through the page's
 * text conversion.
 */
#include "save_editor/ui/help_pages.hpp"

#include <QVBoxLayout>

namespace tw {

namespace {

// A string literal lives for the whole run, so a page may keep a view of it without a copy.
constexpr std::string_view kGuide =
    "修改攻略\n\n"
    "修改之前\n"
    "· 先退出到游戏标题画面或关闭游戏，再读取存档；游戏运行时写入的存档可能被游戏覆盖。\n"
    "· 每次读取都会在存档旁边生成一个带日期的备份。改坏了，把备份改回原来的文件名即可。\n"
    "· 一次只改一类内容，保存后进游戏读档确认，再改下一类。\n\n"
    "常见修改\n"
    "· 金钱：“进度”页的“金钱”框，输入后直接保存。\n"
    "· 物品数量：“物品烹饪”页点数量格修改；选好类别后点“全部数量=99”统一数量。"
    "只能修改包裹里已有的物品。\n"
    "· "
    "队伍：“进度”页的人物列表里，点选队外的人物让其入队，点选队员让其离队；领队在“领队="
    "”下拉列表中选择。\n"
    "· 人物属性：“属性”页直接改数值；“在队”“开关”类的格子点击后从下拉列表选择。\n"
    "· 法术：“法术”页先选人物，再双击右边列表里的法术添加。法术增加会改变存档大小，"
    "保存后修改器会重新读取存档（“文件大小修改后刷新”）。\n"
    "· 装备：“装备灵兽”页点已有装备的格子，从包裹里同类的物品中选择；"
    "新物品的编号位数要与原装备相同。\n"
    "· 书信、侠义榜、游戏手册、洞冥广记、聊斋图录、剧情显示：勾选或使用“全部开启”等按钮。\n"
    "· 成就：读取存档目录里的 userdata.SAV，在“成就”页修改。\n\n"
    "谨慎修改\n"
    "· 主线进度和支线状态会改变剧情，跳得太远可能卡关。\n"
    "· 手动修改场景和坐标时，坐标不在场景内会让人物掉出地图，请使用场景列表里的坐标。";

constexpr std::string_view kInstructions =
    "Ashgrove 古剑奇谭存档修改器\n\n"
    "本修改器为古剑奇谭 1.71 版的存档制作。修改其他版本或更早版本的存档可能损坏存档。\n\n"
    "使用方法：\n"
    "1. 点击“读取存档数据”，选择要修改的存档（*.sav，或成就文件 userdata.SAV）；"
    "也可以把存档文件拖到窗口上。"
    "每次选择存档时，修改器会在存档旁边生成一个带日期的备份，出现问题时可用它恢复。\n"
    "2. 在各页修改数值、物品、人物属性、法术、星蕴、装备、书信和成就。"
    "窗口标题显示打开的存档，有未保存的修改时标题末尾带“*”。\n"
    "3. 点击“保存存档数据”写入存档；“刷新存档数据”重新读取存档。\n"
    "4. “设置”页决定读取哪些部分；改变这些设置后，需要重新读取存档才能保存。\n\n"
    "快捷键：Ctrl+O 读取，Ctrl+S 保存，F5 刷新。\n\n"
    "版本记录：\n"
    "1.0  首个版本。读取和修改进度、物品、烹饪、人物属性、法术、星蕴、装备、灵兽、书信、"
    "侠义榜、游戏手册、聊斋图录、洞冥广记、剧情显示、地图物品和成就；简体、繁体显示。";

}  // namespace

// m_utf8 is a view, not a copy: the characters behind utf8 must outlive the page.
HelpPage::HelpPage(QWidget* parent, const char* boxName, std::string_view utf8)
    : SaveEditorPage(parent), box(new QPlainTextEdit(this)), m_utf8(utf8) {
    box->setObjectName(QString::fromUtf8(boxName));
    box->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

// Replaces the whole content from the unconverted m_utf8, so calling it again neither appends text
// nor converts an already converted one.
void HelpPage::applyOwnTexts() {
    box->setPlainText(text(m_utf8));
}

HelpPage* MakeGuidePage(QWidget* parent) {
    return new HelpPage(parent, "古剑壹说明编辑框2", kGuide);
}

HelpPage* MakeInstructionsPage(QWidget* parent) {
    return new HelpPage(parent, "古剑壹说明编辑框1", kInstructions);
}

}  // namespace tw
