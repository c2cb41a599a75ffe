#pragma once
// Page "家园": home building timers and the placed monsters.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class HomePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    HomePage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

    QComboBox* activity;    // 古剑贰建设组合框1
    QComboBox* scope;       // 古剑贰建设组合框2
    QComboBox* plot;        // 古剑贰建设组合框3
    QComboBox* blueprints;  // 古剑贰建设组合框4: over a name cell of "房屋建设"
    QComboBox* seeds;       // 古剑贰建设组合框5: over a name cell of "种植作物"
    QComboBox* timeView;    // 古剑贰建设组合框6
    QLineEdit* timeBox;     // 古剑贰建设编辑框1
    QPushButton* setAll;    // 古剑贰建设超级按钮1
    QCheckBox* timeLock;    // 古剑贰建设选择框1
    QTableWidget* grid;     // 古剑贰建设高级表格1
    QComboBox* monsters;    // 古剑贰家园怪物组合框1
    QListWidget* placed;    // 古剑贰家园怪物超级列表框1

  protected:
    void applyOwnTexts() override;

  private:
    void connectTimers();
    void connectMonsters();
    void cellClicked(int row, int column);
    void showGrid();
    // The blueprint or seed selector where the family says, over the clicked row's name cell.
    void showChoiceSelectors();
    void showMonsters();

    int m_clickedRow = -1;  // the grid row whose name cell a selector covers
};

}  // namespace tw::memory_pages
