#include "memory_editor/ui/pages/level_up_page.hpp"

namespace tw::memory_pages {

LevelUpPage::LevelUpPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
