#pragma once
// Page "设置": the memory editor's global settings, the display script, the text read length,
// the UTF-8 pad, the lock period and the run-game button.

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <string>
#include <vector>

#include "memory_editor/core/session/hotkey_table.hpp"

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class SettingsPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    SettingsPage(QWidget* parent, MemoryPageContext& context);

    QCheckBox* playSounds;       // 古剑贰全局设置选择框1 "播放提示音乐"
    QCheckBox* watchHotkeys;     // 古剑贰全局设置选择框2 "监视游戏热键"
    QCheckBox* popups;           // 古剑贰全局设置选择框3 "弹出提示窗口"
    QCheckBox* outputItemCodes;  // 古剑贰全局设置选择框4 "输出物品代码"
    QCheckBox* builtInNames;     // 古剑贰全局设置选择框5 "显示内置名称"
    QCheckBox* categoryLabels;   // 古剑贰全局设置选择框7 "显示分类名称"
    QRadioButton* simplified;    // 古剑贰内码单选框1
    QRadioButton* traditional;   // 古剑贰内码单选框2
    QLineEdit* textReadLength;   // 古剑贰全局设置编辑框1
    QLineEdit* utf8Input;        // 古剑贰全局设置编辑框3
    QLineEdit* utf8Output;       // 古剑贰全局设置编辑框4
    QSpinBox* lockPeriod;        // 古剑贰锁定周期编辑框1 (ms)
    QPushButton* runGame;        // 古剑贰密保超级按钮4 "F3=运行古剑奇谭贰"
    QTableWidget* hotkeyGrid;    // 古剑贰热键高级表格1: a lock per row and its keys

    // A row of the hotkey table: the lock and the box that switches it on its page.
    struct HotkeyRow {
        std::string lock;
        QPointer<QCheckBox> box;
    };
    // The table's rows, each with its keys from the table given (the keys editors are
    // "古剑贰热键编辑框1" …).
    void setHotkeyRows(std::vector<HotkeyRow> rows, const std::vector<HotkeyBinding>& keys);
    // Every row's keys, in portable text.
    std::vector<HotkeyBinding> hotkeys() const;
    // The lock column: each lock box's caption as its page shows it now.
    void showLockCaptions();
    // Marks the keys cells of the rows whose keys the system refused (tinted, with a tool
    // tip saying so); the other rows lose their mark.
    void markRefusedHotkeys(std::vector<bool> refused);

  Q_SIGNALS:
    // One of the check boxes that are only kept ("播放提示音乐", "监视游戏热键", "弹出提示窗口",
    // "输出物品代码") was clicked.
    void keptClicked();
    // "显示内置名称" or "显示分类名称" was clicked (the other one already follows).
    void namesClicked(bool labelsChanged);
    void scriptClicked();
    // A key of the hotkey table was changed.
    void hotkeysEdited();

  protected:
    void applyOwnTexts() override;

  private:
    void showHotkeyMarks();

    std::vector<HotkeyRow> m_hotkeyRows;
    std::vector<bool> m_refusedHotkeys;  // per row
};

}  // namespace tw::memory_pages
