#pragma once
// Page "成就": achievements and the output box.

#include <QPlainTextEdit>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class AchievementsPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    AchievementsPage(QWidget* parent, MemoryPageContext& context);

    QPlainTextEdit* outputBox;  // 古剑贰场景编辑框1: the code lines the readers append
};

}  // namespace tw::memory_pages
