#pragma once
// Page "战斗": battle views, the eight battle locks, loot and challenges; item cooldowns.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/pages/page_widgets.hpp"

namespace tw::memory_pages {

class BattlePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    BattlePage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

    OpeningComboBox* fighters;              // 古剑贰战斗组合框1
    QComboBox* views;                       // 古剑贰战斗组合框2
    QComboBox* bulk;                        // 古剑贰战斗组合框3
    QTableWidget* grid;                     // 古剑贰战斗高级表格1
    std::array<QCheckBox*, 8> lockBoxes;    // 古剑贰战斗选择框1 - 8
    std::array<QLineEdit*, 5> lockTargets;  // 古剑贰战斗编辑框1 - 5
    QLineEdit* lootCount;                   // 古剑贰战斗编辑框6
    QLineEdit* bulkValue;                   // 古剑贰战斗编辑框100
    QPushButton* addAll;                    // 古剑贰战斗超级按钮1
    QListWidget* candidates;                // 古剑贰战斗超级列表框1
    QListWidget* cooldownEntries;           // 古剑贰物品CD选择列表框1
    QLineEdit* cooldownSlot;                // 古剑贰物品CD编辑框1
    QLineEdit* cooldownTarget;              // 古剑贰物品CD编辑框2
    QLineEdit* spiritTarget;                // 古剑贰物品CD编辑框3
    QCheckBox* cooldownLock;                // 古剑贰物品CD选择框1

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildBattleColumn();
    QWidget* buildLockColumn();
    QWidget* buildListColumn();
    void connectBattle();
    void connectCooldowns();
    // The captions that follow the boxes and the view (locks, bulk items, add button).
    void showCaptions();
    void showGrid();
    void showFighters();
    void showCandidates();
    void showCooldowns();
    // A user's battle command ran: the page shows its result and the command's sound plays.
    void commandRan();
};

}  // namespace tw::memory_pages
