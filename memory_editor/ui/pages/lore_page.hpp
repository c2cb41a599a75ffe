/*
 * Declares a page whose widgets are views of state kept in the core. The build methods lay the
 * widgets out, the connect methods send user actions to the core, and the show methods copy the
 * core's state back, which is also what refresh does.
 */
#pragma once
// Page "博物": encyclopedia entries, the monster compendium and the maze ratings.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <memory>

#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/pages/flag_list_controls.hpp"
#include "memory_editor/ui/pages/page_widgets.hpp"

namespace tw::memory_pages {

class LorePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LorePage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

    std::unique_ptr<FlagListControls> entryList;  // 古剑贰词条…
    QListWidget* compendium;                      // 古剑贰图鉴超级列表框1
    QListWidget* monsterCandidates;               // 古剑贰图鉴超级列表框2
    QComboBox* monsterFilter;                     // 古剑贰图鉴组合框1
    QComboBox* compendiumBulk;                    // 古剑贰图鉴组合框2
    QComboBox* recordState;                       // 古剑贰图鉴组合框3
    // Boxes 0 and 2 hold captured counts, 1 and 3 defeated counts. Typing in the first two edits
    // the selected record, while the last two only store text for later use.
    std::array<QLineEdit*, 4> countBoxes;         // 古剑贰图鉴编辑框1 - 4
    QPushButton* readCompendium;                  // 古剑贰图鉴超级按钮1
    OpeningComboBox* mazes;                       // 古剑贰评分组合框1
    QComboBox* mazeColumn;                        // 古剑贰评分组合框2
    QLineEdit* mazeValue;                         // 古剑贰评分编辑框1
    QTableWidget* mazeGrid;                       // 古剑贰评分高级表格1

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildCompendium();
    QWidget* buildMazes();
    void connectCompendium();
    void connectMazes();
    void showCompendium();
    void showMazes();
};

}  // namespace tw::memory_pages
