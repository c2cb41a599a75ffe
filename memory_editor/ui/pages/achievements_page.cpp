#include "memory_editor/ui/pages/achievements_page.hpp"

#include <QVBoxLayout>

#include "ui/named_widget.hpp"

namespace tw::memory_pages {

AchievementsPage::AchievementsPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      outputBox(Named<QPlainTextEdit>(this, "古剑贰场景编辑框1")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outputBox);
}

}  // namespace tw::memory_pages
