#pragma once
// Page "成就": achievements and the output box.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <array>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class AchievementsPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    AchievementsPage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

    QPlainTextEdit* outputBox;  // 古剑贰场景编辑框1: the code lines the readers append
    QComboBox* filter;          // 古剑贰成就组合框1
    QListWidget* list;          // 古剑贰成就超级列表框1
    std::array<QLineEdit*, 7> boxes;  // 古剑贰成就编辑框1 - 7 (6: the record's address)
    std::array<QComboBox*, 3> choices;  // 古剑贰成就组合框2 - 4: display kind, category, achieved
    QComboBox* bulk;                    // 古剑贰成就组合框5

  protected:
    void applyOwnTexts() override;

  private:
    void connectControls();
};

}  // namespace tw::memory_pages
