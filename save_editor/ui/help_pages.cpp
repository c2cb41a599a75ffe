#include "save_editor/ui/help_pages.hpp"

#include <QVariant>

#include "save_editor/ui/editor_texts.hpp"

namespace tw {

namespace {

constexpr const char* kStoredText = "storedText";

constexpr std::string_view kGuide =
    "攻略\n\n"
    "本页不附带攻略内容。游戏流程、支线和收集的说明请查阅游戏手册或玩家社区整理的攻略。\n"
    "修改进度前，建议先在游戏中另存一个存档。";

constexpr std::string_view kInstructions =
    "Ashgrove 古剑奇谭存档修改器\n\n"
    "本修改器为古剑奇谭 1.71 版的存档制作。修改其他版本或更早版本的存档可能损坏存档。\n\n"
    "使用方法：\n"
    "1. 点击“读取存档数据”，选择要修改的存档（*.sav，或成就文件 userdata.SAV）。"
    "每次选择存档时，修改器会在存档旁边生成一个带日期的备份，出现问题时可用它恢复。\n"
    "2. 在各页修改数值、物品、人物属性、法术、星蕴、装备、书信和成就。\n"
    "3. 点击“保存存档数据”写入存档；“刷新存档数据”重新读取存档。\n"
    "4. “设置”页决定读取哪些部分；改变这些设置后，需要重新读取存档才能保存。\n\n"
    "快捷键：Ctrl+O 读取，Ctrl+S 保存，F5 刷新。";

QPlainTextEdit* MakeBox(QWidget* parent, const char* name, std::string_view text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setProperty(kStoredText,
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return box;
}

}  // namespace

QPlainTextEdit* MakeGuideBox(QWidget* parent) {
    return MakeBox(parent, "古剑壹说明编辑框2", kGuide);
}

QPlainTextEdit* MakeInstructionsBox(QWidget* parent) {
    return MakeBox(parent, "古剑壹说明编辑框1", kInstructions);
}

void ApplyHelpText(QPlainTextEdit* box, DisplayScript script) {
    box->setPlainText(Caption(script, box->property(kStoredText).toString().toStdString()));
}

}  // namespace tw
